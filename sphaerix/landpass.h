#pragma once
// One drawing pass over the coastline data file: reads every record, projects
// each polygon onto the sphere view or the flat map, and hands the finished
// polygons to a sink. Pure C++; the globe control's sink fills them with Qt.

#include <string>

namespace sphaerix {

constexpr int WhiteRegionCode = 169;  // polygons of this region are filled white
constexpr int PolygonSlots = 1000;    // most points a polygon is drawn from
constexpr int WrapSlots = 100;        // most points collected for the flat map's wrap polygon

struct ScreenPoint {
    int x = 0;  // pixel column
    int y = 0;  // pixel row, downward
};

// What a pass projects onto; all in pixels and whole degrees.
struct LandView {
    bool flat = false;
    int radius = 250;  // disc radius (the control's Zoom)
    int angleX = -52, angleY = 3, angleZ = 0;
    int halfWidth = 0, halfHeight = 0;  // centre of the picture
};

class PolygonSink {
public:
    virtual ~PolygonSink() = default;
    // An outlined polygon to fill by the even-odd rule; white for region 169, else the land colour.
    virtual void Polygon(const ScreenPoint* points, int count, bool white) = 0;
};

// Pixel of a model point on the sphere view (far-side points go onto the rim).
ScreenPoint SpherePixel(const LandView& view, int x, int y, int z);

// Pixel of a longitude and latitude (degrees) on the flat map.
ScreenPoint FlatPixel(const LandView& view, long double longitude, long double latitude);

// Reads the open-able file fileName from its first record to its last and draws its
// polygons. Reader errors (IoError) end the pass with the file closed and go on to the caller.
void DrawLandPass(const std::string& fileName, const LandView& view, PolygonSink& sink);

} // namespace sphaerix
