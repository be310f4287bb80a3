#include "readout.h"

#include "distazimuth.h"
#include "locator.h"

namespace sphaerix {

PointReadout ReadPoint(long double lat, long double lon, long double homeLat, long double homeLon)
{
    PointReadout r;
    r.lat = static_cast<double>(lat);
    r.lon = static_cast<double>(lon);
    geodesy::DistAzimuth(r.distanceKm, r.azimuth, homeLat, homeLon, lat, lon);
    if (!geodesy::LatLongToLocator(r.locator, lat, lon))
        r.locator.clear();
    return r;
}

} // namespace sphaerix
