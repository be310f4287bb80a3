#pragma once
// Day and night over the sphere and the flat map (the beam-heading map shades its own).

#include "maplayer.h"
#include "nightoverlay.h"

class NightLayer : public MapLayer {
    Q_OBJECT
public:
    explicit NightLayer(QObject* parent = nullptr);
    void setSubsolar(globo::LatLon subsolar);
    void paint(QPainter& painter, const GlobeProjector& projector, const MapStations& stations) override;

private:
    NightOverlay night_;
};
