#include "labelplacer.h"

#include <algorithm>
#include <cmath>

LabelTexts::LabelTexts(const std::vector<globo::GridLabel>& labels, const QFont& font)
    : labels_(labels), font_(font), metrics_(font), measured_(labels.size()), made_(labels.size())
{
}

const LabelTexts::Measured& LabelTexts::at(std::size_t i)
{
    if (!made_[i]) {
        Measured& m = measured_[i];
        m.text = QString::fromStdString(labels_[i].text);
        m.advance = metrics_.horizontalAdvance(m.text);
        m.bounds = metrics_.boundingRect(m.text);
        made_[i] = true;
    }
    return measured_[i];
}

std::vector<UnitVector> CentreDirections(const std::vector<globo::GridLabel>& labels)
{
    std::vector<UnitVector> directions;
    directions.reserve(labels.size());
    for (const globo::GridLabel& label : labels)
        directions.push_back(unitOf(label.centre));
    return directions;
}

int LabelStride(double cellArea, double labelArea)
{
    int stride = 1;
    while (labelArea > MaxLabelShare * stride * stride * cellArea && stride < 1000)
        ++stride;
    return stride;
}

namespace {
// Length on the picture of the span from a to b; 0 when an end is out of sight.
double spanPixels(const GlobeProjector& projector, globo::LatLon a, globo::LatLon b)
{
    QPointF pa, pb;
    if (!projector.toPixel(a, pa) || !projector.toPixel(b, pb))
        return 0;
    return std::hypot(pa.x() - pb.x(), pa.y() - pb.y());
}

// The column (or row) of cells `span` degrees wide whose centre is `offset` degrees
// east of 180 W (north of the south pole).
long cellIndex(double offset, double span) { return std::lrint(std::floor(offset / span)); }

QRectF boxOf(const LabelTexts::Measured& text) { return text.bounds.adjusted(-LabelMargin, 0, LabelMargin, 0); }
} // namespace

LabelPlacer::LabelPlacer(const GlobeProjector& projector, std::vector<QRectF> markers)
    : projector_(projector), picture_(0, 0, projector.width() - 1, projector.height() - 1), markers_(std::move(markers))
{
}

bool LabelPlacer::Cell::holds(QPointF pixel, const GlobeProjector& projector) const
{
    const std::optional<globo::LatLon> p = projector.fromPixel(pixel);
    return p && std::abs(p->lat - centre.lat) <= halfHeight && std::abs(p->lon - centre.lon) <= halfWidth;
}

// Sphere only. The pixel from the turned direction differs from toPixel's in the last
// digits only; a hundredth of a pixel to spare keeps every label toPixel would take.
bool LabelPlacer::outOfReach(const UnitVector& direction, double reach) const
{
    constexpr double spare = 0.01;
    const sphaerix::View& view = projector_.view();
    const UnitVector v = projector_.turned(direction);
    const double zoom = view.radius;
    const double x = view.halfWidth + zoom * v.x, y = view.halfHeight - zoom * v.y;
    return zoom * v.z < -0.5 - spare || x < picture_.left() - reach - spare || x > picture_.right() + reach + spare
           || y < picture_.top() - reach - spare || y > picture_.bottom() + reach + spare;
}

std::vector<PlacedLabel> LabelPlacer::place(const std::vector<globo::GridLabel>& labels, const QFont& font,
                                            double halfWidth, double halfHeight, double minPixels)
{
    LabelTexts texts(labels, font);
    return place(labels, texts, nullptr, halfWidth, halfHeight, minPixels);
}

std::vector<PlacedLabel> LabelPlacer::place(const std::vector<globo::GridLabel>& labels, LabelTexts& texts,
                                            const std::vector<UnitVector>* directions, double halfWidth,
                                            double halfHeight, double minPixels)
{
    std::vector<PlacedLabel> placedNow;
    if (labels.empty())
        return placedNow;
    const QFontMetricsF& metrics = texts.metrics();
    const double perDegree = projector_.pixelsPerDegree();
    // No cell shows larger than at the centre of the view: one farther than that off the picture is out of it.
    const double reach = perDegree * 2 * std::max(halfWidth, halfHeight);
    const bool skip = directions && !projector_.flat();
    const QRectF inReach = picture_.adjusted(-reach, -reach, reach, reach);
    const QSizeF typical = boxOf(texts.at(0)).size();
    const int stride = LabelStride(4 * halfWidth * halfHeight * perDegree * perDegree, typical.width() * typical.height());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const globo::LatLon c = labels[i].centre;
        if (stride > 1
            && (cellIndex(c.lon + 180, 2 * halfWidth) % stride != 0 || cellIndex(c.lat + 90, 2 * halfHeight) % stride != 0))
            continue;
        if (skip && outOfReach((*directions)[i], reach))
            continue;
        QPointF at;
        if (!projector_.toPixel(c, at) || !inReach.contains(at))
            continue;
        const LabelTexts::Measured& text = texts.at(i);
        const double across = spanPixels(projector_, {c.lat, c.lon - halfWidth}, {c.lat, c.lon + halfWidth});
        if (across < std::max(minPixels, text.advance + 4))
            continue;
        if (spanPixels(projector_, {c.lat - halfHeight, c.lon}, {c.lat + halfHeight, c.lon}) < metrics.height() + 2)
            continue;
        QRectF box = boxOf(text);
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
        placed_.push_back({text.text, box});
        placedNow.push_back({text.text, box});
    }
    return placedNow;
}

QRectF LabelPlacer::cellRect(const Cell& cell) const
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

QRectF LabelPlacer::insidePicture(QRectF box) const
{
    box.moveLeft(std::clamp(box.left(), picture_.left(), picture_.right() - box.width()));
    box.moveTop(std::clamp(box.top(), picture_.top(), picture_.bottom() - box.height()));
    return box;
}

// Inside the picture and on the map, within its cell, over no marker and no other label.
bool LabelPlacer::fits(const QRectF& box, const Cell& cell) const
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
bool LabelPlacer::besideMarker(QRectF& box, const Cell& cell) const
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
            moved.moveTopLeft(QPointF(std::lrint(moved.left()), std::lrint(moved.top())));  // whole pixels, as every label
            if (fits(moved, cell)) {
                box = moved;
                return true;
            }
        }
        return false;
    }
    return false;
}
