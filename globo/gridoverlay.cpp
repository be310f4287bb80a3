#include "gridoverlay.h"

#include "gridlines.h"
#include "palette.h"
#include "placement.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

namespace {
constexpr double kFieldWidth = 20, kFieldHeight = 10;  // degrees

// Degrees between the points of a line, from the few spacings whose lines are kept:
// close enough that the chords keep within a quarter pixel of the curves.
double sampleFor(const GlobeProjector& projector)
{
    const double fits = projector.chordDegrees();
    double sample = 0.25;
    for (double s : {0.5, 1.0, 2.0, 3.0, 5.0, 10.0, 90.0})
        if (s <= fits)
            sample = s;
    return sample;
}

// Without the lines under the field lines when those are drawn.
const std::vector<globo::Polyline>& gridLines(double lonStep, double latStep, double sample, bool underFields = false)
{
    static std::map<std::tuple<double, double, double, bool>, std::vector<globo::Polyline>> made;
    auto [at, fresh] = made.try_emplace({lonStep, latStep, sample, underFields});
    if (fresh)
        at->second = underFields ? globo::GridLines(lonStep, latStep, sample, kFieldWidth, kFieldHeight)
                                 : globo::GridLines(lonStep, latStep, sample);
    return at->second;
}

// Every run of every line in one path, so that a single stroke draws them all.
QPainterPath projected(const GlobeProjector& projector, const std::vector<globo::Polyline>& lines)
{
    QPainterPath path;
    for (const globo::Polyline& line : lines)
        for (const QPolygonF& run : projector.polylines(line, std::numeric_limits<double>::infinity()))
            path.addPolygon(run);
    return path;
}

// One pixel wide whatever the painter's scale: Qt draws such pens along the line
// without building an outline of every segment.
QPen hairline(const QColor& colour)
{
    QPen pen(colour, 1);
    pen.setCosmetic(true);
    return pen;
}

bool sameView(const sphaerix::View& a, const sphaerix::View& b)
{
    return a.flat == b.flat && a.radius == b.radius && a.angleX == b.angleX && a.angleY == b.angleY
           && a.angleZ == b.angleZ && a.width == b.width && a.height == b.height;
}

bool sameStation(std::optional<globo::LatLon> a, std::optional<globo::LatLon> b)
{
    return a.has_value() == b.has_value() && (!a || (a->lat == b->lat && a->lon == b->lon));
}

// Length on the picture of the span from a to b; 0 when an end is out of sight.
double spanPixels(const GlobeProjector& projector, globo::LatLon a, globo::LatLon b)
{
    QPointF pa, pb;
    if (!projector.toPixel(a, pa) || !projector.toPixel(b, pb))
        return 0;
    return std::hypot(pa.x() - pb.x(), pa.y() - pb.y());
}

constexpr double Halo = 3;  // pixels of halo beside a label's text

// Where labels go. A label sits on a small halo so lines and coasts do not cross it,
// wholly inside the picture (and on the disc of the sphere), clear of the station
// markers and of the labels placed before it.
class LabelPlacer {
public:
    LabelPlacer(const GlobeProjector& projector, std::vector<QRectF> markers)
        : projector_(projector), picture_(0, 0, projector.width() - 1, projector.height() - 1),
          markers_(std::move(markers))
    {
    }

