#pragma once
// Fixed figures of the globe control, each written once.

#include <cmath>

namespace sphaerix {

constexpr int ModelRadius = 19000;  // model sphere radius, coastline file units

constexpr int WhiteRegionCode = 169;  // polygons of this region are filled white
constexpr int PolygonSlots = 1000;    // most points a polygon is drawn from, closing point included
constexpr int WrapSlots = 100;        // most points the flat map collects for a region's wrap polygon

constexpr int MinZoom = 20, MaxZoom = 16000;  // disc radius in pixels
constexpr int MinAngle = -180, MaxAngle = 180;  // the three rotation angles, whole degrees
// The default view: 52 N, 3 E at the centre, disc radius 250 pixels.
constexpr int DefaultZoom = 250, DefaultRotateX = -52, DefaultRotateY = 3, DefaultRotateZ = 0;

constexpr long double Pi = 3.141592653589793238462643383279502884L;  // std::numbers::pi_v<long double>
// Degrees to radians and back, in this order of operations (degrees * pi / 180).
constexpr long double Radians(long double degrees) { return degrees * Pi / 180; }
constexpr long double Degrees(long double radians) { return radians * 180 / Pi; }
// Radians in one degree, for arithmetic that multiplies by a factor; and the same
// in double (pi as a double, over 180).
constexpr long double RadiansPerDegree = Pi / 180;
constexpr double RadiansPerDegreeDouble = static_cast<double>(Pi) / 180;
static_assert(static_cast<double>(Pi) == 3.141592653589793);

// A longitude in degrees brought into -180..180 (180 itself becomes -180), in the
// precision it comes in.
template <typename Real>
Real WrapLongitude(Real longitude)
{
    longitude = std::fmod(longitude + 180, Real(360));
    if (longitude < 0)
        longitude += 360;
    return longitude - 180;
}

} // namespace sphaerix
