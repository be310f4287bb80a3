#pragma once
// Who is needed, as one feature: the roster kept current (RosterWatch), its
// dock (RosterPanel, under the map, shown with the "No ar" panel), the alerts
// of needed stations (NeedAlerts) and the colours sent to WSJT-X, wired to the
// on-air model and to each other. The window makes it with one line.

#include "settings.h"

#include <QObject>

class NeedAlerts;
class OnAir;
class QDockWidget;
class QMainWindow;
class RosterPanel;
class RosterWatch;

class RosterFeature : public QObject {
    Q_OBJECT
public:
    RosterFeature(QMainWindow* window, OnAir* onAir);

    RosterWatch* watch() const { return watch_; }
    RosterPanel* panel() const { return panel_; }
    NeedAlerts* alerts() const { return alerts_; }
    QDockWidget* dock() const { return dock_; }
    RosterState state() const;
    void setState(const RosterState& state);

signals:
    void stationChosen(const QString& locator);
    void statusMessage(const QString& message);

private:
    void apply(const RosterState& state);

    OnAir* onAir_;
    RosterWatch* watch_;
    RosterPanel* panel_;
    NeedAlerts* alerts_;
    QDockWidget* dock_;
};
