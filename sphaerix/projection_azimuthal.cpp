#include "projection_azimuthal.h"

#include "constants.h"

#include <algorithm>
#include <cmath>

namespace sphaerix {
namespace {
constexpr long double kRad = RadiansPerDegree;
} // namespace

PlaneKm AzimuthalForward(long double centreLat, long double centreLon, long double lat, long double lon)
{
    const long double p0 = centreLat * kRad, p = lat * kRad, dl = (lon - centreLon) * kRad;
    // East and north parts of the direction, and the central angle from both sine and cosine
    // (well conditioned near the centre and near the antipode alike).
    const long double east = std::cos(p) * std::sin(dl);
    const long double north = std::cos(p0) * std::sin(p) - std::sin(p0) * std::cos(p) * std::cos(dl);
    const long double sinC = std::hypot(east, north);
    const long double cosC = std::sin(p0) * std::sin(p) + std::cos(p0) * std::cos(p) * std::cos(dl);
    const long double c = std::atan2(sinC, cosC);
    if (sinC < 1e-15L)
        return cosC > 0 ? PlaneKm{0, 0} : PlaneKm{0, AzimuthalRimKm};
    const long double k = geodesy::sphere::kEarthRadiusKm * c / sinC;
    return {k * east, k * north};
}

bool AzimuthalInverse(long double centreLat, long double centreLon, PlaneKm q, long double& lat, long double& lon)
{
    const long double rho = std::hypot(q.x, q.y);
    if (rho > AzimuthalRimKm * (1 + 1e-12L))
        return false;
    if (rho == 0) {
        lat = centreLat;
        lon = WrapLongitude(centreLon);
        return true;
    }
    const long double c = rho / geodesy::sphere::kEarthRadiusKm, p0 = centreLat * kRad;
    const long double s = std::clamp(std::cos(c) * std::sin(p0) + q.y * std::sin(c) * std::cos(p0) / rho, -1.0L, 1.0L);
    lat = std::asin(s) / kRad;
    const long double dl = std::atan2(q.x * std::sin(c), rho * std::cos(p0) * std::cos(c) - q.y * std::sin(p0) * std::sin(c));
    lon = WrapLongitude(centreLon + dl / kRad);
    return true;
}

void AzimuthalView::toPixel(long double lat, long double lon, double& px, double& py) const
{
    const PlaneKm k = AzimuthalForward(centreLat, centreLon, lat, lon);
    px = centreX + static_cast<double>(k.x) * pixelsPerKm();
    py = centreY - static_cast<double>(k.y) * pixelsPerKm();
}

bool AzimuthalView::fromPixel(double px, double py, long double& lat, long double& lon) const
{
    const PlaneKm k{(px - centreX) / pixelsPerKm(), (centreY - py) / pixelsPerKm()};
    return AzimuthalInverse(centreLat, centreLon, k, lat, lon);
}

} // namespace sphaerix
