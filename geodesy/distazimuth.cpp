#include "distazimuth.h"

#include "vectorstate.h"

#include <cmath>
#include <utility>

namespace geodesy {

SphereWhole ReferenceWhole(const SphereEnd& a, const SphereEnd& b, DistanceUnit unit, bool wantLong,
                           bool wantAzimuths)
{
    SphereWhole w;
    long double km;
    if (wantAzimuths) {
        const SphereFigures f = SpherePath(a, b);
        km = f.km;
        w.azimuth = f.azimuth;
        w.reverseAzimuth = f.reverseAzimuth;
    } else {
        km = SphereKm(a, b);
    }
    w.shortDistance = std::lrint(km / unit.kmPerUnit);
    if (wantLong)
        w.longDistance = std::lrint((SphereCircumferenceKm() - km) / unit.kmPerUnit);
    return w;
}

SphereWhole WholeFigures(long double aLat, long double aLon, long double bLat, long double bLon, DistanceUnit unit,
                         bool wantLong, bool wantAzimuths)
{
    const bool takes = ShortcutTakes(aLat, aLon) && ShortcutTakes(bLat, bLon);
    SphereTrig trigA, trigB;
    if (takes) {
        trigA = SphereTrigAt(aLat, aLon);
        trigB = SphereTrigAt(bLat, bLon);
    }
    return WholeFigures(takes ? &trigA : nullptr, takes ? &trigB : nullptr, unit, wantLong, wantAzimuths,
                        [&] { return std::pair{SphereEndAt(aLat, aLon), SphereEndAt(bLat, bLon)}; });
}

bool DistAzimuth(int& distance, int& azimuth, long double fromLat, long double fromLong, long double toLat,
                 long double toLong)
{
    ClearUpperVectorState();
    const SphereWhole w = WholeFigures(fromLat, fromLong, toLat, toLong, DistanceUnit{}, false, true);
    distance = static_cast<int>(w.shortDistance);
    azimuth = w.azimuth;
    return true;
}

namespace reference {

bool DistAzimuth(int& distance, int& azimuth, long double fromLat, long double fromLong,
                 long double toLat, long double toLong)
{
    const SphereFigures f = SpherePath(fromLat, fromLong, toLat, toLong);
    distance = static_cast<int>(std::lrint(f.km));
    azimuth = f.azimuth;
    return true;
}

} // namespace reference
} // namespace geodesy
