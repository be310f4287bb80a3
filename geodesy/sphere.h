#pragma once
// Rounded factors of the calculator's spherical arithmetic: its displayed figures
// are reproduced only with these.

namespace geodesy::sphere {
constexpr long double kDegToRad = 0.0174533L;
constexpr long double kQuarterTurn = 1.57079633L;
constexpr long double kEarthRadiusKm = 6371.29L;
constexpr long double kCosGuard = 1e-8L;
constexpr long double kTanGuard = 1e-9L;
constexpr long double kRadToDeg = 57.29578L;

// The last step of every azimuth: a rounded difference of arc tangents in whole
// degrees, turned half round south of the equator (by the sign of sin m), to 0..359.
constexpr int WholeAzimuth(long z, bool southern)
{
    if (southern)
        z += 180;
    if (z < 0)
        z += 360;
    if (z == 360)
        z = 0;
    return static_cast<int>(z);
}
} // namespace geodesy::sphere
