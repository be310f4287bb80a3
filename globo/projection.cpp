#include "projection.h"

#include "geometry.h"
#include "landpass.h"
#include "tsphaerix.h"

#include <cmath>

namespace {
sphaerix::LandView viewOf(const TSphaerix& globe)
{
    sphaerix::LandView view;
    view.flat = globe.Flat();
    view.radius = globe.Zoom();
    view.angleX = globe.RotateX();
    view.angleY = globe.RotateY();
    view.angleZ = globe.RotateZ();
    view.halfWidth = globe.width() / 2;
    view.halfHeight = globe.height() / 2;
    return view;
}

QPoint flatPixel(const TSphaerix& globe, long double lat, long double lon)
{
    const sphaerix::ScreenPoint p = sphaerix::FlatPixel(viewOf(globe), lon, lat);
    return {p.x, p.y};
}
} // namespace

Projected projectOnGlobe(const TSphaerix& globe, globo::LatLon p)
{
    if (globe.Flat())
        return {flatPixel(globe, p.lat, p.lon), true};
    // As the control draws a coastline point: its model point, tested and projected alike.
    long double x, y, z;
    sphaerix::LatLongToXYZ(p.lon, 90 - p.lat, sphaerix::ModelRadius, x, y, z);
    const bool visible = sphaerix::IsFrontFacing(x, y, z, globe.Zoom(), sphaerix::ModelRadius, globe.RotateX(),
                                                 globe.RotateY(), globe.RotateZ());
    const sphaerix::ScreenPoint pixel = sphaerix::SpherePixel(viewOf(globe), static_cast<int>(x),
                                                              static_cast<int>(y), static_cast<int>(z));
    return {{pixel.x, pixel.y}, visible};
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
