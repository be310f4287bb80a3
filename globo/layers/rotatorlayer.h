#pragma once
// The heading the rotator reports, as a dashed bearing line from the QTH.

#include "maplayer.h"

class TSphaerix;

class RotatorLayer : public MapLayer {
    Q_OBJECT
public:
    explicit RotatorLayer(const TSphaerix& globe, QObject* parent = nullptr);
    // Degrees 0..359; none while the rotator's position is unknown.
    void setHeading(std::optional<int> heading);
    std::optional<int> heading() const { return heading_; }
    void paint(QPainter& painter, const GlobeProjector& projector, const MapStations& stations) override;

private:
    const TSphaerix& globe_;
    std::optional<int> heading_;
};
