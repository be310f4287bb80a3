/*
 * Draws the long path, handing the overlay its stations again only when they differ from those
 * last set.
 */
#include "longpathlayer.h"

LongPathLayer::LongPathLayer(QObject* parent) : MapLayer(tr("Caminho longo"), Qt::Key_O, parent) {}

void LongPathLayer::paint(QPainter& painter, const GlobeProjector& projector, const MapStations& stations)
{
    if (stations != madeFor_) {
        path_.setStations(stations.qth, stations.dx);
        madeFor_ = stations;
    }
    path_.paint(painter, projector);
}
