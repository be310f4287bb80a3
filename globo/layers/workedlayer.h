#pragma once
// The log's squares: needed, worked and confirmed on every map, and the square
// under the pointer in its readout, while a log is open.

#include "maplayer.h"
#include "workedoverlay.h"

class LogFollower;

class WorkedLayer : public MapLayer {
    Q_OBJECT
public:
    explicit WorkedLayer(const LogFollower* log, QObject* parent = nullptr);
    void paint(QPainter& painter, const GlobeProjector& projector, const MapStations& stations) override;
    void paintBeam(QPainter& painter, const sphaerix::AzimuthalView& view, const MapStations& stations) override;
    QString describe(globo::LatLon position) const override;

private:
    bool open() const;
    const LogFollower* log_;
    WorkedOverlay worked_;
};
