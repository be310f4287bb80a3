/*
 * Draws heard stations and cluster spots as markers, and finds them again under a point or by
 * call. Painting, hit-testing and looking up a marker all start from place(), which turns
 * positions into pixels and spreads markers that share a square. Painting then goes from bottom to
 * top: diamonds, badges, spot names, plain stations, callers' names, callers' discs. Each paint
 * empties the list of placed names, which the two name painters fill again.
 */
#include "onairoverlay.h"

#include "palette.h"
#include "placement.h"
#include "station.h"
#include "tagplacer.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <map>

namespace {
constexpr double kRadius = 4, kCqRadius = 6, kSpotRadius = 5;
constexpr double kRingStep = 2 * kCqRadius + 1;  // pixels between stations sharing a square: no marker covers another
// Wider than the largest disc or diamond (6 pixels), so a near miss still counts as a hit.
constexpr double kHitRadius = 8;
constexpr int kMaxLabel = 16;
// Spots named, the newest first: a name tag's place is sought among every marker, and
// a full list of spots named would cost a frame the time of many.
constexpr std::size_t kNamedSpots = 50;
const QColor& kSpot = palette::spot;

// Drawn as a CQ caller (larger, ringed, named) while a double-click can still answer it:
// once WSJT-X clears its window the station looks as any other heard one.
bool looksAnswerable(const onair::HeardStation& s) { return s.cq && s.answerable; }

// Where the names may go: the picture, and on the sphere its disc.
TagArea tagArea(const GlobeProjector& projector)
{
    TagArea area;
    area.picture = QRectF(0, 0, projector.width(), projector.height());
    if (!projector.flat()) {
        area.centre = QPointF(projector.view().halfWidth, projector.view().halfHeight);
        area.radius = projector.view().radius;
    }
    return area;
}

QRectF around(QPointF at, double reach) { return QRectF(at - QPointF(reach, reach), QSizeF(2 * reach, 2 * reach)); }

// The k-th station of a square: the centre, then rings of six around it.
QPointF ringOffset(int k)
{
    if (k == 0)
        return {};
    // Places 1 to 6 are ring 1, 7 to 12 ring 2, and so on. With k = 7 the ring is 2 and the angle
    // 0 + 1.0 radian, so the marker sits 26 pixels out. The half radian added for each ring turns
    // it against the one inside.
    const int ring = (k - 1) / 6 + 1;
    const double angle = (k - 1) % 6 * M_PI / 3 + ring * 0.5;
    return {ring * kRingStep * std::cos(angle), ring * kRingStep * std::sin(angle)};
}
} // namespace

QColor OnAirOverlay::colourOf(onair::SquareState state)
{
    // There is no default case, so a compiler can warn when a state is added and not handled here.
    switch (state) {
    case onair::SquareState::New: return palette::needed;
    case onair::SquareState::Worked: return palette::worked;
    case onair::SquareState::Confirmed: return palette::confirmed;
    case onair::SquareState::Heard: break;
    }
    return palette::heard;
}

onair::SquareState OnAirOverlay::stationState(const onair::SquareStates& squares, const onair::HeardStation& s)
{
    // Only the first four characters of the grid count as the square; an empty grid gives an empty
    // square. The views point into `s`, which lives through the call.
    return onair::StationState(squares, {s.call, std::string_view(s.grid).substr(0, 4), s.band, logbook::ModeClass::Digital});
}

onair::SquareState OnAirOverlay::spotState(const onair::SquareStates& squares, const onair::PlacedSpot& s)
{
    // A spot placed by its country alone passes an empty square, since its locator is too rough to
    // say which square the station is in.
    const std::string_view square = s.source == onair::PlaceSource::Country ? std::string_view() : std::string_view(s.locator).substr(0, 4);
    return onair::StationState(squares, {s.spot.call, square, s.band, logbook::ModeClass::Any});
}

