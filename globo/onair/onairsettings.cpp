/*
 * Moves an OnAirState between the INI file, the window and the network clients. loadOnAirState()
 * checks the values one at a time, so a bad entry does not cost the others. applyOnAirState() only
 * sets the choices shown; the clients are started separately by startOnAirClients().
 * captureOnAirState() refreshes a stored state from the window before saveOnAirState() writes it.
 */
#include "onairsettings.h"

#include "onair.h"
#include "spotspanel.h"
#include "wsjtx_protocol.h"

#include <QRegularExpression>
#include <QSettings>

namespace {
int port(const QSettings& s, const char* key, int fallback)
{
    bool ok = false;
    const int value = s.value(QLatin1String(key)).toInt(&ok);
    // A missing or non-numeric entry leaves ok false; 0 and 65536 convert but lie outside the
    // range. All of them give the fallback.
    return ok && value >= 1 && value <= 65535 ? value : fallback;
}
} // namespace

OnAirState loadOnAirState(const QString& file)
{
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("onair"));
    OnAirState state;
    const OnAirState defaults;
    const QString group = s.value(QStringLiteral("wsjtxGroup")).toString().trimmed();
    // Empty is a valid choice and is kept; text that is no multicast group becomes empty as well.
    state.wsjtxGroup = group.isEmpty() || wsjtx::IsMulticastGroup(group.toStdString()) ? group : QString();
    state.wsjtxPort = port(s, "wsjtxPort", defaults.wsjtxPort);
    state.wsjtxOn = s.value(QStringLiteral("wsjtxOn"), defaults.wsjtxOn).toBool();
    state.followWsjtx = s.value(QStringLiteral("followWsjtx"), defaults.followWsjtx).toBool();
    bool ok = false;
    const int fade = s.value(QStringLiteral("fadeMinutes")).toInt(&ok);
    // One minute to one day: 1440 is kept, 0 and 1441 give the default.
    state.fadeMinutes = ok && fade >= 1 && fade <= 24 * 60 ? fade : defaults.fadeMinutes;
    state.clusterHost = s.value(QStringLiteral("clusterHost")).toString().trimmed().left(253);
    state.clusterPort = port(s, "clusterPort", defaults.clusterPort);
    // A letter or digit and then 1 to 15 more characters, so 2 to 16 in all; static, so that it is
    // compiled once.
    static const QRegularExpression call(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9/-]{1,15}$"));
    const QString callsign = s.value(QStringLiteral("callsign")).toString().trimmed();
    state.callsign = call.match(callsign).hasMatch() ? callsign.toUpper() : QString();
    state.clusterOn = s.value(QStringLiteral("clusterOn"), defaults.clusterOn).toBool();
    state.spotsBand = s.value(QStringLiteral("spotsBand")).toString().left(8);
    return state;
}

bool saveOnAirState(const QString& file, const OnAirState& state)
{
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(QStringLiteral("onair"));
    s.setValue(QStringLiteral("wsjtxGroup"), state.wsjtxGroup);
    s.setValue(QStringLiteral("wsjtxPort"), state.wsjtxPort);
    s.setValue(QStringLiteral("wsjtxOn"), state.wsjtxOn);
    s.setValue(QStringLiteral("followWsjtx"), state.followWsjtx);
    s.setValue(QStringLiteral("fadeMinutes"), state.fadeMinutes);
    s.setValue(QStringLiteral("clusterHost"), state.clusterHost);
    s.setValue(QStringLiteral("clusterPort"), state.clusterPort);
    s.setValue(QStringLiteral("callsign"), state.callsign);
    s.setValue(QStringLiteral("clusterOn"), state.clusterOn);
    s.setValue(QStringLiteral("spotsBand"), state.spotsBand);
    s.endGroup();
    s.sync();
    // sync() has written the file by now, so a failed write shows in the status.
    return s.status() == QSettings::NoError;
}

void applyOnAirState(OnAir& onAir, SpotsPanel& panel, const OnAirState& state)
{
    onAir.setFollowWsjtx(state.followWsjtx);
    panel.setFollow(state.followWsjtx);
    onAir.setFadeMinutes(state.fadeMinutes);
    panel.setBand(state.spotsBand);
    // Read back from the panel and not from the state, so that OnAir uses the band the panel
    // really holds.
    onAir.setSpotsBand(panel.band());
}

void startOnAirClients(OnAir& onAir, const OnAirState& state)
{
    if (state.wsjtxOn)
        onAir.listener()->listen(state.wsjtxGroup, state.wsjtxPort);
    if (state.clusterOn && !state.clusterHost.isEmpty() && !state.callsign.isEmpty())
        onAir.cluster()->start(state.clusterHost, state.clusterPort, state.callsign);
}

OnAirState captureOnAirState(const OnAir& onAir, const SpotsPanel& panel, OnAirState stored)
{
    // stored is the function's own copy; the ports, the cluster's data and the on switches stay as
    // they were.
    stored.followWsjtx = panel.follow();
    stored.fadeMinutes = onAir.fadeMinutes();
    stored.spotsBand = panel.band();
    return stored;
}
