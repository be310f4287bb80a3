#pragma once
// The great-circle path between two stations and its figures.
// Degrees, north and east positive; distances in kilometres on the calculator's
// sphere (6371.29 km).

#include <vector>

namespace globo {

struct LatLon {
    long double lat = 0, lon = 0;
    bool operator==(const LatLon&) const = default;
};

// count >= 2 points from a to b along the short great-circle arc, both ends included,
// longitudes in [-180, 180).
std::vector<LatLon> GreatCirclePath(LatLon a, LatLon b, int count);

// The calculator's whole figures, as gridcalc's `distance --all` gives them.
struct PathFigures {
    int shortKm = 0;         // as the calculator gives it
    int shortAzimuth = 0;    // at the QTH toward the DX
    int reverseAzimuth = 0;  // at the DX toward the QTH
    int longKm = 0;          // the rest of the great circle, rounded from the exact short path
    int longAzimuth = 0;     // short azimuth + 180, 0..359
};

PathFigures PathBetween(LatLon qth, LatLon dx);

} // namespace globo
