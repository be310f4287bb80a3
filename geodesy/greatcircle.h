#pragma once
// Both directions of DistAzimuth in one pass, with the distance before rounding.
// Degrees, north and east positive; kilometres on the calculator's sphere
// (radius 6371.29 km). Gives exactly DistAzimuth's figures: lrint(km) is its
// Distance, azimuth its Azimuth from A to B, reverseAzimuth its Azimuth from B to A.

namespace geodesy {

// A point in DistAzimuth's radians with the sine and cosine of its latitude,
// which a caller may keep for a point that comes again (the own station of a log).
struct SphereEnd {
    long double phi = 0, lambda = 0, sinPhi = 0, cosPhi = 1;
};
SphereEnd SphereEndAt(long double lat, long double lon);
// The same from a latitude's sine and cosine found earlier (phi = lat * the factor).
SphereEnd SphereEndAt(long double lat, long double lon, long double sinPhi, long double cosPhi);
// The latitude in radians as DistAzimuth takes it.
long double SpherePhi(long double lat);

struct SphereFigures {
    long double km = 0;      // short path, not rounded
    int azimuth = 0;         // at A toward B, whole degrees 0..359
    int reverseAzimuth = 0;  // at B toward A
};

// The distance alone, DistAzimuth's steps 1 to 3 before rounding.
long double SphereKm(const SphereEnd& a, const SphereEnd& b);
long double SphereKm(long double aLat, long double aLon, long double bLat, long double bLon);

SphereFigures SpherePath(const SphereEnd& a, const SphereEnd& b);
SphereFigures SpherePath(long double aLat, long double aLon, long double bLat, long double bLon);

// Length of a whole great circle, 2 pi 6371.29 km: the long path is this minus the short.
long double SphereCircumferenceKm();

} // namespace geodesy