OnAirOverlay::Placed OnAirOverlay::place(const GlobeProjector& projector, const onair::HeardStations& heard,
                                         const std::vector<const onair::PlacedSpot*>& spots) const
{
    // The markers keep bare pointers to the stations and spots handed in, so the result must not
    // outlive them.
    Placed out;
    // Counts the ring places taken under each key. Stations and spots share it: with one station
    // whose grid is the four-character square, the first spot there takes place 1, not the centre.
    std::map<std::string, int> perSquare;
    if (showStations) {
        for (const onair::HeardStation& s : heard.Stations()) {
            QPointF at;
            // A CQ without a square has no place until the caller's entity gives one.
            if ((s.grid.empty() && !s.approximate) || !projector.toPixel({s.latitude, s.longitude}, at))
                continue;
            // The "~" gives stations without a grid a count of their own, as their point need not
            // be the square's centre. Without it they would push real members of that square
            // outwards.
            const std::string ring = s.grid.empty() ? "~" + logbook::Square::At(s.latitude, s.longitude).Text() : s.grid;
            out.markers.push_back({at + ringOffset(perSquare[ring]++), &s, nullptr});
        }
    }
    if (showSpots) {
        struct Square {
            int spots = 0;
            QPointF centre;
        };
        std::map<std::string, Square> squares;
        // Nothing here sorts the spots, so the ones that get a marker are the first in the
        // caller's order; that list must come newest first.
        for (const onair::PlacedSpot* s : spots) {
            QPointF at;
            if (s->source == onair::PlaceSource::Unknown || !projector.toPixel({s->latitude, s->longitude}, at))
                continue;
            const std::string square = s->locator.substr(0, 4);
            Square& in = squares[square];
            // Spots past the limit are counted but get no marker. Seven spots in a square with no
            // station take places 0 to 3, and the badge then reads "+3" at place 4, measured from
            // the first spot's pixel.
            if (in.spots++ == 0)
                in.centre = at;
            if (in.spots <= kSpotsPerSquare)
                out.markers.push_back({at + ringOffset(perSquare[square]++), nullptr, s});
        }
        // Newest first: the spots drawn are the latest, the badge takes the next place of the ring.
        for (const auto& [square, in] : squares)
            if (in.spots > kSpotsPerSquare)
                out.badges.push_back({in.centre + ringOffset(perSquare[square]), in.spots - kSpotsPerSquare, square});
    }
    return out;
}

QRectF OnAirOverlay::badgeBox(const QPainter* painter, const Badge& badge)
{
    const QFontMetricsF metrics(painter ? painter->font() : QFont());
    const QSizeF size(metrics.horizontalAdvance(QStringLiteral("+%1").arg(badge.more)) + 4, metrics.height());
    // The box is centred on the badge's point, with the 4 extra pixels split as 2 on each side of
    // the text.
    return QRectF(badge.at - QPointF(size.width() / 2, size.height() / 2), size);
}

