#include "spherefast.h"

#include "sphereconstants.h"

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

// The rounded value when x is not within the margin of a half; false otherwise.
inline bool settled(double x, long& rounded)
{
    if (!(std::fabs(x) < 1e12))
        return false;
    const long nearest = std::lrint(x);
    if (std::fabs(std::fabs(x - static_cast<double>(nearest)) - 0.5) < kMargin)
        return false;
    rounded = nearest;
    return true;
}

// Taylor coefficients of atan about c = i/256 (i = 0..256): the k-th derivative
// over k! is (-1)^(k-1) sin(k a) sin^k(a) / k with a = atan2(1, c).
constexpr int kAtanSteps = 256;
constexpr int kAtanTerms = 6;
using AtanRow = std::array<double, kAtanTerms>;
const std::array<AtanRow, kAtanSteps + 1> kAtanTable = [] {
    std::array<AtanRow, kAtanSteps + 1> t{};
    for (int i = 0; i <= kAtanSteps; ++i) {
        const long double c = static_cast<long double>(i) / kAtanSteps, a = std::atan2(1.0L, c);
        t[i][0] = static_cast<double>(std::atan(c));
        for (int k = 1; k < kAtanTerms; ++k)
            t[i][k] = static_cast<double>((k % 2 ? 1 : -1) * std::sin(k * a) * std::pow(std::sin(a), k) / k);
    }
    return t;
}();

// atan r for r = min / max of |x|, |y| in 0..1, from the nearest step c = i/256 and
// w = r - c (exact, |w| <= 1/512): the series to w^5 leaves 1e-17, r's rounding
// 1.2e-16, the coefficients and the sums 3e-16; the octant and the quadrant steps
// (pi/2 -+ a, pi - a) 4.5e-16 more. No branches: the signs of random directions
// are not predictable.
[[gnu::always_inline]] inline double atan2Fast(double y, double x)
{
    const double ax = std::fabs(x), ay = std::fabs(y);
    const double r = std::min(ax, ay) / std::max(ax, ay);
    const int i = static_cast<int>(r * kAtanSteps + 0.5);
    const double w = r - i * (1.0 / kAtanSteps);
    const AtanRow& k = kAtanTable[static_cast<std::size_t>(i)];
    const double w2 = w * w;
    const double a = (k[0] + k[1] * w) + w2 * ((k[2] + k[3] * w) + w2 * (k[4] + k[5] * w));
    // octant: (ay > ax) + 2 (x < 0) -> t = offset + sign a
    static constexpr double kOffset[4] = {0, std::numbers::pi / 2, std::numbers::pi, std::numbers::pi / 2};
    static constexpr double kSign[4] = {1, -1, -1, 1};
    const int octant = (ay > ax) + 2 * std::signbit(x);
    return std::copysign(kOffset[octant] + kSign[octant] * a, y);
}

} // namespace

double FastAtan2(double y, double x) { return atan2Fast(y, x); }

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
bool SphereWholeFigures(const SphereTrig& a, const SphereTrig& b, double kmPerUnit, bool wantLong,
                        bool wantAzimuths, SphereWhole& out)
{
    const double sinDl = b.sinLambda * a.cosLambda - b.cosLambda * a.sinLambda;  // sin(lambda2 - lambda1)
    const double cosDl = b.cosLambda * a.cosLambda + b.sinLambda * a.sinLambda;
    const double e = a.sinPhi * b.sinPhi + a.cosPhi * b.cosPhi * cosDl;
    const double x = a.cosPhi * b.sinPhi - a.sinPhi * b.cosPhi * cosDl;
    const double y = sinDl * b.cosPhi;
    const double q = x * x + y * y;
    if (!(q > kMinQ))
        return false;
    const double arc = atan2Fast(std::sqrt(q), e);
    const double quarterTurnExcess = static_cast<double>(kQuarterTurn - std::numbers::pi_v<long double> / 2);
    const double km = (arc + quarterTurnExcess) * static_cast<double>(kEarthRadiusKm);
    const double perUnit = 1 / kmPerUnit;  // one more rounding: 2e-16 relative
    if (!settled(km * perUnit, out.shortDistance))
        return false;
    if (wantLong) {
        constexpr double circle = static_cast<double>(2 * std::numbers::pi_v<long double> * kEarthRadiusKm);
        if (!settled((circle - km) * perUnit, out.longDistance))
            return false;
    }
    if (!wantAzimuths)
        return true;
    const double cos2m = a.cosPhi * b.cosPhi - a.sinPhi * b.sinPhi;  // cos(phi1 + phi2)
    if (!(1 - cosDl > kMinHalfSin2 && 1 + cosDl > kMinHalfSin2 && 1 - cos2m > kMinSinM2 && 1 + cos2m > kMinCosM2))
        return false;
    // sin m has the sign of sin 2m (cos m > 0), here at least 2e-7 from 0.
    const double turn = a.sinPhi * b.cosPhi + a.cosPhi * b.sinPhi < 0 ? -1 : 1;
    const double x2 = a.sinPhi * b.cosPhi - a.cosPhi * b.sinPhi * cosDl;
    const double y2 = -sinDl * a.cosPhi;
    const double toDegrees = static_cast<double>(kRadToDeg);
    long z = 0, back = 0;
    if (!settled(atan2Fast(turn * y, turn * x) * toDegrees, z) || !settled(atan2Fast(turn * y2, turn * x2) * toDegrees, back))
        return false;
    out.azimuth = WholeAzimuth(z, turn < 0);
    out.reverseAzimuth = WholeAzimuth(back, turn < 0);
    return true;
}

bool SphereWholeFigures(long double aLat, long double aLon, long double bLat, long double bLon,
                        long double kmPerUnit, bool wantLong, bool wantAzimuths, SphereWhole& out)
{
    for (long double v : {aLat, aLon, bLat, bLon})
        if (!(std::fabs(v) <= 1000))  // NaN, infinities and far-off values: the reference
            return false;
    return SphereWholeFigures(SphereTrigAt(aLat, aLon), SphereTrigAt(bLat, bLon), static_cast<double>(kmPerUnit),
                              wantLong, wantAzimuths, out);
}

} // namespace geodesy
