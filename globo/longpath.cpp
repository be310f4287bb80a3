#include "longpath.h"

#include "constants.h"
#include "sphere.h"

#include <algorithm>
#include <cmath>

namespace globo {
namespace {
LatLon antipode(LatLon p) { return {-p.lat, sphaerix::WrapLongitude(p.lon + 180)}; }

// Central angle between two positions, radians.
long double arcBetween(LatLon a, LatLon b)
{
    constexpr long double rad = sphaerix::RadiansPerDegree;
    const long double h = std::pow(std::sin((b.lat - a.lat) * rad / 2), 2)
                          + std::cos(a.lat * rad) * std::cos(b.lat * rad) * std::pow(std::sin((b.lon - a.lon) * rad / 2), 2);
    return 2 * std::asin(std::sqrt(std::clamp(h, 0.0L, 1.0L)));
}
} // namespace

// Three short arcs of the same great circle: the QTH to the DX's antipode, that
// to the QTH's antipode (the short path turned over), and on to the DX. Each is
// shorter than half the circle, so GreatCirclePath follows it unambiguously.
std::vector<LatLon> LongPath(LatLon qth, LatLon dx, int count)
{
    constexpr long double tiny = 1e-7L;  // radians: stations this close or this near antipodal have no one circle
    const long double arc = arcBetween(qth, dx);
    if (arc < tiny || sphaerix::Pi - arc < tiny)
        return {};
    const long double whole = 2 * sphaerix::Pi - arc;
    const LatLon legs[4] = {qth, antipode(dx), antipode(qth), dx};
    const long double lengths[3] = {sphaerix::Pi - arc, arc, sphaerix::Pi - arc};
    std::vector<LatLon> points;
    for (int i = 0; i < 3; ++i) {
        const int n = std::max(2, static_cast<int>(std::lrint(count * lengths[i] / whole)));
        const std::vector<LatLon> leg = GreatCirclePath(legs[i], legs[i + 1], n);
        points.insert(points.end(), leg.begin() + (points.empty() ? 0 : 1), leg.end());
    }
    return points;
}

} // namespace globo
