#pragma once
// What globo remembers between runs, in an INI file of QSettings under the
// programs' name: ~/.config/Brovalia/globo.ini on Linux.

#include <QByteArray>
#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

// The names the file stores for the map's views and its overlays' toggles.
namespace storedname {
inline const QString sphere = QStringLiteral("sphere");
inline const QString flat = QStringLiteral("flat");
inline const QString azimuthal = QStringLiteral("azimuthal");
inline const QString land = QStringLiteral("land");
inline const QString grid = QStringLiteral("grid");
inline const QString graticule = QStringLiteral("graticule");
inline const QString night = QStringLiteral("night");
inline const QString longPath = QStringLiteral("longpath");
inline const QString beam = QStringLiteral("beam");
} // namespace storedname

// The on-air features, in the [onair] group: WSJT-X's port and multicast
// group, whether the DX follows WSJT-X, how long heard stations stay, the
// cluster node and callsign, the band shown in the spots panel.
struct OnAirState {
    QString wsjtxGroup;  // empty: 127.0.0.1 only
    int wsjtxPort = 2237;
    bool wsjtxOn = true;
    bool followWsjtx = false;
    int fadeMinutes = 15;
    QString clusterHost;
    int clusterPort = 7300;
    QString callsign;
    bool clusterOn = false;
    QString spotsBand;  // empty: every band
    bool operator==(const OnAirState&) const = default;
};

// The roster's filters and how a needed station is announced, in the [roster] group.
struct RosterState {
    bool neededOnly = false, cqOnly = false;
    bool sound = true, notify = true;  // an alert's chime and desktop notification
    bool highlight = true;             // needed callers coloured in WSJT-X
    bool operator==(const RosterState&) const = default;
};

struct GloboState {
    QString qth, dx;                          // locators as the window took them, or empty
    QString view = storedname::sphere;        // one of GloboSettings::views()
    QMap<QString, bool> overlays;             // each overlay's toggle, by name
    QByteArray geometry;                      // QWidget::saveGeometry
    QByteArray panels;                        // QMainWindow::saveState: where the docked panels are
    QString rotatorHost;
    int rotatorPort;
    QString logFile;  // the last ADIF log opened, or empty
    OnAirState onAir;
    RosterState roster;
    // The rig daemon, whether it is connected to, whether the bands follow it;
    // the antenna's beam width; gpsd and whether the QTH follows it.
    QString rigHost;
    int rigPort;
    bool rigOn = false;
    bool rigFollowBand = false;
    int beamWidth;
    QString gpsHost;
    int gpsPort;
    bool gpsOn = false;

    GloboState();
    bool operator==(const GloboState&) const = default;
};

class GloboSettings {
    Q_DECLARE_TR_FUNCTIONS(GloboSettings)
public:
    static QString defaultFile();
    static QStringList views() { return {storedname::sphere, storedname::flat, storedname::azimuthal}; }

    explicit GloboSettings(QString file = defaultFile());
    QString file() const { return file_; }

    // A missing file gives the defaults, quietly. Anything but a regular file
    // (a folder, a FIFO) and an unreadable file give the defaults and a
    // one-line warning. A corrupt file (binary, over 1 MB, no line readable)
    // gives the defaults and is moved aside as <file>.bad-<UTC time>, the last
    // few of which are kept; the warning names it. A line that cannot be read
    // is skipped alone, and a value that makes no sense (isLocator refuses a
    // station, a port out of range...) falls back alone, both named in the
    // warning. A UTF-8 byte-order mark is read silently.
    GloboState load(QString* warning = nullptr, const std::function<bool(const QString&)>& isLocator = {});
    // Where the last load moved a corrupt file, or empty.
    QString keptAside() const { return keptAside_; }
    // Writes every value, keeping keys it does not know.
    bool save(const GloboState& state, QString* error = nullptr);

private:
    QString file_;
    QString keptAside_;
};

// The QTH to store at the end of a run. One given on the command line holds
// for that run only, unless --save was given or none was stored yet; one the
// user typed in the window during the run is stored.
QString qthToStore(const QString& stored, const QString& fromCommandLine, const QString& current, bool save);

// textrules::IsHostName for a host as typed or stored; letters and digits
// beyond ASCII as Qt knows them.
bool isHostName(const QString& host);
