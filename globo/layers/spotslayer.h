#pragma once
// The cluster's spots on the band chosen, and the path from the QTH to the spot
// pointed at (under the pointer, else in the spots list); a click makes a spot the DX
// (and offers it to the rig), or a crowded square's badge that square. The spot under the pointer is named in
// the pointer's readout; the spots drawn are named where there is room, clear of
// the grid's labels.

#include "maplayer.h"
#include "onairoverlay.h"

class GridLayer;
class OnAir;

class SpotsLayer : public MapLayer {
    Q_OBJECT
public:
    SpotsLayer(OnAir* onAir, const GridLayer* grid, QObject* parent = nullptr);
    void paint(QPainter& painter, const GlobeProjector& projector, const MapStations& stations) override;
    std::vector<MapPick> picksAt(const GlobeProjector& projector, QPointF pixel) const override;
    void hover(const GlobeProjector& projector, std::optional<QPointF> pixel) override;
    QString describe(globo::LatLon position) const override;
    // The boxes of the names drawn in the last picture.
    const std::vector<QRectF>& namesPlaced() const { return drawing_.namesPlaced(); }

private:
    OnAir* onAir_;
    const GridLayer* grid_;
    OnAirOverlay drawing_;
};
