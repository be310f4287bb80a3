#pragma once
// Rounding a double-precision value that carries a known small error: the whole
// number is sure only when the value lies far enough from a half. The distance
// shortcut and the map projections each decide with their own margin, and hand the
// doubtful cases to their extended-precision reference.

#include <cmath>

namespace geodesy {

// x rounded to the nearest whole number, ties to even, in rounded; true when every
// value within margin of x rounds the same way (x lies at least margin from a half)
// and |x| < 1e12. NaN is never sure. Without branches, which the processor would
// mispredict now and then.
inline bool RoundedUnlessNearHalf(double x, double margin, long& rounded)
{
    const bool small = std::fabs(x) < 1e12;
    rounded = std::lrint(small ? x : 0);
    return small & (std::fabs(std::fabs(x - static_cast<double>(rounded)) - 0.5) >= margin);
}

} // namespace geodesy
