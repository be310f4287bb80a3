#pragma once
// What the pointer readout tells of a position: its six-character locator and its
// great-circle distance and azimuth from the home station. Degrees, north and east
// positive; the calculator's whole kilometres and degrees (geodesy/distazimuth.h).
// The globe control's readout and globo's status bar both read a position here.

#include <string>

namespace sphaerix {

struct PointReadout {
    double lat = 0, lon = 0;
    std::string locator;  // empty when the position is off the map (out of range)
    int distanceKm = -1;  // from home; -1 with azimuth -1 off the globe
    int azimuth = -1;
};

PointReadout ReadPoint(long double lat, long double lon, long double homeLat, long double homeLon);

} // namespace sphaerix
