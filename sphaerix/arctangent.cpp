#include "arctangent.h"

#include <cmath>

namespace sphaerix::arctangent {

// Made at start (257 values, microseconds), so the hot path checks no guard.
const std::array<double, Steps + 1> OfSteps = [] {
    std::array<double, Steps + 1> t{};
    for (int k = 0; k <= Steps; ++k)
        t[k] = static_cast<double>(std::atan(static_cast<long double>(k) / Steps));
    return t;
}();

} // namespace sphaerix::arctangent
