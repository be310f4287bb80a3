#include "windowstate.h"

#include "beamwedgelayer.h"
#include "globowindow.h"
#include "gps_client.h"
#include "gpspanel.h"
#include "logfollower.h"
#include "navigation.h"
#include "onairsettings.h"
#include "rosterfeature.h"
#include "rig_client.h"
#include "rigpanel.h"
#include "rotator_client.h"
#include "rotatorpanel.h"
#include "station.h"
#include "tsphaerix.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

bool isStationLocator(const QString& text) { return globo::ReadStation(text.toStdString()).has_value(); }

GloboState captureState(const GloboWindow& window)
{
    GloboState state;
    state.qth = window.qth();
    state.dx = window.dx();
    state.view = window.beamMapShown() ? storedname::azimuthal : window.globe()->Flat() ? storedname::flat : storedname::sphere;
    state.overlays[storedname::land] = window.globe()->LandShow();
    state.overlays[storedname::grid] = window.gridShown();
    state.overlays[storedname::graticule] = window.graticuleShown();
    state.overlays[storedname::night] = window.nightShown();
    state.overlays[storedname::longPath] = window.longPathShown();
    state.overlays[storedname::beam] = window.beamWedge()->shown();
    state.geometry = window.saveGeometry();
    state.panels = window.saveState();
    state.rotatorHost = window.rotatorPanel()->client()->host();
    state.rotatorPort = window.rotatorPanel()->client()->port();
    state.logFile = window.logFollower()->fileName();
    state.onAir = window.onAirSettings()->remembered();
    state.roster = window.roster()->state();
    const RigClient* rig = window.rigPanel()->client();
    state.rigHost = rig->host();
    state.rigPort = rig->port();
    state.rigOn = rig->isOn();
    state.rigFollowBand = window.rigPanel()->followBand();
    state.beamWidth = window.rigPanel()->beamWidth();
    const GpsClient* gps = window.gpsPanel()->client();
    state.gpsHost = gps->host();
    state.gpsPort = gps->port();
    state.gpsOn = gps->isOn();
    return state;
}

void applyState(GloboWindow& window, const GloboState& state)
{
    restoreWindowGeometry(window, state.geometry);
    if (!state.panels.isEmpty())
        window.restoreState(state.panels);
    window.navigator()->setFlat(state.view == storedname::flat);
    window.setBeamMapShown(state.view == storedname::azimuthal);
    if (state.overlays.contains(storedname::land))
        window.globe()->setLandShow(state.overlays.value(storedname::land));
    if (state.overlays.contains(storedname::grid))
        window.setGridShown(state.overlays.value(storedname::grid));
    if (state.overlays.contains(storedname::graticule))
        window.setGraticuleShown(state.overlays.value(storedname::graticule));
    if (state.overlays.contains(storedname::night))
        window.setNightShown(state.overlays.value(storedname::night));
    if (state.overlays.contains(storedname::longPath))
        window.setLongPathShown(state.overlays.value(storedname::longPath));
    window.roster()->setState(state.roster);
    if (state.overlays.contains(storedname::beam))
        window.beamWedge()->setShown(state.overlays.value(storedname::beam));
    window.setQth(state.qth);
    window.setDx(state.dx);
    window.rotatorPanel()->client()->setEndpoint(state.rotatorHost, state.rotatorPort);
    // The rig and the GPS are switched on once the window shows (startStationFeeds).
    window.rigPanel()->client()->setEndpoint(state.rigHost, state.rigPort);
    window.rigPanel()->setFollowBand(state.rigFollowBand);
    window.rigPanel()->setBeamWidth(state.beamWidth);
    window.gpsPanel()->client()->setEndpoint(state.gpsHost, state.gpsPort);
    window.gpsPanel()->showEndpoint();
    // The last log again; one that is gone now is no error at start-up.
    if (!state.logFile.isEmpty() && QFileInfo::exists(state.logFile))
        window.logFollower()->open(state.logFile);
}

QRect fitToScreen(const QRect& window, const QRect& available, const QSize& minimum)
{
    const QSize size = window.size().boundedTo(available.size()).expandedTo(minimum);
    auto place = [](int at, int extent, int from, int room) {
        return extent >= room ? from : std::clamp(at, from, from + room - extent);
    };
    return {place(window.x(), size.width(), available.x(), available.width()),
            place(window.y(), size.height(), available.y(), available.height()), size.width(), size.height()};
}

void restoreWindowGeometry(QWidget& window, const QByteArray& geometry)
{
    if (geometry.isEmpty())
        return;
    window.restoreGeometry(geometry);
    const QScreen* screen = QGuiApplication::screenAt(window.geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect fitted =
        fitToScreen(window.geometry(), screen->availableGeometry(), window.minimumSizeHint().expandedTo(window.minimumSize()));
    if (fitted != window.geometry())
        window.setGeometry(fitted);
}
