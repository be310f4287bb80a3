#pragma once
// The long path drawn over the globe and the flat map: dashed, in a colour of its
// own, from the QTH away from the DX and round to the DX. Toggled with its key.

#include "path.h"
#include "placement.h"

#include <optional>
#include <vector>

class QPainter;
class QPen;

class LongPathOverlay {
public:
    static constexpr int Points = 721;


    void setStations(std::optional<globo::LatLon> qth, std::optional<globo::LatLon> dx);
    const std::vector<globo::LatLon>& points() const { return points_; }
    void paint(QPainter& painter, const GlobeProjector& projector) const;

private:
    std::vector<globo::LatLon> points_;
    std::vector<LatLonTrig> trig_;  // its points' sines and cosines, for view after view
};

// Its pen, for every map.
QPen longPathPen();
