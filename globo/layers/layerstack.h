#pragma once
// The map's layers in their order, bottom first: painted in that order, offered
// the pointer from the top down. The first layer with something under a click
// claims it; only when none does is the click a point of the map.

#include "maplayer.h"

#include <QObject>
#include <vector>

class LayerStack : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Adds a layer above those added before; the stack does not own it.
    void add(MapLayer* layer);
    const std::vector<MapLayer*>& layers() const { return layers_; }

    void setStations(const MapStations& stations);
    const MapStations& stations() const { return stations_; }

    void paint(QPainter& painter, const GlobeProjector& projector) const;
    void paintBeam(QPainter& painter, const sphaerix::AzimuthalView& view) const;
    // The shown layers' words for a position, top layer first, joined.
    QString describe(globo::LatLon position) const;
    // What the topmost shown layer with anything within reach has there, nearest first.
    std::vector<MapPick> picksAt(const GlobeProjector& projector, QPointF pixel) const;
    void hover(const GlobeProjector& projector, std::optional<QPointF> pixel) const;

signals:
    void changed();  // a layer's drawing or the stations changed

private:
    std::vector<MapLayer*> layers_;
    MapStations stations_;
};

// Which of a click's picks (nearest first) the click takes: the nearest marker the
// pointer is on, else the only one within reach; none when several are only
// within reach and the user must choose.
std::optional<std::size_t> ChosenPick(const std::vector<MapPick>& picks);
