#pragma once
// The alert when a needed station first appears (a new entity, zone, state,
// square, or new on its band or mode): a chime and a desktop notification,
// each switchable, and no more often than AlertLimit allows.

#include "alertlimit.h"
#include "roster.h"

#include <QObject>
#include <functional>

class AlertSound;
class DesktopNotifier;

class NeedAlerts : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool sound READ sound WRITE setSound)
    Q_PROPERTY(bool notify READ notify WRITE setNotify)
    Q_PROPERTY(int alerts READ alerts)
public:
    explicit NeedAlerts(QObject* parent = nullptr);

    bool sound() const { return sound_; }
    void setSound(bool on) { sound_ = on; }
    bool notify() const { return notify_; }
    void setNotify(bool on) { notify_ = on; }
    int alerts() const { return alerts_; }  // alerts let through the limit
    AlertSound* chime() const { return chime_; }
    DesktopNotifier* notifier() const { return notifier_; }
    // UTC seconds; tests fix the clock.
    void setClock(std::function<std::int64_t()> clock) { clock_ = std::move(clock); }

public slots:
    void stationAppeared(const onair::RosterRow& row);

signals:
    void alerted(const QString& text);  // one line, also for the status bar

private:
    onair::AlertLimit limit_;
    AlertSound* chime_;
    DesktopNotifier* notifier_;
    bool sound_ = true, notify_ = true;
    int alerts_ = 0;
    std::function<std::int64_t()> clock_;
};