    // Labels of cells halfWidth x halfHeight degrees around their centres, where the cell
    // shows at least minPixels wide and leaves room for the text. A cell partly in view
    // has its label in the part that shows; one under a marker has it beside the marker.
    std::vector<PlacedLabel> place(const std::vector<globo::GridLabel>& labels, const QFont& font, double halfWidth,
                                   double halfHeight, double minPixels)
    {
        std::vector<PlacedLabel> placedNow;
        const QFontMetricsF metrics(font);
        // No cell shows larger than at the centre of the view: one farther than that off the picture is out of it.
        const double reach = projector_.pixelsPerDegree() * 2 * std::max(halfWidth, halfHeight);
        for (const globo::GridLabel& label : labels) {
            QPointF at;
            if (!projector_.toPixel(label.centre, at) || !picture_.adjusted(-reach, -reach, reach, reach).contains(at))
                continue;
            const QString text = QString::fromStdString(label.text);
            const globo::LatLon c = label.centre;
            const double across = spanPixels(projector_, {c.lat, c.lon - halfWidth}, {c.lat, c.lon + halfWidth});
            if (across < std::max(minPixels, metrics.horizontalAdvance(text) + 4))
                continue;
            if (spanPixels(projector_, {c.lat - halfHeight, c.lon}, {c.lat + halfHeight, c.lon}) < metrics.height() + 2)
                continue;
            QRectF box = metrics.boundingRect(text).adjusted(-Halo, 0, Halo, 0);
            box.moveCenter(at);
            const Cell cell{c, halfWidth, halfHeight};
            if (!picture_.contains(at)) {
                // The part of the cell in view, from its corners and the middles of its sides.
                const QRectF shown = cellRect(cell) & picture_;
                if (shown.width() < box.width() + 4 || shown.height() < box.height() + 2)
                    continue;
                box.moveCenter(shown.center());
            }
            box = insidePicture(QRectF(std::round(box.left()), std::round(box.top()), std::ceil(box.width()),
                                       std::ceil(box.height())));  // whole pixels: crisp edges
            if (!fits(box, cell) && !besideMarker(box, cell))
                continue;
            placed_.push_back({text, box});
            placedNow.push_back({text, box});
        }
        return placedNow;
    }

private:

    struct Cell {
        globo::LatLon centre;
        double halfWidth, halfHeight;
        bool holds(QPointF pixel, const GlobeProjector& projector) const
        {
            const std::optional<globo::LatLon> p = projector.fromPixel(pixel);
            return p && std::abs(p->lat - centre.lat) <= halfHeight && std::abs(p->lon - centre.lon) <= halfWidth;
        }
    };

    QRectF cellRect(const Cell& cell) const
    {
        double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
        for (double dy : {-1.0, 0.0, 1.0})
            for (double dx : {-1.0, 0.0, 1.0}) {
                QPointF p;
                if (!projector_.toPixel({cell.centre.lat + dy * cell.halfHeight, cell.centre.lon + dx * cell.halfWidth}, p))
                    continue;
                left = std::min(left, p.x()), right = std::max(right, p.x());
                top = std::min(top, p.y()), bottom = std::max(bottom, p.y());
            }
        return left <= right ? QRectF(QPointF(left, top), QPointF(right, bottom)) : QRectF();
    }

    QRectF insidePicture(QRectF box) const
    {
        box.moveLeft(std::clamp(box.left(), picture_.left(), picture_.right() - box.width()));
        box.moveTop(std::clamp(box.top(), picture_.top(), picture_.bottom() - box.height()));
        return box;
    }

    // Inside the picture and on the map, within its cell, over no marker and no other label.
    bool fits(const QRectF& box, const Cell& cell) const
    {
        if (!picture_.contains(box) || !cell.holds(box.center(), projector_))
            return false;
        for (QPointF corner : {box.topLeft(), box.topRight(), box.bottomLeft(), box.bottomRight()})
            if (!projector_.fromPixel(corner))
                return false;
        const auto overlaps = [&](const QRectF& other) { return other.intersects(box); };
        return std::none_of(markers_.begin(), markers_.end(), overlaps)
               && std::none_of(placed_.begin(), placed_.end(), [&](const PlacedLabel& l) { return overlaps(l.box); });
    }

    // A label the marker of a station would cover goes beside it: right, left, above or below.
    bool besideMarker(QRectF& box, const Cell& cell) const
    {
        for (const QRectF& marker : markers_) {
            if (!marker.intersects(box))
                continue;
            const double gap = 2;
            const QPointF centres[] = {
                {marker.right() + gap + box.width() / 2, marker.center().y()},
                {marker.left() - gap - box.width() / 2, marker.center().y()},
                {marker.center().x(), marker.top() - gap - box.height() / 2},
                {marker.center().x(), marker.bottom() + gap + box.height() / 2},
            };
            for (QPointF centre : centres) {
                QRectF moved = box;
                moved.moveCenter(centre);
                if (fits(moved, cell)) {
                    box = moved;
                    return true;
                }
            }
            return false;
        }
        return false;
    }

