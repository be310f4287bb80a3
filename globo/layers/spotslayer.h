#pragma once
// The cluster's spots on the band chosen, and the path from the QTH to the spot
// pointed at (under the pointer, else in the spots list); a click makes a spot the DX,
// or a crowded square's badge that square.

#include "maplayer.h"
#include "onairoverlay.h"

class OnAir;

class SpotsLayer : public MapLayer {
    Q_OBJECT
public:
    explicit SpotsLayer(OnAir* onAir, QObject* parent = nullptr);
    void paint(QPainter& painter, const GlobeProjector& projector, const MapStations& stations) override;
    std::vector<MapPick> picksAt(const GlobeProjector& projector, QPointF pixel) const override;
    void hover(const GlobeProjector& projector, std::optional<QPointF> pixel) override;

private:
    OnAir* onAir_;
    OnAirOverlay drawing_;
};
