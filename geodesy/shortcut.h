#pragma once
// A double-precision shortcut to SpherePath's whole figures, many times faster
// than its long double arithmetic. It answers only when double precision settles
// every rounding: each figure lies at least kMargin from a rounding edge, the two
// points are more than about 0.6 km from each other and from each other's
// antipode, and no guard of SpherePath's azimuth arithmetic is near. Otherwise it
// says no and the caller takes SpherePath. Degrees in; whole units and degrees out.

namespace geodesy {

// A point with the sine and cosine of its latitude and longitude in the
// calculator's radians (degrees times its factor, as SpherePath takes them), in
// double, each within 2e-15 of the exact value for those radians. Latitude -90..90.
struct SphereTrig {
    double sinPhi = 0, cosPhi = 1, sinLambda = 0, cosLambda = 1;
};
// Through the maths library (two sincos); a caller may keep tables of its own.
SphereTrig SphereTrigAt(long double lat, long double lon);
// Whether the shortcut takes a point at all: latitude within the poles, longitude
// within 1000 degrees (neither NaN). Other points are the reference's alone.
bool ShortcutTakes(long double lat, long double lon);

struct SphereWhole {
    long shortDistance = 0, longDistance = 0;  // in units of 1 / unitsPerKm kilometres
    int azimuth = 0, reverseAzimuth = 0;       // as SpherePath gives them
};

// False when the shortcut cannot vouch for the figures. wantLong and wantAzimuths
// leave out figures the caller does not print (and their edges). unitsPerKm within
// 2e-16 relative of the exact factor (1 / 1.609344 for statute miles).
bool SphereWholeFigures(const SphereTrig& a, const SphereTrig& b, double unitsPerKm, bool wantLong,
                        bool wantAzimuths, SphereWhole& out);
// Many pairs: out[i] and ok[i] for a[i] to b[i], each as the call above, worked in
// stages over the arrays (the batch's way). out[i] is unspecified where ok[i] is false.
void SphereWholeFigures(int n, const SphereTrig* a, const SphereTrig* b, double unitsPerKm, bool wantLong,
                        bool wantAzimuths, SphereWhole* out, bool* ok);
// Degrees in; false as well where the shortcut does not take a point.
bool SphereWholeFigures(long double aLat, long double aLon, long double bLat, long double bLon,
                        long double unitsPerKm, bool wantLong, bool wantAzimuths, SphereWhole& out);

} // namespace geodesy
