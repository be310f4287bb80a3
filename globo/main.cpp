// globo [options] [--lang en|pt] [QTH [DX]]: both stations on a turnable globe, with the path
// between them. It remembers the stations, the view and the rotator between runs;
// a QTH given here holds for this run only, unless --save is given.

#include "appicon.h"
#include "firstframe.h"
#include "globowindow.h"
#include "logfollower.h"
#include "logpanel.h"
#include "messages.h"
#include "navigation.h"
#include "options.h"
#include "pngfile.h"
#include "prefault.h"
#include "settingswriter.h"
#include "gridloc_version.h"
#include "translations.h"
#include "tsphaerix.h"
#include "windowstate.h"
#include "onairsettings.h"
#include "gps_client.h"
#include "gpspanel.h"
#include "rig_client.h"
#include "rigpanel.h"

#include <QApplication>
#include <QFile>
#include <QShortcut>
#include <QStatusBar>
#include <cstdio>
#include <cstring>

namespace {
// libdeflate's fastest level: on a map, within 10 % of the size of its default level 6, in half the time.
constexpr int kPngLevel = 1;
} // namespace

int main(int argc, char** argv)
{
    reserveHugePageHeap();
    // Answered before the application starts, so it works without a display.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("globo %s\n", GRIDLOC_VERSION);
            return 0;
        }
    // --lang is the language module's; it is checked once the application exists.
    std::vector<std::string> raw;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--lang" && i + 1 < argc)
            ++i;
        else if (a.rfind("--lang=", 0) != 0)
            raw.push_back(a);
    }
    globo::Options options;
    std::string error;
    if (!globo::ParseOptions(raw, options, error)) {
        std::fprintf(stderr, "globo: %s\n%s\n", error.c_str(), globo::Usage);
        return 2;
    }
    if (options.help) {
        std::printf("%s\n", globo::Usage);
        return 0;
    }
    const bool screenshot = options.screenshot.has_value();
    if (screenshot && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral(GRIDLOC_ORGANISATION));
    QApplication::setApplicationVersion(QStringLiteral(GRIDLOC_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("globo"));
    QStringList args = QApplication::arguments().mid(1);
    if (!setUpLanguage(args))
        return 2;
    bool messageShown = false;
    if (screenshot)
        messages::setHandler([&](messages::Kind, const QString& text) {
            std::fprintf(stderr, "globo: %s\n", text.toLocal8Bit().constData());
            messageShown = true;
        });

    GloboWindow window;
    // A picture shows only what the command line asks for; the window remembers its state otherwise.
    GloboSettings settings;
    GloboState stored;
    if (!screenshot) {
        QString warning;
        stored = settings.load(&warning, isStationLocator);
        applyState(window, stored);
        if (!warning.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(warning));
            window.statusBar()->showMessage(warning, 30000);
        }
    }
    // WSJT-X and the cluster as stored, or as the command line asks for this run.
    if (!screenshot) {
        OnAirState forRun = stored.onAir;
        if (options.wsjtxPort) {
            forRun.wsjtxOn = true;
            forRun.wsjtxGroup = QString::fromStdString(options.wsjtxGroup);
            forRun.wsjtxPort = *options.wsjtxPort;
        }
        if (options.clusterHost) {
            forRun.clusterOn = true;
            forRun.clusterHost = QString::fromStdString(*options.clusterHost);
            forRun.clusterPort = *options.clusterPort;
        }
        if (options.call)
            forRun.callsign = QString::fromStdString(*options.call).toUpper();
        window.onAirSettings()->start(stored.onAir, forRun);
        if (options.rigHost)
            window.rigPanel()->client()->setEndpoint(QString::fromStdString(*options.rigHost), *options.rigPort);
        if (options.gpsPort)
            window.gpsPanel()->client()->setEndpoint(
                options.gpsHost.empty() ? window.gpsPanel()->client()->host() : QString::fromStdString(options.gpsHost),
                *options.gpsPort);
        window.gpsPanel()->showEndpoint();
    }
    const bool rigOn = options.rigHost || stored.rigOn, gpsOn = options.gps || stored.gpsOn;
    if (options.utc)
        window.setUtc(options.utc);
    if (options.width)
        window.setMapAreaSize(QSize(*options.width, *options.height));
    const auto& st = options.stations;
    if (st.size() > 0)
        window.setQth(QString::fromStdString(st[0]));
    if (st.size() > 1)
        window.setDx(QString::fromStdString(st[1]));
    window.centreOnQth();
    if (options.view)
        window.navigator()->setFlat(options.view == globo::MapView::Flat);
    window.rememberStartingView();
    if (options.view)
        window.setBeamMapShown(*options.view == globo::MapView::Azimuthal);
    if (options.log && !window.logPanel()->openLog(QFile::decodeName(options.log->c_str())) && screenshot)
        return 1;
    if (screenshot)
        window.logFollower()->finishLoading();  // the picture shows the whole log
    if (options.award)
        window.logFollower()->setAward(*options.award == "ffma" ? LogFollower::Award::Ffma : LogFollower::Award::Vucc);
    if (screenshot) {
        // Laid out (and the globe composed) without reaching the screen, then painted once.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
        QImage picture = window.takeMapPicture();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);  // messages posted by the paint
        if (picture.format() != QImage::Format_RGB32)
            picture = picture.convertToFormat(QImage::Format_RGB32);
        std::string why;
        if (!pngfile::WritePacking(*options.screenshot, {picture.width(), picture.height(), picture.bits(), picture.bytesPerLine()},
                                   kPngLevel, &why)) {
            std::fprintf(stderr, "globo: cannot write %s: %s\n", options.screenshot->c_str(), why.c_str());
            return 1;
        }
        return messageShown ? 1 : 0;
    }
    if (qEnvironmentVariableIsSet("GLOBO_EXIT_AFTER_FIRST_FRAME"))
        exitAfterFirstPicture(window.globe());
    // The first picture needs neither the network nor the icon (decoded from PNG).
    afterFirstPicture(window.globe(), [&window, rigOn, gpsOn] {
        QApplication::setWindowIcon(ApplicationIcon(QStringLiteral("globo")));
        window.onAirSettings()->startClients();
        window.rigPanel()->client()->setOn(rigOn);
        window.gpsPanel()->client()->setOn(gpsOn);
    });
    window.show();
    window.globe()->setActive(true);
    // Ctrl+Q closes every window of the program, the rotator dialog included.
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &window, &QApplication::closeAllWindows);
    quit->setContext(Qt::ApplicationShortcut);

    const QString qthGiven = st.empty() ? QString() : QString::fromStdString(st[0]);
    SettingsWriter writer(settings, [&] {
        GloboState now = captureState(window);
        now.qth = qthToStore(stored.qth, qthGiven, now.qth, options.save);
        // --rig and --gps hold for this run only.
        if (options.rigHost && now.rigHost == QString::fromStdString(*options.rigHost) && now.rigPort == *options.rigPort) {
            now.rigHost = stored.rigHost;
            now.rigPort = stored.rigPort;
            now.rigOn = stored.rigOn;
        }
        if (options.gps) {
            now.gpsHost = stored.gpsHost;
            now.gpsPort = stored.gpsPort;
            now.gpsOn = stored.gpsOn;
        }
        return now;
    }, stored);
    QObject::connect(&writer, &SettingsWriter::writeFailed,
                     [](const QString& error) { std::fprintf(stderr, "%s\n", qPrintable(error)); });
    const int status = app.exec();

    QString warning;
    if (!writer.writeNow(&warning, true))
        std::fprintf(stderr, "%s\n", qPrintable(warning));
    return status;
}
