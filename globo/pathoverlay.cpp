#include "pathoverlay.h"

#include "palette.h"
#include "placement.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr double kNoRefinement = std::numeric_limits<double>::infinity();

// The points of an evenly spaced path no closer than the chords need (a wide pen's outline
// costs by the segment), its ends kept; at most 2 degrees apart, so that the horizon,
// found between two of them, stays on the path.
std::vector<globo::LatLon> thinned(const GlobeProjector& projector, const std::vector<globo::LatLon>& path)
{
    if (path.size() < 3)
        return path;
    const UnitVector a = unitOf(path[0]), b = unitOf(path[1]);
    const double spacing = std::acos(std::clamp(a.x * b.x + a.y * b.y + a.z * b.z, -1.0, 1.0)) / sphaerix::RadiansPerDegreeDouble;
    const double step = std::min(2.0, projector.chordDegrees());
    const std::size_t every = spacing > 0 ? std::max<std::size_t>(1, std::size_t(step / spacing)) : 1;
    std::vector<globo::LatLon> kept;
    for (std::size_t i = 0; i < path.size(); i += every)
        kept.push_back(path[i]);
    if ((path.size() - 1) % every != 0)
        kept.push_back(path.back());
    return kept;
}
} // namespace

void paintPath(QPainter& painter, const GlobeProjector& projector, const std::vector<globo::LatLon>& path, const QPen& pen)
{
    if (path.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    for (const QPolygonF& run : projector.polylines(thinned(projector, path), kNoRefinement))
        painter.drawPolyline(run);
    painter.restore();
}

void paintStations(QPainter& painter, const TSphaerix& globe, const std::vector<globo::LatLon>& path,
                   std::optional<globo::LatLon> qth, std::optional<globo::LatLon> dx)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintPath(painter, GlobeProjector(globe), path, QPen(palette::path, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    auto marker = [&](const std::optional<globo::LatLon>& station, const QColor& colour) {
        if (!station)
            return;
        const Projected p = projectOnGlobe(globe, *station);
        if (!p.visible)
            return;
        painter.setPen(QPen(Qt::black, 1.5));
        painter.setBrush(colour);
        painter.drawEllipse(QPointF(p.pixel), 5.5, 5.5);
    };
    marker(dx, palette::dx);
    marker(qth, palette::qth);
    painter.restore();
}
