#pragma once
// The arc tangent of y / x in double precision, for hot paths (the flat map's
// longitudes, the distance and azimuth shortcut).
// Units: radians, -pi..pi in the quadrant of (x, y). Precision: within 1e-15 of
// the exact value. Limits: finite x and y not both zero (anything else gives some
// value, never a read outside the table).
//
// Written by hand: the maths library's atan2, correct to the last bit everywhere,
// costs several times this (a table of Taylor series at 257 points and one
// division), and the callers decide every doubtful case by their own margins.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <numbers>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace geodesy {

namespace arctangent {
// Taylor coefficients of atan about c = i/256 (i = 0..256): the k-th derivative
// over k! is (-1)^(k-1) sin(k a) sin^k(a) / k with a = atan2(1, c).
constexpr int Steps = 256;
constexpr int Terms = 6;
using Row = std::array<double, Terms>;
extern const std::array<Row, Steps + 1> Table;
} // namespace arctangent

// atan r for r = min / max of |x|, |y| in 0..1, from the nearest step c = i/256 and
// w = r - c (exact, |w| <= 1/512): the series to w^5 leaves 1e-17, r's rounding
// 1.2e-16, the coefficients and the sums 3e-16; the octant and the quadrant steps
// (pi/2 -+ a, pi - a) 4.5e-16 more. No branches: the signs of random directions
// are not predictable. A NaN gives step 0, never a read outside the table.
[[gnu::always_inline]] inline double FastAtan2(double y, double x)
{
#ifdef __SSE2__
    // In SSE2 registers throughout: the step by the 1.5 * 2^52 rounding (its low bits
    // are the whole number), the octant by masks; no integer conversions.
    const __m128d vx = _mm_set_sd(x), vy = _mm_set_sd(y), sign = _mm_set_sd(-0.0);
    const __m128d ax = _mm_andnot_pd(sign, vx), ay = _mm_andnot_pd(sign, vy);
    const __m128d steep = _mm_cmpgt_sd(ay, ax), left = _mm_cmplt_sd(vx, _mm_setzero_pd());
    const double r = _mm_cvtsd_f64(_mm_div_sd(_mm_min_sd(ax, ay), _mm_max_sd(ax, ay)));
    const double step = r * arctangent::Steps + 0x1.8p52;
    const auto whole = static_cast<unsigned>(_mm_cvtsi128_si32(_mm_castpd_si128(_mm_set_sd(step))));
    const std::size_t i = whole <= arctangent::Steps ? whole : 0;
    const double w = r - (step - 0x1.8p52) * (1.0 / arctangent::Steps);
#else
    const double ax = std::fabs(x), ay = std::fabs(y);
    const double r = std::min(ax, ay) / std::max(ax, ay);
    const double step = r * arctangent::Steps + 0.5;
    const auto i = static_cast<std::size_t>(step >= 0 && step < arctangent::Steps + 1 ? step : 0);
    const double w = r - static_cast<double>(i) * (1.0 / arctangent::Steps);
#endif
    const arctangent::Row& k = arctangent::Table[i];
    const double w2 = w * w;
    const double a = (k[0] + k[1] * w) + w2 * ((k[2] + k[3] * w) + w2 * (k[4] + k[5] * w));
#ifdef __SSE2__
    // t = a, pi/2 - a (steep), pi - t (left), with y's sign
    const __m128d t1 = _mm_add_sd(_mm_xor_pd(_mm_set_sd(a), _mm_and_pd(steep, sign)),
                                  _mm_and_pd(steep, _mm_set_sd(std::numbers::pi / 2)));
    const __m128d t2 = _mm_add_sd(_mm_xor_pd(t1, _mm_and_pd(left, sign)), _mm_and_pd(left, _mm_set_sd(std::numbers::pi)));
    return _mm_cvtsd_f64(_mm_or_pd(t2, _mm_and_pd(vy, sign)));
#else
    static constexpr double kOffset[4] = {0, std::numbers::pi / 2, std::numbers::pi, std::numbers::pi / 2};
    static constexpr double kSign[4] = {1, -1, -1, 1};
    const int octant = (ay > ax) + 2 * (x < 0);
    return std::copysign(kOffset[octant] + kSign[octant] * a, y);
#endif
}

} // namespace geodesy
