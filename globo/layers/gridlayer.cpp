/*
 * Wraps one GridOverlay as a map layer: the switches set its flags, and paint() keeps the labels
 * it placed for labelBoxes().
 */
#include "gridlayer.h"

// No title or key of its own: switches() offers two instead.
GridLayer::GridLayer(QObject* parent) : MapLayer({}, 0, parent) {}

void GridLayer::setGridShown(bool shown)
{
    grid_.showGrid = shown;
    emit changed();
}

void GridLayer::setGraticuleShown(bool shown)
{
    grid_.showGraticule = shown;
    emit changed();
}

std::vector<LayerSwitch> GridLayer::switches()
{
    return {
        {tr("Grade de locators"), Qt::Key_G, [this] { return gridShown(); }, [this](bool on) { setGridShown(on); }},
        {tr("Meridianos e paralelos"), Qt::Key_M, [this] { return graticuleShown(); }, [this](bool on) { setGraticuleShown(on); }},
    };
}

std::vector<QRectF> GridLayer::labelBoxes() const
{
    std::vector<QRectF> boxes;
    // Between switching the grid off and the next painting, labels_ still holds the old labels.
    if (gridShown())
        for (const PlacedLabel& label : labels_)
            boxes.push_back(label.box);
    return boxes;
}

void GridLayer::paint(QPainter& painter, const GlobeProjector& projector, const MapStations& stations)
{
    labels_ = grid_.paint(painter, projector, stations.qth, stations.dx);
}
