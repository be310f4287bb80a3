#pragma once
// Replays the flat map's date-line rules (sphaerix/dateline.h) on a region's
// polygons, as the drawing does, in extended precision.

#include "constants.h"
#include "dateline.h"

#include <vector>

namespace coastcheck {

using sphaerix::ModelPoint;

struct FlatPoint {
    long double lon = 0, lat = 0;  // degrees, lon as shifted by the wrap rules
};

constexpr int WrapSlots = sphaerix::WrapSlots;

class FlatReplay {
public:
    // A Region record: clears the wrap state.
    void startRegion() { dateLine_.StartRegion(); }

    // Flat-map positions of one polygon's drawn points (closing point included).
    std::vector<FlatPoint> polygon(const std::vector<ModelPoint>& drawn);

    // The wrap polygon drawn after the last polygon, empty when none is drawn.
    std::vector<FlatPoint> wrapPolygon() const;

    // Slots of the wrap list the region has asked for so far (may exceed WrapSlots).
    int wrapPoints() const { return dateLine_.WrapAsked(); }

private:
    sphaerix::DateLine dateLine_;
};

// Longitude and latitude as the flat map reads a model point (Y held within the sphere).
FlatPoint flatPosition(const ModelPoint& p);

} // namespace coastcheck
