/*
 * Draws the stations heard through an OnAirOverlay and answers the pointer from the same overlay
 * and station list. paint() reads the boxes that the grid and spots layers stored when they were
 * painted, so those layers belong below this one in the stack. hover() remembers a call, not a
 * station, and describe() looks it up again each time.
 */
#include "heardlayer.h"

#include "gridlayer.h"
#include "needtext.h"
#include "station.h"
#include "onair.h"
#include "spotslayer.h"

HeardLayer::HeardLayer(OnAir* onAir, const GridLayer* grid, const SpotsLayer* spots, QObject* parent)
    : MapLayer(tr("Estações ouvidas"), 0, parent), onAir_(onAir), grid_(grid), spots_(spots)
{
    connect(onAir, &OnAir::changed, this, &MapLayer::changed);
}

void HeardLayer::paint(QPainter& painter, const GlobeProjector& projector, const MapStations&)
{
    drawing_.fadeSeconds = onAir_->fadeSeconds();
    std::vector<QRectF> clear = grid_ ? grid_->labelBoxes() : std::vector<QRectF>();
    // Hidden spots draw no names, so their last boxes must not take room from the callers.
    if (spots_ && spots_->shown())
        clear.insert(clear.end(), spots_->namesPlaced().begin(), spots_->namesPlaced().end());
    drawing_.keepNamesClearOf(std::move(clear));
    drawing_.paint(painter, projector, onAir_->heard(), onAir_->squares(), {}, onAir_->now());
}

std::vector<MapPick> HeardLayer::picksAt(const GlobeProjector& projector, QPointF pixel) const
{
    std::vector<MapPick> picks;
    for (const OnAirHit& hit : drawing_.hitsAt(projector, onAir_->heard(), {}, pixel)) {
        const QString call = QString::fromStdString(hit.call), grid = QString::fromStdString(hit.locator);
        // The actions capture copies of the strings, not the hit, because a pick can run later,
        // from a menu.
        MapPick pick{QStringLiteral("%1  %2").arg(call, grid), hit.distance, hit.onMarker,
                     [onAir = onAir_, grid] { onAir->chooseDx(grid); }, {}};
        // For a station not calling CQ doubleClick stays empty, and MapInput then runs the plain
        // click.
        if (hit.cq)
            pick.doubleClick = [onAir = onAir_, call, grid] {
                onAir->chooseDx(grid);
                onAir->answer(call);
            };
        picks.push_back(std::move(pick));
    }
    return picks;
}

std::optional<QPointF> HeardLayer::markerOf(const GlobeProjector& projector, const QString& call) const
{
    return drawing_.markerOf(projector, onAir_->heard(), {}, call.toStdString());
}

void HeardLayer::hover(const GlobeProjector& projector, std::optional<QPointF> pixel)
{
    // Cleared first, so that leaving the map or finding no marker forgets the former call.
    hovered_.clear();
    if (!pixel || onAir_->heard().Stations().empty())
        return;
    for (const OnAirHit& hit : drawing_.hitsAt(projector, onAir_->heard(), {}, *pixel))
        if (hit.onMarker) {
            hovered_ = QString::fromStdString(hit.call);
            return;
        }
}

// The position is not used: the answer is about the call hover() last stored.
QString HeardLayer::describe(globo::LatLon) const
{
    const onair::HeardStation* s = hovered_.isEmpty() ? nullptr : onAir_->heard().Find(hovered_.toStdString());
    // The station may have left the list since the pointer came to rest on it.
    if (!s)
        return {};
    const QString where =
        s->approximate ? tr("≈ %1 (país pelo prefixo)")
                             .arg(QString::fromStdString(globo::LocatorAt({static_cast<long double>(s->latitude), static_cast<long double>(s->longitude)}, 4)))
                       : QString::fromStdString(s->grid);
    QString text = QStringLiteral("%1 %2").arg(QString::fromStdString(s->call).left(16), where);
    // The need is asked for the four-character square, so a grid GG66ab is looked up as GG66.
    const QString why = needText(onAir_->squares().NeedOf({s->call, std::string_view(s->grid).substr(0, 4), s->band, logbook::ModeClass::Digital}));
    return why.isEmpty() ? text : text + QStringLiteral(" — ") + why;
}
