#pragma once
// atan(n / d) of whole numbers in double precision, for the flat map's hot path.
// Units: radians. Precision: within 4e-16 of the exact value. Limits: d != 0.
//
// Written by hand: the library's atan, correct to the last bit everywhere, costs
// several times this, and the flat map needs far less.
// With a = min/max of |n|, |d| in [0, 1] and c = k / 256 the step nearest a,
// atan a = atan c + atan u, u = (a - c) / (1 + a c), |u| <= 1/512, and atan u =
// u - u^3/3 + u^5/5 leaves out under u^7/7 < 2e-20. a - c is exact or errs by
// under 5e-19; 1 + a c and u by 4 units in the last place of u (< 1e-18); the table, the
// sum, pi/2 and the subtraction from it by under 2.5e-16 together; a's own rounding
// moves atan a by under 6e-17. In all under 4e-16 from atan(n / d).

#include "constants.h"

#include <array>
#include <cstdlib>

namespace sphaerix {

namespace arctangent {
constexpr int Steps = 256;
// atan(k / 256) for k = 0 .. 256, each the double nearest the extended-precision value.
extern const std::array<double, Steps + 1> OfSteps;
constexpr double HalfPi = static_cast<double>(Pi / 2);
} // namespace arctangent

inline double AtanOfQuotient(int n, int d)
{
    using namespace arctangent;
    const double an = std::abs(n), ad = std::abs(d);
    const bool swapped = an > ad;
    const double a = swapped ? ad / an : an / ad;
    const int k = static_cast<int>(a * Steps + 0.5);
    const double c = static_cast<double>(k) / Steps;
    const double u = (a - c) / (1 + a * c);
    const double u2 = u * u;
    double r = OfSteps[k] + (u + u * u2 * (-1.0 / 3 + u2 * (1.0 / 5)));
    if (swapped)
        r = HalfPi - r;
    return (n < 0) != (d < 0) ? -r : r;
}

} // namespace sphaerix
