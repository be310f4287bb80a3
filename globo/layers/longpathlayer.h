#pragma once
// The long path from the QTH round to the DX, on every map.

#include "longpathoverlay.h"
#include "maplayer.h"

class LongPathLayer : public MapLayer {
    Q_OBJECT
public:
    explicit LongPathLayer(QObject* parent = nullptr);
    void paint(QPainter& painter, const GlobeProjector& projector, const MapStations& stations) override;

private:
    LongPathOverlay path_;
    MapStations madeFor_;
};
