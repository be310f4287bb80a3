#include "shortcut.h"

#include "arctangent.h"
#include "rounding.h"
#include "sphere.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace geodesy {
namespace {
using namespace sphere;

// Error bound (the one place it is derived). Inputs: every sine and cosine within
// 2e-15. Then sin and cos of the longitude difference are within 1e-14, and e, x, y
// (below) within 3e-14; |(x, y)| = sin(arc) >= 1e-4 by kMinQ, so each direction's
// angle is within 3e-10 rad + 1e-15 (FastAtan2) = 2e-8 degrees, and the arc within
// 5e-14 rad = 4e-10 km. SpherePath's own long double errors (2^-64 relative per
// step) stay, with |tan h| in 1e-4..1e4, |sin m| >= 1e-4 and cos m >= 1e-3 (the
// guards of its Napier analogies, kept at bay below) and sin(arc) >= 1e-4, under
// 3e-11 rad = 2e-9 degrees and 1e-10 km. kMargin is thirty times their sum, in
// degrees and in units of at least a kilometre.
constexpr double kMargin = 1e-6;
constexpr double kMinQ = 1e-8;          // sin^2(arc): arc over ~0.6 km from 0 and from pi
constexpr double kMinHalfSin2 = 2.2e-8;  // 2 sin^2 and 2 cos^2 of the half longitude difference h
constexpr double kMinSinM2 = 2.2e-8;     // 2 sin^2 m, m the mean latitude
constexpr double kMinCosM2 = 2.2e-6;     // 2 cos^2 m

inline bool settled(double x, long& rounded) { return RoundedUnlessNearHalf(x, kMargin, rounded); }

} // namespace

SphereTrig SphereTrigAt(long double lat, long double lon)
{
    const double phi = static_cast<double>(lat * kDegToRad), lambda = static_cast<double>(lon * kDegToRad);
    return {std::sin(phi), std::cos(phi), std::sin(lambda), std::cos(lambda)};
}

