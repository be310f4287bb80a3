#pragma once
// The antenna's beam as a wedge from the QTH: the beam width (setting, 60° by
// default) around the heading the rotator reports, or, without a rotator,
// around the bearing to the DX; out to the antipode, so that on the sphere it
// is the lune the beam covers. Drawn on the sphere, the flat map and the
// beam-heading map, and again as the rotator turns. The cluster's spots and the
// stations heard that lie inside the beam are ringed, stronger than the rest.

#include "maplayer.h"

class OnAir;

class BeamWedgeLayer : public MapLayer {
    Q_OBJECT
public:
    explicit BeamWedgeLayer(const OnAir* onAir, QObject* parent = nullptr);

    // Degrees; none while the rotator's heading is unknown (the DX's bearing then).
    void setHeading(std::optional<double> heading);
    void setWidth(int degrees);
    int width() const { return width_; }
    // The beam's centre for these stations: the rotator's heading, else the DX's bearing, else none.
    std::optional<double> centre(const MapStations& stations) const;
    // Whether a point lies in the beam from the QTH (within half the width of its centre).
    static bool inBeam(globo::LatLon qth, double centre, int width, globo::LatLon point);

    void paint(QPainter& painter, const GlobeProjector& projector, const MapStations& stations) override;
    void paintBeam(QPainter& painter, const sphaerix::AzimuthalView& view, const MapStations& stations) override;

private:
    const OnAir* onAir_;
    std::optional<double> heading_;
    int width_;
};
