#include "beamraster.h"

#include <algorithm>
#include <cmath>

namespace beamraster {
namespace {

constexpr double kRad = M_PI / 180;
// Within this many cells (or of the rim, relative) of an edge, double rounding
// (about 1e-12 here) could decide otherwise than the reference: the pixel goes to it.
constexpr double kEdge = 1e-7;

int clampCell(double at, int cells) { return std::clamp(static_cast<int>(at), 0, cells - 1); }

bool nearEdge(double at) { return std::abs(at - std::nearbyint(at)) < kEdge; }

Pixels offTheDisc(int width, int height)
{
    return {width, height, std::vector<std::int32_t>(std::size_t(width) * height, -1),
            std::vector<std::optional<UnitVector>>(std::size_t(width) * height)};
}

// The reference's answer for pixel (x, y), put at index i.
void placeByReference(Pixels& out, std::size_t i, const sphaerix::AzimuthalView& v, int x, int y, int worldWidth,
                      int worldHeight)
{
    long double lat, lon;
    if (!v.fromPixel(x + 0.5, y + 0.5, lat, lon))
        return;
    const int col = clampCell(static_cast<double>((lon + 180) / 360 * worldWidth), worldWidth);
    const int line = clampCell(static_cast<double>((90 - lat) / 180 * worldHeight), worldHeight);
    out.cells[i] = line * worldWidth + col;
    out.units[i] = unitOf({lat, lon});
}

} // namespace

Pixels RasterReference(const sphaerix::AzimuthalView& v, int width, int height, int worldWidth, int worldHeight)
{
    Pixels out = offTheDisc(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            placeByReference(out, std::size_t(y) * width + x, v, x, y, worldWidth, worldHeight);
    return out;
}

Pixels Raster(const sphaerix::AzimuthalView& v, int width, int height, int worldWidth, int worldHeight)
{
    Pixels out = offTheDisc(width, height);
    const double p0 = static_cast<double>(v.centreLat) * kRad, l0 = static_cast<double>(v.centreLon) * kRad;
    const double sp = std::sin(p0), cp = std::cos(p0), sl = std::sin(l0), cl = std::cos(l0);
    // The centre, and the directions north and east there (x = sin lon cos lat, y = sin lat, z = cos lon cos lat).
    const UnitVector centre{sl * cp, sp, cl * cp}, north{-sl * sp, cp, -cl * sp}, east{cl, 0, -sl};
    const double perKm = v.pixelsPerKm(), rim = static_cast<double>(sphaerix::AzimuthalRimKm);
    const double radius = static_cast<double>(geodesy::sphere::kEarthRadiusKm);
    for (int y = 0; y < height; ++y) {
        const double qy = (v.centreY - (y + 0.5)) / perKm;
        for (int x = 0; x < width; ++x) {
            const std::size_t i = std::size_t(y) * width + x;
            const double qx = ((x + 0.5) - v.centreX) / perKm;
            const double rho = std::sqrt(qx * qx + qy * qy);
            if (std::abs(rho - rim) < kEdge * rim || rho == 0) {
                placeByReference(out, i, v, x, y, worldWidth, worldHeight);
                continue;
            }
            if (rho > rim)
                continue;
            const double c = rho / radius, sc = std::sin(c) / rho, cc = std::cos(c);
            const UnitVector u{cc * centre.x + sc * (qy * north.x + qx * east.x), cc * centre.y + sc * (qy * north.y),
                               cc * centre.z + sc * (qy * north.z + qx * east.z)};
            const double lat = std::asin(std::clamp(u.y, -1.0, 1.0)) / kRad, lon = std::atan2(u.x, u.z) / kRad;
            const double col = (lon + 180) / 360 * worldWidth, line = (90 - lat) / 180 * worldHeight;
            if (nearEdge(col) || nearEdge(line)) {
                placeByReference(out, i, v, x, y, worldWidth, worldHeight);
                continue;
            }
            out.cells[i] = clampCell(line, worldHeight) * worldWidth + clampCell(col, worldWidth);
            out.units[i] = u;
        }
    }
    return out;
}

} // namespace beamraster