// The figures by the usual vector forms, which equal SpherePath's:
// - arc = atan2(|(x, y)|, e), with e its law-of-cosines cosine, for its
//   quarter turn minus atan(e / sqrt(1 - e^2)) (with its rounded quarter turn);
// - its Napier analogies give atan P - atan Q = arg((1 + iP)(1 - iQ)) and
//   atan P + atan Q = arg((1 + iP)(1 + iQ)) (each within -pi..pi, no wrap), and
//   scaled by cos m sin m sin^2 h these are the azimuth vectors (x, y) at A and
//   (x2, y2) at B, turned half round where sin m < 0 (cos m > 0 under the guard):
//   the turn WholeAzimuth takes back.
// Worked in stages over up to kChunk pairs, each stage a short loop with no
// branches, so that the processor overlaps pairs: one pair alone is a long chain
// of dependent steps (a square root, three divisions).
void SphereWholeFigures(int n, const SphereTrig* a, const SphereTrig* b, double unitsPerKm, bool wantLong,
                        bool wantAzimuths, SphereWhole* out, bool* ok)
{
    constexpr int kChunk = 64;
    constexpr double quarterTurnExcess = static_cast<double>(kQuarterTurn - std::numbers::pi_v<long double> / 2);
    constexpr double circle = static_cast<double>(2 * std::numbers::pi_v<long double> * kEarthRadiusKm);
    constexpr double radius = static_cast<double>(kEarthRadiusKm), toDegrees = static_cast<double>(kRadToDeg);
    double sinDl[kChunk], cosDl[kChunk], e[kChunk], x[kChunk], y[kChunk], q[kChunk], turn[kChunk];
    double km[kChunk], z[kChunk], back[kChunk];
    for (int from = 0; from < n; from += kChunk) {
        const int m = std::min(kChunk, n - from);
        const SphereTrig *p = a + from, *t = b + from;
        SphereWhole* w = out + from;
        bool* good = ok + from;
        for (int i = 0; i < m; ++i) {
            sinDl[i] = t[i].sinLambda * p[i].cosLambda - t[i].cosLambda * p[i].sinLambda;  // sin(lambda2 - lambda1)
            cosDl[i] = t[i].cosLambda * p[i].cosLambda + t[i].sinLambda * p[i].sinLambda;
            e[i] = p[i].sinPhi * t[i].sinPhi + p[i].cosPhi * t[i].cosPhi * cosDl[i];
            x[i] = p[i].cosPhi * t[i].sinPhi - p[i].sinPhi * t[i].cosPhi * cosDl[i];
            y[i] = sinDl[i] * t[i].cosPhi;
            q[i] = x[i] * x[i] + y[i] * y[i];
            good[i] = q[i] > kMinQ;
        }
        for (int i = 0; i < m; ++i)
            km[i] = (FastAtan2(std::sqrt(good[i] ? q[i] : 1), e[i]) + quarterTurnExcess) * radius;
        for (int i = 0; i < m; ++i)
            good[i] = good[i] & settled(km[i] * unitsPerKm, w[i].shortDistance);
        if (wantLong)
            for (int i = 0; i < m; ++i)
                good[i] = good[i] & settled((circle - km[i]) * unitsPerKm, w[i].longDistance);
        if (!wantAzimuths)
            continue;
        for (int i = 0; i < m; ++i) {
            const double cos2m = p[i].cosPhi * t[i].cosPhi - p[i].sinPhi * t[i].sinPhi;  // cos(phi1 + phi2)
            good[i] = good[i] & (1 - cosDl[i] > kMinHalfSin2) & (1 + cosDl[i] > kMinHalfSin2)
                      & (1 - cos2m > kMinSinM2) & (1 + cos2m > kMinCosM2);
            // sin m has the sign of sin 2m (cos m > 0), here at least 2e-7 from 0.
            turn[i] = p[i].sinPhi * t[i].cosPhi + p[i].cosPhi * t[i].sinPhi < 0 ? -1 : 1;
        }
        for (int i = 0; i < m; ++i)
            z[i] = FastAtan2(turn[i] * y[i], good[i] ? turn[i] * x[i] : 1) * toDegrees;
        for (int i = 0; i < m; ++i) {
            const double x2 = p[i].sinPhi * t[i].cosPhi - p[i].cosPhi * t[i].sinPhi * cosDl[i];
            const double y2 = -sinDl[i] * p[i].cosPhi;
            back[i] = FastAtan2(turn[i] * y2, good[i] ? turn[i] * x2 : 1) * toDegrees;
        }
        for (int i = 0; i < m; ++i) {
            long zr = 0, br = 0;
            const bool zSettled = settled(z[i], zr), backSettled = settled(back[i], br);  // both: zr and br are used
            good[i] = good[i] && zSettled && backSettled;
            w[i].azimuth = WholeAzimuth(zr, turn[i] < 0);
            w[i].reverseAzimuth = WholeAzimuth(br, turn[i] < 0);
        }
    }
}

bool SphereWholeFigures(const SphereTrig& a, const SphereTrig& b, double unitsPerKm, bool wantLong,
                        bool wantAzimuths, SphereWhole& out)
{
    SphereWhole w;
    bool ok = false;
    SphereWholeFigures(1, &a, &b, unitsPerKm, wantLong, wantAzimuths, &w, &ok);
    if (ok)
        out = w;
    return ok;
}

bool ShortcutTakes(long double lat, long double lon)
{
    // Latitudes beyond the poles (the guards take cos m > 0), NaN, infinities and
    // far-off longitudes are the reference's.
    return std::fabs(lat) <= 90 && std::fabs(lon) <= 1000;
}

bool SphereWholeFigures(long double aLat, long double aLon, long double bLat, long double bLon,
                        long double unitsPerKm, bool wantLong, bool wantAzimuths, SphereWhole& out)
{
    if (!(ShortcutTakes(aLat, aLon) && ShortcutTakes(bLat, bLon)))
        return false;
    return SphereWholeFigures(SphereTrigAt(aLat, aLon), SphereTrigAt(bLat, bLon), static_cast<double>(unitsPerKm),
                              wantLong, wantAzimuths, out);
}

} // namespace geodesy
