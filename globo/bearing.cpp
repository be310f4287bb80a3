#include "bearing.h"

#include "constants.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace globo {

std::vector<LatLon> BearingLine(LatLon from, long double azimuth, int count)
{
    constexpr long double kRad = sphaerix::RadiansPerDegree;
    count = std::max(count, 2);
    const long double p1 = from.lat * kRad, course = azimuth * kRad;
    std::vector<LatLon> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        const long double d = std::numbers::pi_v<long double> * i / (count - 1);
        const long double lat = std::asin(std::clamp(
            std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(course), -1.0L, 1.0L));
        long double lon = from.lon + std::atan2(std::sin(course) * std::sin(d) * std::cos(p1),
                                                std::cos(d) - std::sin(p1) * std::sin(lat))
                                         / kRad;
        points.push_back({lat / kRad, sphaerix::WrapLongitude(lon)});
    }
    return points;
}

} // namespace globo
