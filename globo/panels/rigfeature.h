#pragma once
// The rig, as one feature: its panel ("Rádio", a dock of its own), a spot chosen
// on the map tuning it (WSJT-X's decodes never do: WSJT-X drives the rig itself),
// and the band it is on, for the panels that follow it. The window makes it with
// one line and wires the band, the beam width and the spots list.

#include <QObject>

class OnAir;
class QDockWidget;
class QMainWindow;
class RigPanel;

class RigFeature : public QObject {
    Q_OBJECT
public:
    RigFeature(QMainWindow* window, OnAir* onAir);

    RigPanel* panel() const { return panel_; }
    QDockWidget* dock() const { return dock_; }

signals:
    // The rig's band ("20m"), when "A banda segue o rádio" is on and the rig's band is known.
    void bandToFollow(const QString& band);
    void statusMessage(const QString& message);

private:
    void follow();

    RigPanel* panel_;
    QDockWidget* dock_;
};
