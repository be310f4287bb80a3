#include "gridoverlay.h"

#include "gridlines.h"
#include "palette.h"
#include "placement.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kSample = 1;  // degrees between the points of a line before the projection refines it

void drawLines(QPainter& painter, const GlobeProjector& projector, const std::vector<globo::Polyline>& lines)
{
    for (const globo::Polyline& line : lines)
        for (const QPolygonF& run : projector.polylines(line))
            painter.drawPolyline(run);
}

// Length on the picture of the span from a to b; 0 when an end is out of sight.
double spanPixels(const GlobeProjector& projector, globo::LatLon a, globo::LatLon b)
{
    QPointF pa, pb;
    if (!projector.toPixel(a, pa) || !projector.toPixel(b, pb))
        return 0;
    return std::hypot(pa.x() - pb.x(), pa.y() - pb.y());
}

// Where labels go. A label sits on a small halo so lines and coasts do not cross it,
// wholly inside the picture (and on the disc of the sphere), clear of the station
// markers and of the labels placed before it.
class LabelPlacer {
public:
    LabelPlacer(QPainter& painter, const GlobeProjector& projector, std::vector<QRectF> markers)
        : painter_(painter), projector_(projector), picture_(0, 0, projector.width() - 1, projector.height() - 1),
          markers_(std::move(markers))
    {
    }

    // Labels of cells halfWidth x halfHeight degrees around their centres, where the cell
    // shows at least minPixels wide and leaves room for the text. A cell partly in view
    // has its label in the part that shows; one under a marker has it beside the marker.
    void place(const std::vector<globo::GridLabel>& labels, double halfWidth, double halfHeight, double minPixels)
    {
        const QFontMetricsF metrics(painter_.font());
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
            painter_.setPen(Qt::NoPen);
            painter_.setBrush(palette::labelHalo);
            painter_.drawRoundedRect(box, 3, 3);
            painter_.setPen(palette::label);
            painter_.drawText(box, Qt::AlignCenter, text);
            placed_.push_back({text, box});
        }
    }

    const std::vector<PlacedLabel>& placed() const { return placed_; }

private:
    static constexpr double Halo = 3;  // pixels of halo beside the text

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

    QPainter& painter_;
    const GlobeProjector& projector_;
    const QRectF picture_;
    const std::vector<QRectF> markers_;
    std::vector<PlacedLabel> placed_;
};
} // namespace

std::vector<PlacedLabel> GridOverlay::paint(QPainter& painter, const GlobeProjector& projector,
                                            std::optional<globo::LatLon> qth, std::optional<globo::LatLon> dx) const
{
    std::vector<PlacedLabel> placed;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    const double perDegree = projector.pixelsPerDegree();
    if (showGraticule) {
        const double step = globo::GraticuleStep(perDegree);
        painter.setPen(QPen(palette::graticule, 0.8));
        drawLines(painter, projector, globo::GridLines(step, step, std::min(kSample, step)));
    }
    if (showGrid) {
        const bool squares = 2 * perDegree >= SquareLinesFrom;
        if (squares) {
            painter.setPen(QPen(palette::squareLine, 0.8));
            drawLines(painter, projector, globo::GridLines(2, 1, kSample));
        }
        painter.setPen(QPen(palette::fieldLine, 1.3));
        drawLines(painter, projector, globo::GridLines(20, 10, kSample));
        if (qth) {
            painter.setPen(QPen(palette::qthSquare, 2));
            for (const QPolygonF& run : projector.polylines(globo::SquareOutline(*qth, 0.25)))
                painter.drawPolyline(run);
        }
        std::vector<QRectF> markers;
        for (const std::optional<globo::LatLon>& station : {qth, dx}) {
            QPointF at;
            if (station && projector.toPixel(*station, at))
                markers.push_back(QRectF(at - QPointF(MarkerClearance, MarkerClearance),
                                         QSizeF(2 * MarkerClearance, 2 * MarkerClearance)));
        }
        LabelPlacer labels(painter, projector, std::move(markers));
        QFont font = painter.font();
        font.setPixelSize(12);
        font.setBold(true);
        painter.setFont(font);
        labels.place(globo::FieldLabels(), 10, 5, 0);
        if (squares && 2 * perDegree >= SquareLabelsFrom) {
            font.setPixelSize(10);
            font.setBold(false);
            painter.setFont(font);
            labels.place(globo::SquareLabels(), 1, 0.5, SquareLabelsFrom);
        }
        placed = labels.placed();
    }
    painter.restore();
    return placed;
}
