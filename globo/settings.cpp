#include "settings.h"

#include "gridloc_version.h"
#include "cluster_protocol.h"
#include "rotator_protocol.h"
#include "settingsfile.h"
#include "valuerules.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>

namespace {
const QString kQth = QStringLiteral("station/qth");
const QString kDx = QStringLiteral("station/dx");
const QString kView = QStringLiteral("window/view");
const QString kGeometry = QStringLiteral("window/geometry");
const QString kOverlays = QStringLiteral("overlays");
const QString kHost = QStringLiteral("rotator/host");
const QString kPort = QStringLiteral("rotator/port");
const QString kLog = QStringLiteral("log/file");
const QString kWsjtxGroup = QStringLiteral("onair/wsjtxGroup");
const QString kWsjtxPort = QStringLiteral("onair/wsjtxPort");
const QString kWsjtxOn = QStringLiteral("onair/wsjtxOn");
const QString kFollow = QStringLiteral("onair/followWsjtx");
const QString kFade = QStringLiteral("onair/fadeMinutes");
const QString kClusterHost = QStringLiteral("onair/clusterHost");
const QString kClusterPort = QStringLiteral("onair/clusterPort");
const QString kCallsign = QStringLiteral("onair/callsign");
const QString kClusterOn = QStringLiteral("onair/clusterOn");
const QString kSpotsBand = QStringLiteral("onair/spotsBand");

constexpr int kBadCopiesKept = 3;

// Moves a corrupt file aside as <file>.bad-<UTC time>, keeping the last few
// such copies; gives the copy's path, or empty when it could not be moved.
QString keepAside(const QString& file)
{
    const QFileInfo info(file);
    const QString prefix = info.fileName() + QStringLiteral(".bad-");
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    // Copies of one millisecond are numbered after it, so that names sort by time.
    QString name = prefix + stamp;
    int next = 0;
    for (const QString& other : info.dir().entryList({name + u'*'}, QDir::Files))
        next = std::max(next, other == name ? 1 : other.mid(name.size() + 1).toInt() + 1);
    if (next > 0)
        name += u'.' + QString::number(next);
    const QString aside = info.dir().filePath(name);
    if (!QFile::rename(file, aside))
        return {};
    QStringList copies = info.dir().entryList({prefix + u'*'}, QDir::Files, QDir::Name);
    while (copies.size() > kBadCopiesKept)
        QFile::remove(info.dir().filePath(copies.takeFirst()));
    return aside;
}

// A stored number as QString::toInt reads it, under the rule of its value.
bool isNumber(const QString& t, bool (*rule)(int))
{
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && rule(n);
}
bool isPort(const QString& t) { return isNumber(t, textrules::IsPort); }
bool isBool(const QString& t) { return t == u"true" || t == u"false"; }
} // namespace

bool isHostName(const QString& host)
{
    return textrules::IsHostName(std::u16string_view(reinterpret_cast<const char16_t*>(host.utf16()), host.size()),
                                 [](char16_t c) { return QChar(c).isLetterOrNumber(); });
}

GloboState::GloboState() : rotatorHost(QString::fromLatin1(rotator::kDefaultHost)), rotatorPort(rotator::kDefaultPort) {}

QString GloboSettings::defaultFile()
{
    // QSettings reads its file as soon as it exists, so ask one that has none
    // where the user's settings live (QSettings::setPath, XDG_CONFIG_HOME...).
    const QString probe = QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral(".gridloc-path-probe"),
                                    QStringLiteral("probe"))
                              .fileName();
    return QDir::cleanPath(QFileInfo(probe).path() + QStringLiteral("/../" GRIDLOC_ORGANISATION "/globo.ini"));
}

GloboSettings::GloboSettings(QString file) : file_(std::move(file)) {}

