/*
 * Decides whether a roster row deserves an alert, then hands one composed line to the chime, the
 * desktop notification and the alerted() signal, the signal going out when either switch is on.
 */
#include "needalerts.h"

#include "alertsound.h"
#include "desktopnotifier.h"
#include "needtext.h"

#include <QDateTime>

NeedAlerts::NeedAlerts(QObject* parent)
    : QObject(parent), chime_(new AlertSound(this)), notifier_(new DesktopNotifier(this)),
      clock_([] { return QDateTime::currentSecsSinceEpoch(); })
{
}

void NeedAlerts::stationAppeared(const onair::RosterRow& row)
{
    if (!sound_ && !notify_)
        return;
    if (!onair::IsNeeded(row.need) || row.need->need == logbook::Need::Unconfirmed)
        return;
    // Asked last, so that rows which are muted, not needed or merely unconfirmed never reach the
    // limit.
    if (!limit_.Allow(row.call, row.band, clock_()))
        return;
    ++alerts_;
    const QString call = QString::fromStdString(row.call).left(16);
    const QString why = needText(row.need);
    const QString where = QString::fromStdString(row.band).left(8);
    const QString line = where.isEmpty() ? tr("%1: %2").arg(call, why) : tr("%1 em %2: %3").arg(call, where, why);
    if (sound_)
        chime_->play();
    if (notify_)
        notifier_->notify(tr("Estação necessária: %1").arg(call), line);
    emit alerted(line);
}
