#pragma once
// The Maidenhead grid with its labels and the graticule: one drawing, since the
// graticule leaves out its lines under the field lines, with a switch for each.

#include "gridoverlay.h"
#include "maplayer.h"

class GridLayer : public MapLayer {
    Q_OBJECT
public:
    explicit GridLayer(QObject* parent = nullptr);

    bool gridShown() const { return grid_.showGrid; }
    bool graticuleShown() const { return grid_.showGraticule; }
    void setGridShown(bool shown);
    void setGraticuleShown(bool shown);
    // The labels placed in the last picture.
    const std::vector<PlacedLabel>& labels() const { return labels_; }
    // Their boxes while the grid shows, for the names drawn over the grid to keep clear of.
    std::vector<QRectF> labelBoxes() const;

    std::vector<LayerSwitch> switches() override;
    void paint(QPainter& painter, const GlobeProjector& projector, const MapStations& stations) override;

private:
    GridOverlay grid_;
    std::vector<PlacedLabel> labels_;
};
