#include "longpathoverlay.h"

#include "longpath.h"
#include "palette.h"
#include "placement.h"

#include <QPainter>

QPen longPathPen()
{
    QPen pen(palette::longPath, 2, Qt::CustomDashLine, Qt::FlatCap, Qt::RoundJoin);
    pen.setDashPattern({4, 3});
    return pen;
}

void LongPathOverlay::setStations(std::optional<globo::LatLon> qth, std::optional<globo::LatLon> dx)
{
    points_ = qth && dx ? globo::LongPath(*qth, *dx, Points) : std::vector<globo::LatLon>();
    trig_ = trigOf(points_);
}

void LongPathOverlay::paint(QPainter& painter, const GlobeProjector& projector) const
{
    if (points_.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(longPathPen());
    painter.setBrush(Qt::NoBrush);
    for (const QPolygonF& run : projector.polylines(points_, GlobeProjector::CurveStep, &trig_))
        painter.drawPolyline(run);
    painter.restore();
}
