#include "greatcircle.h"

#include "sphere.h"

#include <cmath>
#include <numbers>

namespace geodesy {
using namespace sphere;

namespace {
// An azimuth in whole degrees 0..359 from a difference (or sum) of the two arc tangents.
int wholeAzimuth(long double radians, bool southern)
{
    return WholeAzimuth(std::lrint(radians * kRadToDeg), southern);
}
} // namespace

SphereEnd SphereEndAt(long double lat, long double lon)
{
    const long double phi = lat * kDegToRad;
    return {phi, lon * kDegToRad, std::sin(phi), std::cos(phi)};
}

SphereEnd SphereEndAt(long double lat, long double lon, long double sinPhi, long double cosPhi)
{
    return {lat * kDegToRad, lon * kDegToRad, sinPhi, cosPhi};
}

long double SphereKm(const SphereEnd& a, const SphereEnd& b)
{
    const long double e = a.sinPhi * b.sinPhi + a.cosPhi * b.cosPhi * std::cos(b.lambda - a.lambda);
    const long double q = 1 - e * e;
    return q > 0 ? (kQuarterTurn - std::atan(e / std::sqrt(q))) * kEarthRadiusKm : 0;
}

long double SphereKm(long double aLat, long double aLon, long double bLat, long double bLon)
{
    return SphereKm(SphereEndAt(aLat, aLon), SphereEndAt(bLat, bLon));
}

SphereFigures SpherePath(const SphereEnd& a, const SphereEnd& b)
{
    SphereFigures f;
    f.km = SphereKm(a, b);
    // Seen from B the half differences h and d change sign; sine, tangent and arc
    // tangent are odd and cosine even, so A's arc tangents a and b serve for B as
    // a and -b, or as -a and b when the tangent guard stands in for a zero tangent.
    const long double h = (a.lambda - b.lambda) / 2;
    long double c = std::cos(h);
    if (c == 0)
        c = kCosGuard;
    long double t = std::sin(h) / c;
    const bool guarded = t == 0;
    if (guarded)
        t = kTanGuard;
    const long double m = (a.phi + b.phi) / 2;
    const long double d = (b.phi - a.phi) / 2;
    const long double sinM = std::sin(m);
    const long double atanA = std::atan(std::sin(d) / std::cos(m) / t);
    const long double atanB = std::atan(std::cos(d) / sinM / t);
    f.azimuth = wholeAzimuth(atanA - atanB, sinM < 0);
    f.reverseAzimuth = wholeAzimuth(guarded ? -atanA - atanB : atanA + atanB, sinM < 0);
    return f;
}

SphereFigures SpherePath(long double aLat, long double aLon, long double bLat, long double bLon)
{
    return SpherePath(SphereEndAt(aLat, aLon), SphereEndAt(bLat, bLon));
}

long double SphereCircumferenceKm() { return 2 * std::numbers::pi_v<long double> * kEarthRadiusKm; }

} // namespace geodesy
