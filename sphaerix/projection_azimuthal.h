#pragma once
// Azimuthal equidistant projection about a centre on the calculator's sphere:
// every point lies at its great-circle distance from the centre, in the
// direction of its bearing, so straight lines from the centre are great circles.
// Units: degrees in (north and east positive); kilometres on the plane, x east
// and y north of the centre. Precision: long double throughout.
// Limits: the antipode, a single point on the earth, has no one bearing; it goes
// to the top of the rim. Inverse answers false outside the rim.

#include "sphere.h"

#include <cmath>
#include <numbers>

namespace sphaerix {

// Radius of the whole earth's disc: half the great circle, about 20 016 km.
constexpr long double AzimuthalRimKm = std::numbers::pi_v<long double> * geodesy::sphere::kEarthRadiusKm;

struct PlaneKm {
    long double x = 0;  // km east of the centre
    long double y = 0;  // km north of the centre
};

PlaneKm AzimuthalForward(long double centreLat, long double centreLon, long double lat, long double lon);

// Latitude and longitude [-180, 180) of a point of the plane; false (outputs untouched)
// when it lies beyond the rim.
bool AzimuthalInverse(long double centreLat, long double centreLon, PlaneKm p, long double& lat, long double& lon);

// The map on the screen: the disc of radius rimPixels around the pixel (centreX, centreY), north up.
struct AzimuthalView {
    long double centreLat = 0, centreLon = 0;
    double centreX = 0, centreY = 0;  // pixels
    double rimPixels = 1;             // pixels from the centre to the rim

    double pixelsPerKm() const { return rimPixels / static_cast<double>(AzimuthalRimKm); }
    void toPixel(long double lat, long double lon, double& px, double& py) const;
    bool fromPixel(double px, double py, long double& lat, long double& lon) const;
};

} // namespace sphaerix
