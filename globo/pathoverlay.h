#pragma once
// The stations and the great-circle path between them, drawn over the globe.

#include "path.h"

#include <optional>
#include <vector>

class GlobeProjector;
class QPainter;
class QPen;
class TSphaerix;

// A great-circle path of evenly spaced points, in the pen given.
void paintPath(QPainter& painter, const GlobeProjector& projector, const std::vector<globo::LatLon>& path, const QPen& pen);

void paintStations(QPainter& painter, const TSphaerix& globe, const std::vector<globo::LatLon>& path,
                   std::optional<globo::LatLon> qth, std::optional<globo::LatLon> dx);