    const GlobeProjector& projector_;
    const QRectF picture_;
    const std::vector<QRectF> markers_;
    std::vector<PlacedLabel> placed_;
};
// Each label on its halo, so that lines and coasts do not cross it.
void drawLabels(QPainter& painter, const QFont& font, const std::vector<PlacedLabel>& labels)
{
    painter.setFont(font);
    for (const PlacedLabel& label : labels) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette::labelHalo);
        painter.drawRoundedRect(label.box, 3, 3);
        painter.setPen(palette::label);
        painter.drawText(label.box, Qt::AlignCenter, label.text);
    }
}

QFont labelFont(QFont font, bool field)
{
    font.setPixelSize(field ? 12 : 10);
    font.setBold(field);
    return font;
}
} // namespace

void GridOverlay::project(const GlobeProjector& projector, std::optional<globo::LatLon> qth,
                          std::optional<globo::LatLon> dx, const QFont& font)
{
    if (sameView(lines_.view, projector.view()) && lines_.graticule == showGraticule && lines_.grid == showGrid
        && sameStation(lines_.qth, qth) && sameStation(lines_.dx, dx))
        return;
    lines_ = Lines();
    lines_.view = projector.view();
    lines_.graticule = showGraticule;
    lines_.grid = showGrid;
    lines_.qth = qth;
    lines_.dx = dx;
    lines_.fieldFont = labelFont(font, true);
    lines_.squareFont = labelFont(font, false);
    const double perDegree = projector.pixelsPerDegree();
    const double sample = sampleFor(projector);
    if (showGraticule) {
        const double step = globo::GraticuleStep(perDegree);
        lines_.graticulePath = projected(projector, gridLines(step, step, sample, showGrid));
    }
    if (showGrid) {
        if (2 * perDegree >= SquareLinesFrom)
            lines_.squarePath = projected(projector, gridLines(2, 1, sample, true));
        lines_.fieldPath = projected(projector, gridLines(kFieldWidth, kFieldHeight, sample));
        if (qth)
            lines_.qthPath = projected(projector, {globo::SquareOutline(*qth, 0.25)});
        std::vector<QRectF> markers;
        for (const std::optional<globo::LatLon>& station : {qth, dx}) {
            QPointF at;
            if (station && projector.toPixel(*station, at))
                markers.push_back(QRectF(at - QPointF(MarkerClearance, MarkerClearance),
                                         QSizeF(2 * MarkerClearance, 2 * MarkerClearance)));
        }
        LabelPlacer placer(projector, std::move(markers));
        static const std::vector<globo::GridLabel> fields = globo::FieldLabels();
        lines_.fieldsPlaced = placer.place(fields, lines_.fieldFont, 10, 5, 0);
        if (2 * perDegree >= SquareLinesFrom && 2 * perDegree >= SquareLabelsFrom) {
            static const std::vector<globo::GridLabel> squares = globo::SquareLabels();
            lines_.squaresPlaced = placer.place(squares, lines_.squareFont, 1, 0.5, SquareLabelsFrom);
        }
        lines_.placed = lines_.fieldsPlaced;
        lines_.placed.insert(lines_.placed.end(), lines_.squaresPlaced.begin(), lines_.squaresPlaced.end());
    }
}

const std::vector<PlacedLabel>& GridOverlay::paint(QPainter& painter, const GlobeProjector& projector,
                                                   std::optional<globo::LatLon> qth, std::optional<globo::LatLon> dx)
{
    if (lines_.fieldFont != labelFont(painter.font(), true))
        lines_.view = sphaerix::View::Sized(-1, -1);  // placed for another font
    project(projector, qth, dx, painter.font());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    const double perDegree = projector.pixelsPerDegree();
    if (showGraticule)
        painter.strokePath(lines_.graticulePath, hairline(palette::graticule));
    if (showGrid) {
        const bool squares = 2 * perDegree >= SquareLinesFrom;
        if (squares)
            painter.strokePath(lines_.squarePath, hairline(palette::squareLine));
        painter.strokePath(lines_.fieldPath, hairline(palette::fieldLine));
        if (qth)
            painter.strokePath(lines_.qthPath, QPen(palette::qthSquare, 2));
        drawLabels(painter, lines_.fieldFont, lines_.fieldsPlaced);
        drawLabels(painter, lines_.squareFont, lines_.squaresPlaced);
    }
    painter.restore();
    return lines_.placed;
}
