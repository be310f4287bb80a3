#pragma once
// Where the CQ callers' name tags go: beside each marker, to its right, left, above or
// below, the first of these wholly on the map and clear of the obstacles (the grid's
// labels, the markers) and of the tags placed before it. A tag that fits nowhere is
// left out rather than laid over another.

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

// The part of the picture that shows the map: the picture, on the sphere its disc.
struct TagArea {
    QRectF picture;
    std::optional<QPointF> centre;  // the sphere's; none on the flat map
    double radius = 0;
    bool holds(const QRectF& box) const;
};

struct TagRequest {
    QPointF marker;
    double markerRadius = 0;  // the tag keeps clear of the marker's disc
    QSizeF size;              // whole pixels
};

// Each tag's box, at whole pixels, in the order asked; none for a tag left out.
std::vector<std::optional<QRectF>> PlaceTags(const std::vector<TagRequest>& tags, const std::vector<QRectF>& obstacles,
                                             const TagArea& area);
