/*
 * Watches the map widget's events and turns them into clicks, double-clicks and hovering for the
 * layer stack. The projection is asked for at each use, since the map may have turned in between.
 * A click runs one pick, opens a menu of several or, with no pick, reports the position; a
 * double-click never opens a menu.
 */
#include "mapinput.h"

#include "layerstack.h"
#include "messages.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

MapInput::MapInput(QWidget* map, LayerStack* layers, Projector projector, Locate locate)
    : QObject(map), map_(map), layers_(layers), projector_(std::move(projector)), locate_(std::move(locate))
{
    // The map is also this object's parent, so the filter lives no longer than the widget.
    map->installEventFilter(this);
}

bool MapInput::eventFilter(QObject* watched, QEvent* event)
{
    try {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* e = static_cast<QMouseEvent*>(event);
            // Pressing another button forgets the left press, so its release makes no click.
            pressedAt_ = e->button() == Qt::LeftButton ? std::optional(e->position()) : std::nullopt;
            break;
        }
        case QEvent::MouseButtonRelease: {
            const auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() != Qt::LeftButton || !pressedAt_)
                break;
            const QPointF moved = e->position() - *pressedAt_;
            // Qt sends a double-click event in place of the second press, so the release after it
            // finds no press and makes no further click. The first click of the pair has already
            // run by then.
            pressedAt_.reset();
            // With a drag distance of 10, a move of 4 and 5 pixels is a click, one of 6 and 5 a
            // drag.
            if (moved.manhattanLength() < QApplication::startDragDistance())
                click(e->position());
            break;
        }
        case QEvent::MouseButtonDblClick: {
            const auto* e = static_cast<QMouseEvent*>(event);
            if (e->button() == Qt::LeftButton)
                doubleClick(e->position());
            break;
        }
        case QEvent::MouseMove: {
            const auto* e = static_cast<QMouseEvent*>(event);
            // Moves with a button down are drags and leave the hover as it was. Moves without one
            // arrive only if the widget has mouse tracking on.
            if (e->buttons() == Qt::NoButton)
                if (const std::optional<GlobeProjector> projector = projector_())
                    layers_->hover(*projector, e->position());
            break;
        }
        case QEvent::Leave:
            if (const std::optional<GlobeProjector> projector = projector_())
                layers_->hover(*projector, std::nullopt);
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        // An exception must not escape into Qt's event loop; the event still goes on to the map.
        messages::unexpected(e);
    }
    return QObject::eventFilter(watched, event);
}

void MapInput::click(QPointF at)
{
    const std::optional<GlobeProjector> projector = projector_();
    const std::vector<MapPick> picks = projector ? layers_->picksAt(*projector, at) : std::vector<MapPick>{};
    if (picks.empty()) {
        if (const std::optional<globo::LatLon> position = locate_(at))
            emit pointClicked(*position);
        return;
    }
    if (const std::optional<std::size_t> chosen = ChosenPick(picks)) {
        picks[*chosen].click();
        return;
    }
    // Deleting a menu still open runs its destroyed handler at once, which clears menu_.
    delete menu_;
    menu_ = new QMenu(map_);
    menu_->setObjectName(QStringLiteral("pickMenu"));
    menu_->setAttribute(Qt::WA_DeleteOnClose);
    for (const MapPick& pick : picks)
        connect(menu_->addAction(pick.label), &QAction::triggered, this, pick.click);
    connect(menu_, &QObject::destroyed, this, [this, menu = menu_] {
        // The comparison keeps the end of an old menu from clearing the pointer to a newer one.
        if (menu_ == menu)
            menu_ = nullptr;
    });
    // popup() returns at once; the choice comes later through the triggered signal.
    menu_->popup(map_->mapToGlobal(at.toPoint()));
}

void MapInput::doubleClick(QPointF at)
{
    const std::optional<GlobeProjector> projector = projector_();
    if (!projector)
        return;
    const std::vector<MapPick> picks = layers_->picksAt(*projector, at);
    if (picks.empty())
        return;
    // Where a click would have to ask, the double-click takes the nearest pick, the first in the
    // list.
    const MapPick& pick = picks[ChosenPick(picks).value_or(0)];
    (pick.doubleClick ? pick.doubleClick : pick.click)();
}
