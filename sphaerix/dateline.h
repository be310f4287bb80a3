#pragma once
// The flat map's date-line rules over one region of the coastline file. Once the
// region has a point east of 150 degrees, its points west of -150 are carried over
// the right edge (+360); a polygon that starts west of -150 carries its points east
// of 150 over the left edge (-360). The points so carried are collected (up to
// WrapSlots) for the region's wrap polygon, which draws again what the right edge
// cut off: from the left edge (x = 0) at the first of them, through them, and back
// to the left edge at the last. The drawing and coastcheck's replay both follow them.

#include "constants.h"
#include "projection.h"

namespace sphaerix {

struct DateLineShift {
    bool east = false, west = false;  // the longitude moved by +360, by -360
};

class DateLine {
public:
    // A Region record: the region's rules start afresh.
    void StartRegion()
    {
        crossedEast_ = startsWest_ = wrapped_ = false;
        count_ = asked_ = 0;
    }

    // The rules for a polygon's next point p, whose longitude lon they shift in place;
    // firstOfPolygon for the polygon's first point.
    template <typename Real>
    DateLineShift Take(Real& lon, bool firstOfPolygon, const ModelPoint& p)
    {
        crossedEast_ = crossedEast_ || lon > 150;
        startsWest_ = startsWest_ || (firstOfPolygon && lon < -150);
        DateLineShift shift;
        if (crossedEast_ && lon < -150) {
            lon += 360;
            shift.east = true;
            wrapped_ = true;
            if (asked_ == 0)
                collect({0, p.y, p.z});  // where the region leaves the map's left edge
            collect(p);
        }
        if (startsWest_ && lon > 150) {
            lon -= 360;
            shift.west = true;
            wrapped_ = true;
            collect(p);
        }
        return shift;
    }

    // Whether the region has a wrap polygon to draw, and its points without the
    // closing one on the left edge ({0, y, z} of the last).
    bool HasWrapPolygon() const { return crossedEast_ && wrapped_ && count_ > 0; }
    const ModelPoint* WrapPoints() const { return list_; }
    int WrapCount() const { return count_; }
    // The points the region has asked the list to hold, those beyond its room included.
    int WrapAsked() const { return asked_; }

private:
    void collect(const ModelPoint& p)
    {
        if (count_ < WrapSlots)  // a full list takes no further points of the region
            list_[count_++] = p;
        ++asked_;
    }

    bool crossedEast_ = false, startsWest_ = false, wrapped_ = false;
    int count_ = 0, asked_ = 0;
    ModelPoint list_[WrapSlots] = {};
};

} // namespace sphaerix
