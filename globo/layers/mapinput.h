#pragma once
// The pointer on one map widget, for its layer stack: a click (press and release
// in one place, so a drag still turns the globe) goes to the topmost layer with a
// marker there; when several markers are only near, a small menu lists them to
// pick one; when no layer claims the click, pointClicked gives the position under
// it. A double-click goes to the nearest marker; the pointer resting on the map
// goes to every layer. The map's own handling of each event goes on unchanged.

#include "path.h"
#include "placement.h"

#include <QObject>
#include <QPointF>
#include <functional>
#include <optional>

class LayerStack;
class QMenu;
class QWidget;

class MapInput : public QObject {
    Q_OBJECT
public:
    // The projection of the map as it stands (none where layers take no clicks, as on the
    // beam-heading map), and the position under a pixel (none off the map).
    using Projector = std::function<std::optional<GlobeProjector>()>;
    using Locate = std::function<std::optional<globo::LatLon>(QPointF)>;
    MapInput(QWidget* map, LayerStack* layers, Projector projector, Locate locate);

    // The menu of markers near the last click, while it is open.
    QMenu* pickMenu() const { return menu_; }

signals:
    void pointClicked(globo::LatLon position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void click(QPointF at);
    void doubleClick(QPointF at);

    QWidget* map_;
    LayerStack* layers_;
    Projector projector_;
    Locate locate_;
    std::optional<QPointF> pressedAt_;
    QMenu* menu_ = nullptr;
};
