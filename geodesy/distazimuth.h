#pragma once
// The calculator's great-circle distance and azimuths, in whole units and degrees:
// the one entry that tries the double-precision shortcut (shortcut.h) and falls back
// on the extended-precision reference (greatcircle.h), whose figures it always gives.
// Coordinates: signed decimal degrees, latitude first, north and east positive,
// extended precision. Nothing here keeps state or raises an error.

#include "greatcircle.h"
#include "shortcut.h"

namespace geodesy {

// A unit of distance: kilometres in one unit (the reference divides by it) and units
// in one kilometre in double (the shortcut multiplies by it).
struct DistanceUnit {
    long double kmPerUnit = 1;
    double unitsPerKm = 1;
    static constexpr DistanceUnit Of(long double kmPerUnit) { return {kmPerUnit, static_cast<double>(1 / kmPerUnit)}; }
};

// The reference's figures made whole: distances rounded in the unit, ties to even.
// wantLong and wantAzimuths leave out what the caller does not use (0 in their place).
SphereWhole ReferenceWhole(const SphereEnd& a, const SphereEnd& b, DistanceUnit unit, bool wantLong,
                           bool wantAzimuths);

// The whole figures from A to B: the shortcut's where it vouches for them, else the
// reference's. trigA and trigB are the shortcut's sines of the points (null where the
// shortcut does not take a point, see ShortcutTakes); ends() gives the reference's
// two ends and is called only when the reference is needed, so that a caller may keep
// the sines of points met before.
template <typename Ends>
SphereWhole WholeFigures(const SphereTrig* trigA, const SphereTrig* trigB, DistanceUnit unit, bool wantLong,
                         bool wantAzimuths, Ends&& ends)
{
    SphereWhole w;
    if (trigA && trigB && SphereWholeFigures(*trigA, *trigB, unit.unitsPerKm, wantLong, wantAzimuths, w))
        return w;
    const auto [a, b] = ends();
    return ReferenceWhole(a, b, unit, wantLong, wantAzimuths);
}

// The same from degrees.
SphereWhole WholeFigures(long double aLat, long double aLon, long double bLat, long double bLon,
                         DistanceUnit unit = {}, bool wantLong = true, bool wantAzimuths = true);

// Great-circle distance in whole kilometres (sphere of radius 6371.29 km) and
// azimuth in whole degrees 0..359, measured at the first point toward the second,
// as WholeFigures gives them. Always true; exactly opposite latitudes give the
// limiting azimuth.
bool DistAzimuth(int& distance, int& azimuth, long double fromLat, long double fromLong,
                 long double toLat, long double toLong);

namespace reference {
// DistAzimuth's figures by the reference alone (SpherePath).
bool DistAzimuth(int& distance, int& azimuth, long double fromLat, long double fromLong,
                 long double toLat, long double toLong);
} // namespace reference

} // namespace geodesy
