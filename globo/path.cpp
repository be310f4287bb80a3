#include "path.h"

#include "constants.h"
#include "distazimuth.h"
#include "vectorstate.h"

#include <algorithm>
#include <cmath>

namespace globo {
namespace {
constexpr long double kRad = sphaerix::RadiansPerDegree;
} // namespace

std::vector<LatLon> GreatCirclePath(LatLon a, LatLon b, int count)
{
    count = std::max(count, 2);
    const long double p1 = a.lat * kRad, p2 = b.lat * kRad, dl = (b.lon - a.lon) * kRad;
    // Central angle by haversine (well conditioned for short arcs), initial course by atan2.
    const long double h = std::pow(std::sin((p2 - p1) / 2), 2)
                          + std::cos(p1) * std::cos(p2) * std::pow(std::sin(dl / 2), 2);
    const long double arc = 2 * std::asin(std::sqrt(std::clamp(h, 0.0L, 1.0L)));
    const long double course = std::atan2(std::sin(dl) * std::cos(p2),
                                          std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl));
    std::vector<LatLon> points;
    points.reserve(count);
    for (int i = 0; i < count; ++i) {
        const long double d = arc * i / (count - 1);
        const long double lat = std::asin(std::clamp(
            std::sin(p1) * std::cos(d) + std::cos(p1) * std::sin(d) * std::cos(course), -1.0L, 1.0L));
        const long double lon = a.lon * kRad
                                + std::atan2(std::sin(course) * std::sin(d) * std::cos(p1),
                                             std::cos(d) - std::sin(p1) * std::sin(lat));
        points.push_back({lat / kRad, sphaerix::WrapLongitude(lon / kRad)});
    }
    return points;
}

PathFigures PathBetween(LatLon qth, LatLon dx)
{
    geodesy::ClearUpperVectorState();
    const geodesy::SphereWhole w = geodesy::WholeFigures(qth.lat, qth.lon, dx.lat, dx.lon);
    PathFigures f;
    f.shortKm = static_cast<int>(w.shortDistance);
    f.shortAzimuth = w.azimuth;
    f.reverseAzimuth = w.reverseAzimuth;
    f.longKm = static_cast<int>(w.longDistance);
    f.longAzimuth = (w.azimuth + 180) % 360;
    return f;
}

} // namespace globo
