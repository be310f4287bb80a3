#pragma once
// What globo remembers between runs, in an INI file of QSettings under the
// programs' name: ~/.config/Brovalia/globo.ini on Linux.

#include <QByteArray>
#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

struct GloboState {
    QString qth, dx;                          // locators as the window took them, or empty
    QString view = QStringLiteral("sphere");  // one of GloboSettings::views()
    QMap<QString, bool> overlays;             // each overlay's toggle, by name
    QByteArray geometry;                      // QWidget::saveGeometry
    QString rotatorHost;
    int rotatorPort;
    QString logFile;  // the last ADIF log opened, or empty

    GloboState();
    bool operator==(const GloboState&) const = default;
};

class GloboSettings {
    Q_DECLARE_TR_FUNCTIONS(GloboSettings)
public:
    static QString defaultFile();
    static QStringList views() { return {QStringLiteral("sphere"), QStringLiteral("flat"), QStringLiteral("azimuthal")}; }

    explicit GloboSettings(QString file = defaultFile());
    QString file() const { return file_; }

    // A missing file gives the defaults, quietly. An unreadable or corrupt file
    // gives the defaults and a one-line warning; a value that makes no sense
    // (isLocator refuses a station, a port out of range...) falls back alone,
    // named in the warning.
    GloboState load(QString* warning = nullptr, const std::function<bool(const QString&)>& isLocator = {});
    // Writes every value, keeping keys it does not know. A corrupt file found
    // by load is first kept aside as <file>.bad.
    bool save(const GloboState& state, QString* error = nullptr);

private:
    QString file_;
    bool corrupt_ = false;
};

// The QTH to store at the end of a run. One given on the command line holds
// for that run only, unless --save was given or none was stored yet; one the
// user typed in the window during the run is stored.
QString qthToStore(const QString& stored, const QString& fromCommandLine, const QString& current, bool save);
