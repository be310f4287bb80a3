#include "projection.h"

#include "geometry.h"
#include "tsphaerix.h"

#include <cmath>

namespace {

// Flat map: longitude -180..180 spans four quarter widths around the centre column.
QPoint flatPixel(const TSphaerix& globe, long double lat, long double lon)
{
    const int halfW = globe.width() / 2, halfH = globe.height() / 2;
    return {halfW + static_cast<int>(std::lrint(lon / 90 * (halfW / 2))),
            halfH - static_cast<int>(std::lrint(lat / 90 * halfH))};
}
} // namespace

Projected projectOnGlobe(const TSphaerix& globe, globo::LatLon p)
{
    if (globe.Flat())
        return {flatPixel(globe, p.lat, p.lon), true};
    // As the control draws a coastline point: model point, scaled to the disc, turned.
    long double x, y, z;
    sphaerix::LatLongToXYZ(p.lon, 90 - p.lat, sphaerix::ModelRadius, x, y, z);
    const long double scale = static_cast<long double>(globe.Zoom()) / sphaerix::ModelRadius;
    int vx, vy, vz;
    sphaerix::RotateXYZ(globe.RotateX(), globe.RotateY(), globe.RotateZ(), x * scale, y * scale, z * scale,
                        vx, vy, vz);
    return {{globe.width() / 2 + vx, globe.height() / 2 - vy}, vz >= 0};
}

std::vector<QPolygon> projectPath(const TSphaerix& globe, const std::vector<globo::LatLon>& path)
{
    std::vector<QPolygon> runs(1);
    auto breakRun = [&] {
        if (!runs.back().isEmpty())
            runs.emplace_back();
    };
    for (std::size_t i = 0; i < path.size(); ++i) {
        const globo::LatLon& p = path[i];
        if (globe.Flat()) {
            if (i > 0 && std::fabs(p.lon - path[i - 1].lon) > 180) {
                // Cross the date line: finish at one edge, go on from the other.
                const globo::LatLon& q = path[i - 1];
                const long double edge = q.lon > 0 ? 180 : -180;
                const long double span = 360 - std::fabs(p.lon - q.lon);
                const long double lat = q.lat + (p.lat - q.lat) * (std::fabs(edge - q.lon) / span);
                runs.back() << flatPixel(globe, lat, edge);
                runs.emplace_back();
                runs.back() << flatPixel(globe, lat, -edge);
            }
            runs.back() << flatPixel(globe, p.lat, p.lon);
            continue;
        }
        const Projected s = projectOnGlobe(globe, p);
        if (s.visible)
            runs.back() << s.pixel;
        else
            breakRun();
    }
    if (runs.back().isEmpty())
        runs.pop_back();
    return runs;
}
