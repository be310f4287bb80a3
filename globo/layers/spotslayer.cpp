/*
 * Shows the cluster's spots by giving the shared overlay drawing an empty station list and the
 * spots that OnAir shows, for painting and hit-testing alike. The hovered spot is kept in OnAir,
 * not here: hover() sets it and describe() reads it back for the readout. OnAir's change signals
 * are passed on as this layer's own, which asks for a redraw.
 */
#include "spotslayer.h"

#include "gridlayer.h"
#include "needtext.h"
#include "onair.h"
#include "palette.h"
#include "pathlayer.h"
#include "pathoverlay.h"

#include <QPen>
#include <algorithm>

namespace {
const onair::HeardStations kNoStations;
} // namespace

// `onAir` is used without a check and must not be null; `grid` may be null, which leaves the names
// no labels to avoid.
SpotsLayer::SpotsLayer(OnAir* onAir, const GridLayer* grid, QObject* parent)
    : MapLayer(tr("Spots do cluster"), 0, parent), onAir_(onAir), grid_(grid)
{
    connect(onAir, &OnAir::changed, this, &MapLayer::changed);
    connect(onAir, &OnAir::pathSpotChanged, this, &MapLayer::changed);
}

void SpotsLayer::paint(QPainter& painter, const GlobeProjector& projector, const MapStations& stations)
{
    // The path goes first, so that the markers and names lie over it.
    if (const onair::PlacedSpot* spot = stations.qth ? onAir_->pathSpotPlace() : nullptr)
        paintPath(painter, projector,
                  globo::GreatCirclePath(*stations.qth, {spot->latitude, spot->longitude}, PathLayer::Points),
                  QPen(palette::spot, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Must come before the drawing's paint, which takes these boxes as the obstacles for its
    // names.
    drawing_.keepNamesClearOf(grid_ ? grid_->labelBoxes() : std::vector<QRectF>());
    drawing_.paint(painter, projector, kNoStations, onAir_->squares(), onAir_->shownSpots(), onAir_->now());
}

std::vector<MapPick> SpotsLayer::picksAt(const GlobeProjector& projector, QPointF pixel) const
{
    std::vector<MapPick> picks;
    for (const OnAirHit& hit : drawing_.hitsAt(projector, kNoStations, onAir_->shownSpots(), pixel)) {
        // Without a locator a click would have nothing to make the DX.
        if (hit.locator.empty())
            continue;
        const QString locator = QString::fromStdString(hit.locator);
        const QString what = hit.kind == OnAirHit::Kind::More ? QStringLiteral("+%1").arg(hit.more) : QString::fromStdString(hit.call);
        const QString call = QString::fromStdString(hit.call);
        // The lambdas copy the OnAir pointer and the text, not `this`, so a pick depends on OnAir
        // alone. Badges keep this first action; a spot replaces it with its own.
        std::function<void()> click = [onAir = onAir_, locator] { onAir->chooseDx(locator); };
        if (hit.kind == OnAirHit::Kind::Spot)
            click = [onAir = onAir_, call] { onAir->chooseSpot(call); };
        picks.push_back({QStringLiteral("%1  %2").arg(what, locator), hit.distance, hit.onMarker, click, {}});
    }
    return picks;
}

void SpotsLayer::hover(const GlobeProjector& projector, std::optional<QPointF> pixel)
{
    if (!pixel) {
        onAir_->setHoveredSpot({});
        return;
    }
    // With no spots and no path spot there is nothing to find or clear, so the placement is
    // spared.
    if (onAir_->spots().All().empty() && onAir_->pathSpot().isEmpty())
        return;
    const std::vector<OnAirHit> hits = drawing_.hitsAt(projector, kNoStations, onAir_->shownSpots(), *pixel);
    // Hits come nearest first, so this is the nearest spot; badges are passed over. A miss clears
    // the hovered spot.
    const auto spot = std::find_if(hits.begin(), hits.end(), [](const OnAirHit& h) { return h.kind == OnAirHit::Kind::Spot; });
    onAir_->setHoveredSpot(spot == hits.end() ? QString() : QString::fromStdString(spot->call));
}

// The map's input has offered the layers the pointer before the readout asks for its words.
QString SpotsLayer::describe(globo::LatLon) const
{
    const QString call = onAir_->hoveredSpot();
    if (call.isEmpty())
        return {};
    const std::string wanted = call.toStdString();
    // The first shown spot with the call gives the words; if the call has left the list, there are
    // none.
    for (const onair::PlacedSpot* s : onAir_->shownSpots())
        if (s->spot.call == wanted) {
            QString text = tr("spot %1 em %2 kHz").arg(call, QString::number(s->spot.frequencyKHz, 'f', 1));
            if (s->source == onair::PlaceSource::Country)
                text += QStringLiteral(" (") + tr("país pelo prefixo") + QLatin1Char(')');
            // The same rule as the marker's colour: a place known only by country gives no square.
            const std::string_view square = s->source == onair::PlaceSource::Country ? std::string_view() : std::string_view(s->locator).substr(0, 4);
            const QString why = needText(onAir_->squares().NeedOf({s->spot.call, square, s->band, logbook::ModeClass::Any}));
            return why.isEmpty() ? text : text + QStringLiteral(" — ") + why;
        }
    return {};
}
