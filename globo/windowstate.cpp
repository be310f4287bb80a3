#include "windowstate.h"

#include "globowindow.h"
#include "loglayer.h"
#include "navigation.h"
#include "onairsettings.h"
#include "rotator_client.h"
#include "rotatorpanel.h"
#include "station.h"
#include "tsphaerix.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace {
const QString kLand = QStringLiteral("land");
const QString kFlat = QStringLiteral("flat");
const QString kSphere = QStringLiteral("sphere");
const QString kAzimuthal = QStringLiteral("azimuthal");
const QString kGrid = QStringLiteral("grid");
const QString kGraticule = QStringLiteral("graticule");
const QString kNight = QStringLiteral("night");
const QString kLongPath = QStringLiteral("longpath");
} // namespace

bool isStationLocator(const QString& text) { return globo::ReadStation(text.toStdString()).has_value(); }

GloboState captureState(const GloboWindow& window)
{
    GloboState state;
    state.qth = window.qth();
    state.dx = window.dx();
    state.view = window.beamMapShown() ? kAzimuthal : window.globe()->Flat() ? kFlat : kSphere;
    state.overlays[kLand] = window.globe()->LandShow();
    state.overlays[kGrid] = window.gridShown();
    state.overlays[kGraticule] = window.graticuleShown();
    state.overlays[kNight] = window.nightShown();
    state.overlays[kLongPath] = window.longPathShown();
    state.geometry = window.saveGeometry();
    state.rotatorHost = window.rotatorPanel()->client()->host();
    state.rotatorPort = window.rotatorPanel()->client()->port();
    state.logFile = window.logLayer()->fileName();
    state.onAir = window.onAirSettings()->remembered();
    return state;
}

void applyState(GloboWindow& window, const GloboState& state)
{
    restoreWindowGeometry(window, state.geometry);
    window.navigator()->setFlat(state.view == kFlat);
    window.setBeamMapShown(state.view == kAzimuthal);
    if (state.overlays.contains(kLand))
        window.globe()->setLandShow(state.overlays.value(kLand));
    if (state.overlays.contains(kGrid))
        window.setGridShown(state.overlays.value(kGrid));
    if (state.overlays.contains(kGraticule))
        window.setGraticuleShown(state.overlays.value(kGraticule));
    if (state.overlays.contains(kNight))
        window.setNightShown(state.overlays.value(kNight));
    if (state.overlays.contains(kLongPath))
        window.setLongPathShown(state.overlays.value(kLongPath));
    window.setQth(state.qth);
    window.setDx(state.dx);
    window.rotatorPanel()->client()->setEndpoint(state.rotatorHost, state.rotatorPort);
    // The last log again; one that is gone now is no error at start-up.
    if (!state.logFile.isEmpty() && QFileInfo::exists(state.logFile))
        window.logLayer()->open(state.logFile);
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