void OnAirOverlay::paint(QPainter& painter, const GlobeProjector& projector, const onair::HeardStations& heard,
                         const onair::SquareStates& squares, const std::vector<const onair::PlacedSpot*>& spots,
                         std::int64_t now) const
{
    const Placed placed = place(projector, heard, spots);
    const std::vector<Marker>& markers = placed.markers;
    namesPlaced_.clear();
    // A badge needs more than four spots in its square, four of which have markers, so no markers
    // means no badges either.
    if (markers.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    QFont font = painter.font();
    // A 10 point font becomes 8.5; a 7 point one would be 5.95 and is held at 6. A font sized in
    // pixels reports -1 and also ends at 6.
    font.setPointSizeF(std::max(6.0, font.pointSizeF() * 0.85));
    font.setBold(true);
    painter.setFont(font);
    // Spots under the stations, CQ callers last so they stay on top.
    for (const Marker& m : markers) {
        if (!m.spot)
            continue;
        QPainterPath diamond;
        diamond.moveTo(m.at + QPointF(0, -kSpotRadius));
        diamond.lineTo(m.at + QPointF(kSpotRadius, 0));
        diamond.lineTo(m.at + QPointF(0, kSpotRadius));
        diamond.lineTo(m.at + QPointF(-kSpotRadius, 0));
        diamond.closeSubpath();
        const onair::SquareState state = spotState(squares, *m.spot);
        painter.setPen(QPen(Qt::white, 1));
        // A spot with nothing special about its state keeps the spots' own colour, which sets it
        // apart from a station merely heard.
        painter.setBrush(state == onair::SquareState::Heard ? kSpot : colourOf(state));
        painter.drawPath(diamond);
    }
    for (const Badge& b : placed.badges) {
        const QRectF box = badgeBox(&painter, b);
        painter.setPen(QPen(Qt::white, 1));
        painter.setBrush(kSpot);
        painter.drawRoundedRect(box, 3, 3);
        painter.drawText(box, Qt::AlignCenter, QStringLiteral("+%1").arg(b.more));
    }
    paintSpotNames(painter, projector, placed);
    // Plain stations, then the CQ callers' names, then their discs, so no name hides a disc of theirs.
    std::vector<const Marker*> callers;
    for (const Marker& m : markers) {
        if (!m.station)
            continue;
        const onair::HeardStation& s = *m.station;
        const double opacity = onair::HeardStations::Opacity(s.heardAt, now, fadeSeconds);
        // Fully faded stations are dropped before the split, so they get neither a disc nor a
        // name.
        if (opacity <= 0)
            continue;
        if (looksAnswerable(s)) {
            callers.push_back(&m);
            continue;
        }
        // The offset keeps a fading station visible until it is dropped: an opacity of 0.5 is
        // drawn at 0.625, and one just above 0 at about 0.25. The dotted outline below marks an
        // approximate position.
        painter.setOpacity(0.25 + 0.75 * opacity);
        const QColor colour = colourOf(stationState(squares, s));
        painter.setPen(QPen(colour.darker(170), 1, s.approximate ? Qt::DotLine : Qt::SolidLine));
        painter.setBrush(colour);
        painter.drawEllipse(m.at, kRadius, kRadius);
    }
    paintNames(painter, projector, squares, callers, now);
    for (const Marker* m : callers) {
        const onair::HeardStation& s = *m->station;
        // paintNames leaves the painter at the opacity of its last name, so each disc sets its
        // own.
        painter.setOpacity(0.25 + 0.75 * onair::HeardStations::Opacity(s.heardAt, now, fadeSeconds));
        painter.setPen(QPen(Qt::white, 2, s.approximate ? Qt::DotLine : Qt::SolidLine));
        painter.setBrush(colourOf(stationState(squares, s)));
        painter.drawEllipse(m->at, kCqRadius, kCqRadius);
    }
    painter.restore();
}

// Each name on a halo that keeps it readable on land and sea alike, in its square's colour.
void OnAirOverlay::paintNames(QPainter& painter, const GlobeProjector& projector, const onair::SquareStates& squares,
                              const std::vector<const Marker*>& callers, std::int64_t now) const
{
    struct Name {
        const Marker* marker;
        QString text;
        QColor colour;
        bool needed;
    };
    std::vector<Name> names;
    // A copy, so this frame's discs do not pile up in the boxes kept for later paints.
    std::vector<QRectF> obstacles = clearOf_;
    const double reach = kCqRadius + 1;  // the disc and its ring
    for (const Marker* m : callers) {
        const onair::HeardStation& s = *m->station;
        const onair::SquareState state = stationState(squares, s);
        names.push_back({m, QString::fromStdString(s.call).left(kMaxLabel), colourOf(state).darker(160),
                         state == onair::SquareState::New});
        // Every caller's disc is entered before any name is placed, so a name early in the order
        // cannot cover the disc of a later caller.
        obstacles.push_back(around(m->at, reach));
    }
    // A caller in a new square heard at 100 comes before one in a worked square heard at 200;
    // among equals in need the later heard goes first, and ties keep their order.
    std::stable_sort(names.begin(), names.end(), [](const Name& a, const Name& b) {
        return a.needed != b.needed ? a.needed : a.marker->station->heardAt > b.marker->station->heardAt;
    });
    std::vector<TagRequest> tags;
    for (const Name& n : names)
        tags.push_back({n.marker->at, reach, QSizeF(names_.size(painter, n.text, painter.font(), n.colour))});
    // The result runs parallel to `tags` and so to `names`: box i belongs to name i, and an empty
    // box means that name is not drawn.
    const std::vector<std::optional<QRectF>> boxes = PlaceTags(tags, obstacles, tagArea(projector));
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!boxes[i])
            continue;
        namesPlaced_.push_back(*boxes[i]);
        const onair::HeardStation& s = *names[i].marker->station;
        painter.setOpacity(0.25 + 0.75 * onair::HeardStations::Opacity(s.heardAt, now, fadeSeconds));
        // Rounded to whole pixels, as the tag is a finished picture that would blur if placed
        // between them.
        names_.draw(painter, boxes[i]->topLeft().toPoint(), names[i].text, painter.font(), names[i].colour);
    }
}

