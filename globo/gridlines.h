#pragma once
// The lines and labels of the map's grids: the graticule (meridians and parallels)
// and the Maidenhead fields (20 x 10 degrees, two letters) and squares (2 x 1 degrees,
// two letters and two digits). Pure arithmetic; the overlay projects and draws them.
// Degrees, north and east positive; lines are sampled every `sample` degrees so a
// projection may follow their curve (the projection refines what it needs more closely).

#include "path.h"

#include <string>
#include <vector>

namespace globo {

using Polyline = std::vector<LatLon>;

// Meridians every lonStep from -180 to 180 (excluded, the date line comes as -180), pole to pole;
// parallels every latStep strictly between the poles.
std::vector<Polyline> GridLines(double lonStep, double latStep, double sample);
// The same without the lines that lie on the lines of a coarser grid (drawn over them
// anyway): without the meridians on multiples of skipLonStep and the parallels on
// multiples of skipLatStep.
std::vector<Polyline> GridLines(double lonStep, double latStep, double sample, double skipLonStep, double skipLatStep);

// Spacing of the graticule, 10, 5 or 1 degrees: the finest whose lines stay at least
// minPixels apart at pixelsPerDegree.
double GraticuleStep(double pixelsPerDegree, double minPixels = 40);

struct GridLabel {
    std::string text;  // "GG" or "GG66"
    LatLon centre;     // centre of the field or square
};

std::vector<GridLabel> FieldLabels();  // the 324 fields
std::vector<GridLabel> SquareLabels();  // the 32 400 squares

// The closed outline of the square (2 x 1 degrees) that holds the position, sampled every `sample`.
Polyline SquareOutline(LatLon inside, double sample);

} // namespace globo
