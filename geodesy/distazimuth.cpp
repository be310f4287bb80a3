#include "distazimuth.h"
#include "sphere.h"
#include "shortcut.h"

#include "vectorstate.h"

#include <cmath>

namespace geodesy {
using namespace sphere;

bool DistAzimuth(int& distance, int& azimuth, long double fromLat, long double fromLong, long double toLat,
                 long double toLong)
{
    // The double-precision shortcut where it vouches for the figures (as gridcalc's batch).
    ClearUpperVectorState();
    SphereWhole w;
    if (SphereWholeFigures(fromLat, fromLong, toLat, toLong, 1, false, true, w)) {
        distance = static_cast<int>(w.shortDistance);
        azimuth = w.azimuth;
        return true;
    }
    return reference::DistAzimuth(distance, azimuth, fromLat, fromLong, toLat, toLong);
}

namespace reference {

bool DistAzimuth(int& distance, int& azimuth, long double fromLat, long double fromLong,
                 long double toLat, long double toLong)
{
    const long double phi1 = fromLat * kDegToRad, lambda1 = fromLong * kDegToRad;
    const long double phi2 = toLat * kDegToRad, lambda2 = toLong * kDegToRad;

    // Spherical law of cosines; arccos(e) taken as a quarter turn minus arctan.
    const long double e = std::sin(phi1) * std::sin(phi2)
                          + std::cos(phi1) * std::cos(phi2) * std::cos(lambda2 - lambda1);
    const long double q = 1 - e * e;
    distance = q > 0 ? static_cast<int>(std::lrint((kQuarterTurn - std::atan(e / std::sqrt(q))) * kEarthRadiusKm))
                     : 0;

    // Napier's analogies on the triangle of the two points and the North Pole.
    const long double h = (lambda1 - lambda2) / 2;
    long double c = std::cos(h);
    if (c == 0)
        c = kCosGuard;
    long double t = std::sin(h) / c;
    if (t == 0)
        t = kTanGuard;
    const long double m = (phi1 + phi2) / 2;
    const long double d = (phi2 - phi1) / 2;
    const long double sinM = std::sin(m);
    const long double a = std::atan(std::sin(d) / std::cos(m) / t);
    // Opposite latitudes make sin m an exact zero: the quotient is then the
    // IEEE infinity of the right sign, whose arc tangent is the limiting quarter turn.
    const long double b = std::atan(std::cos(d) / sinM / t);
    azimuth = WholeAzimuth(std::lrint((a - b) * kRadToDeg), sinM < 0);
    return true;
}

} // namespace reference
} // namespace geodesy
