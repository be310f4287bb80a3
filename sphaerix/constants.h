#pragma once
// Fixed figures of the globe control, each written once.

#include "angles.h"

namespace sphaerix {

constexpr int ModelRadius = 19000;  // model sphere radius, coastline file units

constexpr int WhiteRegionCode = 169;  // polygons of this region are filled white
constexpr int PolygonSlots = 1000;    // most points a polygon is drawn from, closing point included
constexpr int WrapSlots = 100;        // most points the flat map collects for a region's wrap polygon

constexpr int MinZoom = 20, MaxZoom = 16000;  // disc radius in pixels
constexpr int MinAngle = -180, MaxAngle = 180;  // the three rotation angles, whole degrees
// The default view: 52 N, 3 E at the centre, disc radius 250 pixels.
constexpr int DefaultZoom = 250, DefaultRotateX = -52, DefaultRotateY = 3, DefaultRotateZ = 0;

// The angle units live with the geodesy; the globe's code names them as its own.
using geodesy::Degrees;
using geodesy::Pi;
using geodesy::Radians;
using geodesy::RadiansPerDegree;
using geodesy::RadiansPerDegreeDouble;
using geodesy::WrapLongitude;

} // namespace sphaerix
