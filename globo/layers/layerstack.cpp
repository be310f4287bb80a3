/*
 * Passes painting and pointer events on to the shown layers, handing each painting the stations
 * held here. The order of the add() calls fixes everything else: painting runs from the first
 * layer to the last, while words and picks are sought from the last back. Changes in a layer or in
 * the stations come out as one changed() signal.
 */
#include "layerstack.h"

#include <QPainter>
#include <algorithm>

void LayerStack::add(MapLayer* layer)
{
    // The raw pointer stays in the list even if the layer is destroyed, so a layer must outlive
    // the stack's use of it.
    layers_.push_back(layer);
    connect(layer, &MapLayer::changed, this, &LayerStack::changed);
}

void LayerStack::setStations(const MapStations& stations)
{
    stations_ = stations;
    emit changed();
}

void LayerStack::paint(QPainter& painter, const GlobeProjector& projector) const
{
    for (MapLayer* layer : layers_)
        if (layer->shown()) {
            // Keeps one layer's pen, brush and hints from reaching the next.
            painter.save();
            layer->paint(painter, projector, stations_);
            painter.restore();
        }
}

void LayerStack::paintBeam(QPainter& painter, const sphaerix::AzimuthalView& view) const
{
    for (MapLayer* layer : layers_)
        if (layer->shown()) {
            painter.save();
            layer->paintBeam(painter, view, stations_);
            painter.restore();
        }
}

QString LayerStack::describe(globo::LatLon position) const
{
    QStringList words;
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer)
        if ((*layer)->shown())
            if (QString w = (*layer)->describe(position); !w.isEmpty())
                words << w;
    return words.join(QStringLiteral("   "));
}

std::vector<MapPick> LayerStack::picksAt(const GlobeProjector& projector, QPointF pixel) const
{
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
        if (!(*layer)->shown())
            continue;
        std::vector<MapPick> picks = (*layer)->picksAt(projector, pixel);
        // A layer with nothing here lets the click through; the first with picks hides those
        // below, even nearer ones.
        if (picks.empty())
            continue;
        // Stable, so that picks at equal distance keep their layer's order.
        std::stable_sort(picks.begin(), picks.end(), [](const MapPick& a, const MapPick& b) { return a.distance < b.distance; });
        return picks;
    }
    return {};
}

void LayerStack::hover(const GlobeProjector& projector, std::optional<QPointF> pixel) const
{
    for (MapLayer* layer : layers_)
        if (layer->shown())
            layer->hover(projector, pixel);
}

std::optional<std::size_t> ChosenPick(const std::vector<MapPick>& picks)
{
    // Being on a marker beats being nearer: with a near miss at index 0 and a marker hit at index
    // 1, the answer is 1.
    for (std::size_t i = 0; i < picks.size(); ++i)
        if (picks[i].onMarker)
            return i;
    if (picks.size() == 1)
        return 0;
    return std::nullopt;
}
