#include "mapclick.h"

#include "messages.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

MapClick::MapClick(QWidget* map, Locate locate) : QObject(map), locate_(std::move(locate))
{
    map->installEventFilter(this);
}

bool MapClick::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* e = static_cast<QMouseEvent*>(event);
        pressedAt_ = e->button() == Qt::LeftButton ? std::optional(e->position()) : std::nullopt;
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton || !pressedAt_)
            break;
        const QPointF moved = e->position() - *pressedAt_;
        pressedAt_.reset();
        if (moved.manhattanLength() >= QApplication::startDragDistance())
            break;
        try {
            if (const std::optional<globo::LatLon> at = locate_(e->position()))
                emit clicked(*at);
        } catch (const std::exception& e) {
            messages::unexpected(e);
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