// Each spot's call beside its diamond, newest first, where it covers no marker, badge or other name.
void OnAirOverlay::paintSpotNames(QPainter& painter, const GlobeProjector& projector, const Placed& placed) const
{
    const QColor colour = kSpot.darker(130);
    const double reach = kSpotRadius + 1;
    std::vector<QRectF> obstacles = clearOf_;
    // Stations are obstacles here too, though their discs are drawn later. Each counts with the
    // larger CQ reach of 7 pixels, even a plain one; a spot counts with 6.
    for (const Marker& m : placed.markers)
        obstacles.push_back(around(m.at, m.spot ? reach : kCqRadius + 1));
    for (const Badge& b : placed.badges)
        obstacles.push_back(badgeBox(&painter, b));
    std::vector<QString> names;
    std::vector<TagRequest> tags;
    for (const Marker& m : placed.markers) {
        // Markers keep the order of the spots given, so the limit names the first 50 of them.
        // Skipping before both pushes keeps `names` and `tags` at the same index.
        if (!m.spot || names.size() == kNamedSpots)
            continue;
        names.push_back(QString::fromStdString(m.spot->spot.call).left(kMaxLabel));
        tags.push_back({m.at, reach, QSizeF(names_.size(painter, names.back(), painter.font(), colour))});
    }
    const std::vector<std::optional<QRectF>> boxes = PlaceTags(tags, obstacles, tagArea(projector));
    for (std::size_t i = 0; i < names.size(); ++i)
        if (boxes[i]) {
            namesPlaced_.push_back(*boxes[i]);
            names_.draw(painter, boxes[i]->topLeft().toPoint(), names[i], painter.font(), colour);
        }
}

std::vector<OnAirHit> OnAirOverlay::hitsAt(const GlobeProjector& projector, const onair::HeardStations& heard,
                                           const std::vector<const onair::PlacedSpot*>& spots, QPointF point) const
{
    std::vector<OnAirHit> hits;
    const Placed placed = place(projector, heard, spots);
    for (const Badge& b : placed.badges) {
        const double d = std::hypot(b.at.x() - point.x(), b.at.y() - point.y());
        const bool onBadge = badgeBox(nullptr, b).contains(point);
        // The box is tested as well as the distance, because a wide badge can reach past 8 pixels
        // from its centre: a point 10 pixels to the side still hits if the box covers it.
        if (d <= kHitRadius || onBadge)
            hits.push_back({OnAirHit::Kind::More, {}, b.square, b.more, false, d, onBadge});
    }
    for (const Marker& m : placed.markers) {
        const double d = std::hypot(m.at.x() - point.x(), m.at.y() - point.y());
        if (d > kHitRadius)
            continue;
        if (m.station) {
            // The same choice of radius as in painting, so being on the marker matches the disc's
            // size.
            const double radius = looksAnswerable(*m.station) ? kCqRadius : kRadius;
            const onair::HeardStation& s = *m.station;
            // A station that sent no grid gets a locator worked out from its coordinates, so the
            // hit still has one to offer as the DX.
            const std::string locator = s.grid.empty() ? globo::LocatorAt({static_cast<long double>(s.latitude), static_cast<long double>(s.longitude)}, 6) : s.grid;
            hits.push_back({OnAirHit::Kind::Station, s.call, locator, 0, s.cq, d, d <= radius});
        } else {
            hits.push_back({OnAirHit::Kind::Spot, m.spot->spot.call, m.spot->locator, 0, false, d, d <= kSpotRadius});
        }
    }
    std::stable_sort(hits.begin(), hits.end(), [](const OnAirHit& a, const OnAirHit& b) {
        // The test for different kinds keeps the ordering strict: two stations at the same
        // distance must compare as equal, or the sort's behaviour is undefined. A badge and a spot
        // at the same distance stay as pushed, the badge first.
        return a.distance < b.distance || (a.distance == b.distance && a.kind == OnAirHit::Kind::Station && b.kind != a.kind);
    });
    return hits;
}

std::optional<QPointF> OnAirOverlay::markerOf(const GlobeProjector& projector, const onair::HeardStations& heard,
                                              const std::vector<const onair::PlacedSpot*>& spots, const std::string& call) const
{
    // Stations come before spots in the markers, so a call both heard and spotted gives the
    // station's place. A spot counted only on a badge has no marker and is not found.
    for (const Marker& m : place(projector, heard, spots).markers)
        if ((m.station && m.station->call == call) || (m.spot && m.spot->spot.call == call))
            return m.at;
    return std::nullopt;
}
