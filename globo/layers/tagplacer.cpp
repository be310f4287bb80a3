#include "tagplacer.h"

#include <algorithm>
#include <cmath>

bool TagArea::holds(const QRectF& box) const
{
    if (!picture.contains(box))
        return false;
    if (!centre)
        return true;
    // The disc is convex: the box is on it when its corners are.
    const auto onDisc = [&](QPointF p) { return std::hypot(p.x() - centre->x(), p.y() - centre->y()) <= radius; };
    return onDisc(box.topLeft()) && onDisc(box.topRight()) && onDisc(box.bottomLeft()) && onDisc(box.bottomRight());
}

std::vector<std::optional<QRectF>> PlaceTags(const std::vector<TagRequest>& tags, const std::vector<QRectF>& obstacles,
                                             const TagArea& area)
{
    std::vector<std::optional<QRectF>> boxes;
    boxes.reserve(tags.size());
    std::vector<QRectF> taken;
    const auto clear = [&](const QRectF& box) {
        const auto overlaps = [&](const QRectF& other) { return other.intersects(box); };
        return std::none_of(obstacles.begin(), obstacles.end(), overlaps) && std::none_of(taken.begin(), taken.end(), overlaps);
    };
    for (const TagRequest& tag : tags) {
        const QPointF m = tag.marker;
        const double r = tag.markerRadius, w = tag.size.width(), h = tag.size.height();
        // Whole pixels, rounded away from the marker beside it.
        const double across = std::lrint(m.x() - w / 2), down = std::lrint(m.y() - h / 2);
        const QPointF topLefts[] = {
            {std::ceil(m.x() + r), down},       // right
            {std::floor(m.x() - r) - w, down},  // left
            {across, std::floor(m.y() - r) - h},  // above
            {across, std::ceil(m.y() + r)},       // below
        };
        std::optional<QRectF> placed;
        for (QPointF at : topLefts) {
            const QRectF box(at, tag.size);
            if (area.holds(box) && clear(box)) {
                placed = box;
                break;
            }
        }
        if (placed)
            taken.push_back(*placed);
        boxes.push_back(placed);
    }
    return boxes;
}
