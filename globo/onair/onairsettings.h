#pragma once
// What globo remembers of the on-air features, in the [onair] group of its
// settings file: WSJT-X's port and multicast group, whether the DX follows
// WSJT-X, how long heard stations stay, the cluster node and callsign, the
// band shown in the spots panel. Values that make no sense fall back to the
// defaults one by one.

#include <QString>

struct OnAirState {
    QString wsjtxGroup;          // empty: 127.0.0.1 only
    int wsjtxPort = 2237;
    bool wsjtxOn = true;
    bool followWsjtx = false;
    int fadeMinutes = 15;
    QString clusterHost;
    int clusterPort = 7300;
    QString callsign;
    bool clusterOn = false;
    QString spotsBand;           // empty: every band
    bool operator==(const OnAirState&) const = default;
};

class OnAir;
class SpotsPanel;

OnAirState loadOnAirState(const QString& file);
bool saveOnAirState(const QString& file, const OnAirState& state);

// Shows the state's choices.
void applyOnAirState(OnAir& onAir, SpotsPanel& panel, const OnAirState& state);
// Starts the listener and the cluster client as the state asks.
void startOnAirClients(OnAir& onAir, const OnAirState& state);
// The state to store: the stored one with the choices made in the window since.
OnAirState captureOnAirState(const OnAir& onAir, const SpotsPanel& panel, OnAirState stored);
