/*
 * Gives each layer a shown flag whose changes are signalled, a menu switch bound to that flag, and
 * defaults that do nothing, so a subclass overrides just what it needs.
 */
#include "maplayer.h"

MapLayer::MapLayer(QString title, int key, QObject* parent) : QObject(parent), title_(std::move(title)), key_(key) {}

void MapLayer::setShown(bool shown)
{
    if (shown == shown_)
        return;
    shown_ = shown;
    emit shownChanged(shown);
    emit changed();
}

std::vector<LayerSwitch> MapLayer::switches()
{
    if (title_.isEmpty())
        return {};
    // Both lambdas hold `this`, so a switch must not be used after its layer is gone.
    return {{title_, key_, [this] { return shown(); }, [this](bool on) { setShown(on); }}};
}

void MapLayer::paint(QPainter&, const GlobeProjector&, const MapStations&) {}
void MapLayer::paintBeam(QPainter&, const sphaerix::AzimuthalView&, const MapStations&) {}
QString MapLayer::describe(globo::LatLon) const { return {}; }
std::vector<MapPick> MapLayer::picksAt(const GlobeProjector&, QPointF) const { return {}; }
void MapLayer::hover(const GlobeProjector&, std::optional<QPointF>) {}
