#pragma once
// The QTH and the DX and the short path between them, on the sphere and the flat map.

#include "maplayer.h"

#include <vector>

class TSphaerix;

class PathLayer : public MapLayer {
    Q_OBJECT
public:
    static constexpr int Points = 361;

    explicit PathLayer(const TSphaerix& globe, QObject* parent = nullptr);
    void paint(QPainter& painter, const GlobeProjector& projector, const MapStations& stations) override;

private:
    const TSphaerix& globe_;  // the markers sit on its own rounded pixels
    std::vector<globo::LatLon> path_;
    MapStations madeFor_;
};
