#include "pointerstatus.h"

#include "angletext.h"
#include "degreestext.h"
#include "messages.h"
#include "tsphaerix.h"

#include <QMouseEvent>
#include <exception>

namespace globo {
QString ReadoutText(const sphaerix::PointReadout& point, bool fromQth)
{
    const QString locator = point.locator.empty() ? QStringLiteral("......") : QString::fromStdString(point.locator);
    QString text = QCoreApplication::translate("GloboWindow", "%1   Lat %2   Long %3")
                       .arg(locator, QString::fromStdString(DegreesToStr(point.lat)),
                            QString::fromStdString(DegreesToStr(point.lon)));
    if (fromQth)
        text += QCoreApplication::translate("GloboWindow", "   %1 km do QTH, azimute %2")
                    .arg(point.distanceKm)
                    .arg(DegreesText(point.azimuth));
    return text;
}
} // namespace globo

PointerStatus::PointerStatus(TSphaerix* globe, QWidget* parent) : QLabel(parent), globe_(globe)
{
    setObjectName(QStringLiteral("readoutLabel"));
    showIdle();
    globe_->installEventFilter(this);
}

void PointerStatus::setShownMap(Map map)
{
    map_ = map;
    showIdle();
}

void PointerStatus::showIdle()
{
    switch (map_) {
    case Map::Globe: setText(tr("Mova o ponteiro sobre o globo")); break;
    case Map::Flat: setText(tr("Mova o ponteiro sobre o mapa plano")); break;
    case Map::Beam: setText(tr("Mova o ponteiro sobre o mapa de azimutes")); break;
    }
}

void PointerStatus::showGlobePoint()
{
    if (globe_->MouseDistance() < 0)
        setText(tr("Fora do globo"));
    else
        setText(withAddition(globo::ReadoutText(globe_->pointerReadout(), qth_.has_value()),
                             {globe_->pointerReadout().lat, globe_->pointerReadout().lon}));
}

QString PointerStatus::withAddition(const QString& text, globo::LatLon point) const
{
    const QString more = addition ? addition(point) : QString();
    return more.isEmpty() ? text : text + QStringLiteral("   ") + more;
}

void PointerStatus::showMapPoint(std::optional<globo::LatLon> p)
{
    if (!p)
        showIdle();
    else if (qth_)
        setText(withAddition(globo::ReadoutText(sphaerix::ReadPoint(p->lat, p->lon, qth_->lat, qth_->lon), true), *p));
    else
        setText(withAddition(globo::ReadoutText(sphaerix::ReadPoint(p->lat, p->lon, 0, 0), false), *p));
}

void PointerStatus::refresh(bool globeShown)
{
    const QPoint at = globe_->mapFromGlobal(pointerGlobal_).toPoint();
    if (pointerInside_ && globe_->rect().contains(at) && globeShown)
        globe_->MouseMove(Qt::NoModifier, at.x(), at.y());
    else
        showIdle();
}

// Only watches the globe's pointer; every event goes on to the globe.
bool PointerStatus::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != globe_)
        return QLabel::eventFilter(watched, event);
    try {
        if (event->type() == QEvent::MouseMove) {
            pointerGlobal_ = static_cast<QMouseEvent*>(event)->globalPosition();
            pointerInside_ = true;
        } else if (event->type() == QEvent::Leave) {
            pointerInside_ = false;
            showIdle();
        }
    } catch (const std::exception& e) {
        messages::unexpected(e);
    }
    return QLabel::eventFilter(watched, event);
}
