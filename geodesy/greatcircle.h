#pragma once
// The reference arithmetic of the calculator's great-circle figures, in extended
// precision: the distance before rounding and the whole azimuths in both directions,
// in one pass. Degrees, north and east positive; kilometres on the calculator's
// sphere (radius 6371.29 km). Every faster path (shortcut.h, distazimuth.h) gives
// exactly its figures: lrint(km), azimuth from A to B, reverseAzimuth from B to A.

namespace geodesy {

// A point in DistAzimuth's radians with the sine and cosine of its latitude,
// which a caller may keep for a point that comes again (the own station of a log).
struct SphereEnd {
    long double phi = 0, lambda = 0, sinPhi = 0, cosPhi = 1;
};
SphereEnd SphereEndAt(long double lat, long double lon);
// The same from a latitude's sine and cosine found earlier (phi = lat * the factor).
SphereEnd SphereEndAt(long double lat, long double lon, long double sinPhi, long double cosPhi);

struct SphereFigures {
    long double km = 0;      // short path, not rounded
    int azimuth = 0;         // at A toward B, whole degrees 0..359
    int reverseAzimuth = 0;  // at B toward A
};

// The distance alone (the law of cosines), before rounding.
long double SphereKm(const SphereEnd& a, const SphereEnd& b);
long double SphereKm(long double aLat, long double aLon, long double bLat, long double bLon);

SphereFigures SpherePath(const SphereEnd& a, const SphereEnd& b);
SphereFigures SpherePath(long double aLat, long double aLon, long double bLat, long double bLon);

// Length of a whole great circle, 2 pi 6371.29 km: the long path is this minus the short.
long double SphereCircumferenceKm();

} // namespace geodesy
