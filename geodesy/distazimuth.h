#pragma once
// The calculator's great-circle distance and azimuth. Coordinates: signed decimal
// degrees, latitude first, north and east positive, extended precision.
// Nothing here keeps state or raises an error.

namespace geodesy {

// Great-circle distance in whole kilometres (sphere of radius 6371.29 km) and
// azimuth in whole degrees 0..359, measured at the first point toward the second.
// Always true; exactly opposite latitudes give the limiting azimuth. Worked in double
// where that is sure to give the figures of the extended-precision arithmetic below,
// and by that arithmetic everywhere else.
bool DistAzimuth(int& distance, int& azimuth, long double fromLat, long double fromLong,
                 long double toLat, long double toLong);

namespace reference {
// The step-by-step extended-precision arithmetic of DistAzimuth.
bool DistAzimuth(int& distance, int& azimuth, long double fromLat, long double fromLong,
                 long double toLat, long double toLong);
} // namespace reference

} // namespace geodesy
