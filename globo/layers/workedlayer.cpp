#include "workedlayer.h"

#include "logfollower.h"

WorkedLayer::WorkedLayer(const LogFollower* log, QObject* parent) : MapLayer(tr("Quadrados do log"), 0, parent), log_(log)
{
    connect(log, &LogFollower::changed, this, [this] {
        worked_.setStates(log_->states());
        worked_.ffma = log_->award() == LogFollower::Award::Ffma;
        worked_.vucc = log_->vuccCounts();
        emit changed();
    });
}

bool WorkedLayer::open() const { return !log_->fileName().isEmpty(); }

void WorkedLayer::paint(QPainter& painter, const GlobeProjector& projector, const MapStations&)
{
    if (open())
        worked_.paint(painter, projector);
}

void WorkedLayer::paintBeam(QPainter& painter, const sphaerix::AzimuthalView& view, const MapStations&)
{
    worked_.paint(painter, view);
}

QString WorkedLayer::describe(globo::LatLon position) const { return open() ? worked_.describe(position) : QString(); }
