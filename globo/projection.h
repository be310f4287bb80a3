#pragma once
// Where the globe control puts a geographic position on its picture, on the
// sphere or on the flat map, so drawings over the globe line up with it.

#include "path.h"

#include <QPoint>
#include <QPolygon>
#include <vector>

class TSphaerix;

struct Projected {
    QPoint pixel;
    bool visible = false;  // false on the far side of the sphere
};

Projected projectOnGlobe(const TSphaerix& globe, globo::LatLon position);

// The path as polylines: on the sphere the parts behind the globe are left out;
// on the flat map the path is split where it crosses the date line.
std::vector<QPolygon> projectPath(const TSphaerix& globe, const std::vector<globo::LatLon>& path);
