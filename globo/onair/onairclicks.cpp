/*
 * Filters the globe's mouse events and passes them to OnAir as hover, click or double-click, with
 * a projector made from the globe for each. A press only records its position, which the release
 * needs to tell a click from a drag. The filter returns false except where OnAir::doubleClick()
 * takes the event.
 */
#include "onairclicks.h"

#include "messages.h"
#include "onair.h"
#include "placement.h"
#include "tsphaerix.h"

#include <QMouseEvent>

OnAirClicks::OnAirClicks(TSphaerix* globe, OnAir* onAir) : QObject(onAir), globe_(globe), onAir_(onAir)
{
    globe_->installEventFilter(this);
}

bool OnAirClicks::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != globe_)
        return false;
    try {
        const auto type = event->type();
        if (type == QEvent::Leave)
            onAir_->setHoveredSpot({});
        if (type == QEvent::MouseMove) {
            const auto* move = static_cast<QMouseEvent*>(event);
            if (move->buttons() == Qt::NoButton)
                onAir_->hover(GlobeProjector(*globe_), move->position());
            return false;
        }
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        const QPoint at = mouse->position().toPoint();
        if (type == QEvent::MouseButtonPress) {
            pressedAt_ = at;
            return false;
        }
        const GlobeProjector projector(*globe_);
        if (type == QEvent::MouseButtonDblClick)
            return onAir_->doubleClick(projector, at);
        // Both axes are added: a release 2 right and 1 down of the press gives 3, a click; 2 and 2
        // gives 4, a drag.
        if ((at - pressedAt_).manhattanLength() <= 3)
            onAir_->click(projector, at);
    } catch (const std::exception& e) {
        messages::unexpected(e);
    }
    return false;
}
