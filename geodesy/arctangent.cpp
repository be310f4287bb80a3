#include "arctangent.h"

namespace geodesy::arctangent {

// Made at start (257 rows, microseconds), so the hot paths check no guard.
const std::array<Row, Steps + 1> Table = [] {
    std::array<Row, Steps + 1> t{};
    for (int i = 0; i <= Steps; ++i) {
        const long double c = static_cast<long double>(i) / Steps, a = std::atan2(1.0L, c);
        t[i][0] = static_cast<double>(std::atan(c));
        for (int k = 1; k < Terms; ++k)
            t[i][k] = static_cast<double>((k % 2 ? 1 : -1) * std::sin(k * a) * std::pow(std::sin(a), k) / k);
    }
    return t;
}();

} // namespace geodesy::arctangent
