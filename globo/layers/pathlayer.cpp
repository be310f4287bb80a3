/*
 * Draws the QTH, the DX and the path between them, keeping the path's points between paints and
 * working them out again when either station changes.
 */
#include "pathlayer.h"

#include "pathoverlay.h"

PathLayer::PathLayer(const TSphaerix& globe, QObject* parent) : MapLayer({}, 0, parent), globe_(globe) {}

void PathLayer::paint(QPainter& painter, const GlobeProjector&, const MapStations& stations)
{
    // Without both stations the path is emptied, so no old line stays.
    if (stations != madeFor_) {
        madeFor_ = stations;
        path_ = stations.qth && stations.dx ? globo::GreatCirclePath(*stations.qth, *stations.dx, Points)
                                            : std::vector<globo::LatLon>{};
    }
    paintStations(painter, globe_, path_, stations.qth, stations.dx);
}