GloboState GloboSettings::load(QString* warning, const std::function<bool(const QString&)>& isLocator)
{
    GloboState state;
    keptAside_.clear();
    if (warning)
        warning->clear();
    const settingsfile::Contents contents = settingsfile::ReadFile(QFile::encodeName(file_).toStdString());
    if (contents.status == settingsfile::Status::Missing)
        return state;
    if (contents.status == settingsfile::Status::NotAFile || contents.status == settingsfile::Status::Unreadable) {
        if (warning)
            *warning = tr("globo: configurações em %1 %2; usando os padrões").arg(file_, tr("ilegíveis"));
        return state;
    }
    const settingsfile::Parsed parsed = contents.status == settingsfile::Status::TooLarge
                                            ? settingsfile::Parsed{{}, {}, true}
                                            : settingsfile::Parse(contents.bytes);
    if (parsed.binary || (parsed.values.empty() && !parsed.badLines.empty())) {
        // Nothing of it can be read: kept aside, so that the next save starts afresh.
        keptAside_ = keepAside(file_);
        if (warning)
            *warning = keptAside_.isEmpty()
                           ? tr("globo: configurações em %1 %2; usando os padrões").arg(file_, tr("corrompidas"))
                           : tr("globo: configurações em %1 corrompidas; usando os padrões (cópia guardada em %2)")
                                 .arg(file_, keptAside_);
        return state;
    }

    QStringList refused;
    auto raw = [&](const QString& key) -> const std::string* {
        const auto it = parsed.values.find(key.toStdString());
        return it == parsed.values.end() ? nullptr : &it->second;
    };
    auto text = [&](const QString& key, QString& into, const std::function<bool(const QString&)>& ok) {
        const std::string* r = raw(key);
        if (!r)
            return;
        const settingsfile::Value value = settingsfile::Decode(*r);
        const QString t = QString::fromStdString(value.text).trimmed();
        // A list ("a, b") or bytes (@ByteArray) is no single value.
        if (value.kind == settingsfile::Value::Text && ok(t))
            into = t;
        else
            refused << key;
    };
    auto station = [&](const QString& t) { return t.isEmpty() || !isLocator || isLocator(t); };
    text(kQth, state.qth, station);
    text(kDx, state.dx, station);
    text(kView, state.view, [](const QString& t) { return views().contains(t); });
    text(kHost, state.rotatorHost, isHostName);
    text(kLog, state.logFile, [](const QString& t) { return !t.contains(u'\0'); });
    auto number = [&](const QString& key, int& into, const std::function<bool(const QString&)>& ok) {
        QString t;
        text(key, t, ok);
        if (!t.isEmpty())
            into = t.toInt();
    };
    auto flag = [&](const QString& key, bool& into) {
        QString t;
        text(key, t, isBool);
        if (!t.isEmpty())
            into = t == u"true";
    };
    number(kPort, state.rotatorPort, isPort);
    OnAirState& air = state.onAir;
    text(kWsjtxGroup, air.wsjtxGroup, [](const QString& t) { return t.isEmpty() || textrules::IsMulticastGroup(t.toStdString()); });
    number(kWsjtxPort, air.wsjtxPort, isPort);
    flag(kWsjtxOn, air.wsjtxOn);
    flag(kFollow, air.followWsjtx);
    number(kFade, air.fadeMinutes, [](const QString& t) { return isNumber(t, textrules::IsFadeMinutes); });
    text(kClusterHost, air.clusterHost, [](const QString& t) { return t.isEmpty() || isHostName(t); });
    number(kClusterPort, air.clusterPort, isPort);
    text(kCallsign, air.callsign, [](const QString& t) { return t.isEmpty() || textrules::IsCallsign(t.toStdString()); });
    air.callsign = air.callsign.toUpper();
    flag(kClusterOn, air.clusterOn);
    text(kSpotsBand, air.spotsBand, [](const QString& t) {
        const std::vector<std::string>& bands = cluster::Bands();
        return t.isEmpty() || std::find(bands.begin(), bands.end(), t.toStdString()) != bands.end();
    });
    if (const std::string* r = raw(kGeometry)) {
        const settingsfile::Value value = settingsfile::Decode(*r);
        if (value.kind == settingsfile::Value::Bytes)
            state.geometry = QByteArray::fromStdString(value.text);
        else
            refused << kGeometry;
    }
    const std::string overlays = kOverlays.toStdString() + '/';
    for (auto it = parsed.values.lower_bound(overlays); it != parsed.values.end() && it->first.starts_with(overlays);
         ++it) {
        const QString name = QString::fromStdString(it->first.substr(overlays.size()));
        const settingsfile::Value value = settingsfile::Decode(it->second);
        if (name.contains(u'/'))
            continue;  // a deeper group is none of ours
        if (value.kind == settingsfile::Value::Text && (value.text == "true" || value.text == "false"))
            state.overlays[name] = value.text == "true";
        else
            refused << kOverlays + u'/' + name;
    }

    QStringList warnings;
    if (!parsed.badLines.empty()) {
        QStringList lines;
        for (int n : parsed.badLines)
            lines << QString::number(n);
        warnings << tr("globo: linhas ilegíveis em %1 ignoradas: %2").arg(file_, lines.join(QStringLiteral(", ")));
    }
    if (!refused.isEmpty())
        warnings << tr("globo: valores sem sentido em %1 (%2); usando os padrões para eles")
                        .arg(file_, refused.join(QStringLiteral(", ")));
    if (warning)
        *warning = warnings.join(QStringLiteral("; "));
    return state;
}

bool GloboSettings::save(const GloboState& state, QString* error)
{
    // QSettings would block on a FIFO at the path, and read a device for ever.
    if (QFileInfo(file_).exists() && !QFileInfo(file_).isFile()) {
        if (error)
            *error = tr("globo: não foi possível gravar as configurações em %1").arg(file_);
        return false;
    }
    QSettings s(file_, QSettings::IniFormat);
    s.setValue(kQth, state.qth);
    s.setValue(kDx, state.dx);
    s.setValue(kView, state.view);
    s.setValue(kGeometry, state.geometry);
    for (auto it = state.overlays.cbegin(); it != state.overlays.cend(); ++it)
        s.setValue(kOverlays + u'/' + it.key(), it.value());
    s.setValue(kHost, state.rotatorHost);
    s.setValue(kPort, state.rotatorPort);
    s.setValue(kLog, state.logFile);
    const OnAirState& air = state.onAir;
    s.setValue(kWsjtxGroup, air.wsjtxGroup);
    s.setValue(kWsjtxPort, air.wsjtxPort);
    s.setValue(kWsjtxOn, air.wsjtxOn);
    s.setValue(kFollow, air.followWsjtx);
    s.setValue(kFade, air.fadeMinutes);
    s.setValue(kClusterHost, air.clusterHost);
    s.setValue(kClusterPort, air.clusterPort);
    s.setValue(kCallsign, air.callsign);
    s.setValue(kClusterOn, air.clusterOn);
    s.setValue(kSpotsBand, air.spotsBand);
    s.sync();
    // FormatError tells of the file as it was read (a byte-order mark, say),
    // not of the writing.
    if (s.status() != QSettings::AccessError)
        return true;
    if (error)
        *error = tr("globo: não foi possível gravar as configurações em %1").arg(file_);
    return false;
}

QString qthToStore(const QString& stored, const QString& fromCommandLine, const QString& current, bool save)
{
    if (fromCommandLine.isEmpty() || save || stored.isEmpty())
        return current;
    // The run's QTH came from the command line; a QTH typed later is the user's choice.
    return current.compare(fromCommandLine, Qt::CaseInsensitive) == 0 ? stored : current;
}
