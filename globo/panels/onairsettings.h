#pragma once
// The on-air section of the side panel: a button that opens the "No ar"
// dialog (WSJT-X's listener, the cluster client, the markers). What the
// dialog accepts runs at once and is what globo remembers (GloboState's
// onAir). Values given on the command line run for that run only: the
// remembered ones stay as they were, unless the dialog changes them.

#include "settings.h"

#include <QWidget>

class OnAir;
class OnAirDialog;
class SpotsPanel;

class OnAirSettings : public QWidget {
    Q_OBJECT
public:
    OnAirSettings(OnAir* onAir, SpotsPanel* panel, QWidget* parent = nullptr);

    // Shows forRun's choices and remembers `remembered`; the clients start with startClients.
    void start(const OnAirState& remembered, const OnAirState& forRun);
    // Starts or stops the listener and the cluster client as the running state asks
    // (after the first picture: they load the network module).
    void startClients();
    // With the choices made in the window since (the spots panel's band and box).
    OnAirState remembered() const;
    OnAirState running() const;
    // Opens the dialog, showing what runs; OK runs and remembers its fields.
    OnAirDialog* edit();

signals:
    // The user switched WSJT-X's listener or the cluster on in the dialog.
    void feedSwitchedOn();

private:
    void apply(const OnAirState& state);

    OnAir* onAir_;
    SpotsPanel* panel_;
    OnAirState remembered_, running_;
};

// Shows the state's choices.
void applyOnAirState(OnAir& onAir, SpotsPanel& panel, const OnAirState& state);
// Starts or stops the listener and the cluster client as the state asks.
void startOnAirClients(OnAir& onAir, const OnAirState& state);
// The given state with the choices made in the window since.
OnAirState captureOnAirState(const OnAir& onAir, const SpotsPanel& panel, OnAirState stored);
