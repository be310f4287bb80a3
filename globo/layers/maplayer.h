#pragma once
// One drawing over the maps: it paints on the sphere and the flat map (through
// GlobeProjector) and on the beam-heading map (through its azimuthal view), adds
// words to the pointer's readout, and may claim a click, a double-click or the
// pointer's hover at a point. A LayerStack holds the layers in their order, paints
// them bottom up and offers input top down.

#include "path.h"

#include <QObject>
#include <QPointF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class GlobeProjector;
class QPainter;
namespace sphaerix {
struct AzimuthalView;
}

// The stations every layer may draw from.
struct MapStations {
    std::optional<globo::LatLon> qth, dx;
    bool operator==(const MapStations&) const = default;
};

// Something a layer has under a click: a marker at some distance from the pointer.
struct MapPick {
    QString label;           // as a menu lists it when several are within reach
    double distance = 0;     // pixels from the pointer to the marker's centre
    bool onMarker = false;   // the pointer is on the marker itself, not only near it
    std::function<void()> click;
    std::function<void()> doubleClick;  // none: a double-click does what a click does
};

// A check in the layers' menu and a key on the maps that turn something of a layer on and off.
struct LayerSwitch {
    QString title;
    int key = 0;  // none: 0
    std::function<bool()> isOn;
    std::function<void(bool)> turn;
};

class MapLayer : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
public:
    // `title` names the layer in the menu (empty: not listed); `key` toggles it on the maps (0: none).
    MapLayer(QString title, int key, QObject* parent = nullptr);

    QString title() const { return title_; }
    int key() const { return key_; }
    bool shown() const { return shown_; }
    void setShown(bool shown);

    // The layer's switches: by default its title and key turn the whole layer on and off.
    virtual std::vector<LayerSwitch> switches();

    virtual void paint(QPainter& painter, const GlobeProjector& projector, const MapStations& stations);
    virtual void paintBeam(QPainter& painter, const sphaerix::AzimuthalView& view, const MapStations& stations);
    // Words added to the pointer's readout at a position; empty for none.
    virtual QString describe(globo::LatLon position) const;
    // The markers within reach of a pixel of the sphere or flat map.
    virtual std::vector<MapPick> picksAt(const GlobeProjector& projector, QPointF pixel) const;
    // The pointer rests at a pixel (none: it left the map).
    virtual void hover(const GlobeProjector& projector, std::optional<QPointF> pixel);

signals:
    void shownChanged(bool shown);
    void changed();  // draw again

private:
    QString title_;
    int key_;
    bool shown_ = true;
};
