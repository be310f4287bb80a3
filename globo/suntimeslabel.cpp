#include "suntimeslabel.h"

#include <QDateTime>

SunTimesLabel::SunTimesLabel(QWidget* parent) : WrappingLabel(QStringLiteral("—"), parent)
{
    setTextInteractionFlags(Qt::TextSelectableByMouse);
}

void SunTimesLabel::showFor(std::optional<globo::LatLon> station, globo::UtcSeconds utc)
{
    if (!station) {
        shown_.reset();
        setText(QStringLiteral("—"));
        return;
    }
    const Shown asked{station->lat, station->lon, utc};
    if (shown_ == asked)
        return;
    shown_ = asked;
    const globo::SunTimes t = globo::SunriseSunset(*station, utc);
    const QDate localDate(t.year, t.month, t.dayOfMonth);
    const QString day = tr("Dia local %1").arg(localDate.toString(QStringLiteral("dd/MM/yyyy")));
    if (t.day == globo::SunDay::AlwaysUp) {
        setText(day + QLatin1Char('\n') + tr("sol sempre acima do horizonte"));
        return;
    }
    if (t.day == globo::SunDay::AlwaysDown) {
        setText(day + QLatin1Char('\n') + tr("sol sempre abaixo do horizonte"));
        return;
    }
    auto when = [&](const std::optional<globo::UtcSeconds>& at) {
        if (!at)
            return QStringLiteral("—");
        // To the nearest minute, with the UTC date when it is not the local one.
        const QDateTime d = QDateTime::fromSecsSinceEpoch((*at + 30) / 60 * 60, Qt::UTC);
        QString text = d.toString(QStringLiteral("HH:mm")) + QStringLiteral(" UTC");
        if (d.date() != localDate)
            text += d.toString(QStringLiteral(" (dd/MM)"));
        return text;
    };
    setText(day + QLatin1Char('\n') + tr("Nascer %1").arg(when(t.rise)) + QLatin1Char('\n') + tr("Pôr %1").arg(when(t.set)));
}
