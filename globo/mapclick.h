#pragma once
// A click on a map: the left button pressed and released without a drag (within
// the platform's drag distance), so a drag that turns the globe is no click.
// The map's own handling of the press and release goes on unchanged.

#include "path.h"

#include <QObject>
#include <QPointF>
#include <functional>
#include <optional>

class QWidget;

class MapClick : public QObject {
    Q_OBJECT
public:
    // `locate` gives the position under a pixel of the map, none off the map.
    using Locate = std::function<std::optional<globo::LatLon>(QPointF)>;
    MapClick(QWidget* map, Locate locate);

signals:
    void clicked(globo::LatLon position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Locate locate_;
    std::optional<QPointF> pressedAt_;
};
