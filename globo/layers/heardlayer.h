#pragma once
// The stations heard through WSJT-X: a click makes one the DX, a double-click on a
// CQ caller also answers it. The callers' names keep clear of the grid's labels and
// of the spots' names.

#include "maplayer.h"
#include "onairoverlay.h"

class GridLayer;
class OnAir;
class SpotsLayer;

class HeardLayer : public MapLayer {
    Q_OBJECT
public:
    HeardLayer(OnAir* onAir, const GridLayer* grid, const SpotsLayer* spots, QObject* parent = nullptr);
    void paint(QPainter& painter, const GlobeProjector& projector, const MapStations& stations) override;
    std::vector<MapPick> picksAt(const GlobeProjector& projector, QPointF pixel) const override;
    void hover(const GlobeProjector& projector, std::optional<QPointF> pixel) override;
    // The station under the pointer: its call, square and why the log needs it.
    QString describe(globo::LatLon position) const override;
    // Where a heard station's marker is drawn; none when it is not.
    std::optional<QPointF> markerOf(const GlobeProjector& projector, const QString& call) const;

private:
    OnAir* onAir_;
    const GridLayer* grid_;
    const SpotsLayer* spots_;
    OnAirOverlay drawing_;
    QString hovered_;  // the call under the pointer
};
