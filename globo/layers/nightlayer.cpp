/*
 * Passes the subsolar point to a night overlay, asks for a redraw, and paints through that
 * overlay.
 */
#include "nightlayer.h"

NightLayer::NightLayer(QObject* parent) : MapLayer(tr("Noite"), Qt::Key_N, parent) {}

void NightLayer::setSubsolar(globo::LatLon subsolar)
{
    night_.setSubsolar(subsolar);
    emit changed();
}

void NightLayer::paint(QPainter& painter, const GlobeProjector& projector, const MapStations&) { night_.paint(painter, projector); }
