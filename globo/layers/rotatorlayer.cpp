/*
 * Draws the last heading set as a dashed line of 181 points from the QTH, and nothing while either
 * is unknown.
 */
#include "rotatorlayer.h"

#include "bearing.h"
#include "palette.h"
#include "placement.h"

#include <QPainter>

namespace {
constexpr int kBearingPoints = 181;
} // namespace

RotatorLayer::RotatorLayer(const TSphaerix& globe, QObject* parent) : MapLayer({}, 0, parent), globe_(globe) {}

void RotatorLayer::setHeading(std::optional<int> heading)
{
    // An unchanged report asks for no redraw.
    if (heading == heading_)
        return;
    heading_ = heading;
    emit changed();
}

void RotatorLayer::paint(QPainter& painter, const GlobeProjector&, const MapStations& stations)
{
    if (!stations.qth || !heading_)
        return;
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(palette::rotator, 2.5, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
    // The projected line may come in several runs; drawing each alone leaves the gaps between them
    // open.
    for (const QPolygon& run : projectPath(globe_, globo::BearingLine(*stations.qth, *heading_, kBearingPoints)))
        painter.drawPolyline(run);
}
