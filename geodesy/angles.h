#pragma once
// Angle units shared by the geodesy and the maps: pi, degrees and radians, and
// the wrap of a longitude.

#include <cmath>

namespace geodesy {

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

} // namespace geodesy
