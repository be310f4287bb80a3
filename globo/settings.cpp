#include "settings.h"

#include "gridloc_version.h"
#include "cluster_protocol.h"
#include "gps_protocol.h"
#include "rig_protocol.h"
#include "rotator_protocol.h"
#include "settingsfile.h"
#include "valuerules.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <algorithm>
#include <type_traits>
#include <variant>

namespace {
// Each stored value once: its key in the file, its field in the state and the
// rule it must pass; load and save walk the same rows. A field's default is
// its value in a state just made. The overlays' toggles are a group of their own.
enum class Rule { Station, View, Host, HostOrNone, Path, Port, Flag, GroupOrNone, FadeMinutes, CallsignOrNone, BandOrAll, BeamWidth, Bytes };

template <auto member>
auto& field(GloboState& s) { return s.*member; }
template <auto member>
auto& onAirField(GloboState& s) { return s.onAir.*member; }
template <auto member>
auto& rosterField(GloboState& s) { return s.roster.*member; }

struct Setting {
    const char* key;
    std::variant<QString& (*)(GloboState&), int& (*)(GloboState&), bool& (*)(GloboState&), QByteArray& (*)(GloboState&)> field;
    Rule rule;
};

// In the order a warning names the refused ones.
const Setting kSettings[] = {
    {"station/qth", field<&GloboState::qth>, Rule::Station},
    {"station/dx", field<&GloboState::dx>, Rule::Station},
    {"window/view", field<&GloboState::view>, Rule::View},
    {"rotator/host", field<&GloboState::rotatorHost>, Rule::Host},
    {"log/file", field<&GloboState::logFile>, Rule::Path},
    {"rotator/port", field<&GloboState::rotatorPort>, Rule::Port},
    {"onair/wsjtxGroup", onAirField<&OnAirState::wsjtxGroup>, Rule::GroupOrNone},
    {"onair/wsjtxPort", onAirField<&OnAirState::wsjtxPort>, Rule::Port},
    {"onair/wsjtxOn", onAirField<&OnAirState::wsjtxOn>, Rule::Flag},
    {"onair/followWsjtx", onAirField<&OnAirState::followWsjtx>, Rule::Flag},
    {"onair/fadeMinutes", onAirField<&OnAirState::fadeMinutes>, Rule::FadeMinutes},
    {"onair/clusterHost", onAirField<&OnAirState::clusterHost>, Rule::HostOrNone},
    {"onair/clusterPort", onAirField<&OnAirState::clusterPort>, Rule::Port},
    {"onair/callsign", onAirField<&OnAirState::callsign>, Rule::CallsignOrNone},
    {"onair/clusterOn", onAirField<&OnAirState::clusterOn>, Rule::Flag},
    {"onair/spotsBand", onAirField<&OnAirState::spotsBand>, Rule::BandOrAll},
    {"roster/neededOnly", rosterField<&RosterState::neededOnly>, Rule::Flag},
    {"roster/cqOnly", rosterField<&RosterState::cqOnly>, Rule::Flag},
    {"roster/sound", rosterField<&RosterState::sound>, Rule::Flag},
    {"roster/notify", rosterField<&RosterState::notify>, Rule::Flag},
    {"roster/highlight", rosterField<&RosterState::highlight>, Rule::Flag},
    {"rig/host", field<&GloboState::rigHost>, Rule::Host},
    {"rig/port", field<&GloboState::rigPort>, Rule::Port},
    {"rig/on", field<&GloboState::rigOn>, Rule::Flag},
    {"rig/followBand", field<&GloboState::rigFollowBand>, Rule::Flag},
    {"antenna/beamWidth", field<&GloboState::beamWidth>, Rule::BeamWidth},
    {"gps/host", field<&GloboState::gpsHost>, Rule::Host},
    {"gps/port", field<&GloboState::gpsPort>, Rule::Port},
    {"gps/on", field<&GloboState::gpsOn>, Rule::Flag},
    {"window/geometry", field<&GloboState::geometry>, Rule::Bytes},
    {"window/panels", field<&GloboState::panels>, Rule::Bytes},
};
const QString kOverlays = QStringLiteral("overlays");

// A stored number as QString::toInt reads it, under the rule of its value.
bool isNumber(const QString& t, bool (*rule)(int))
{
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && rule(n);
}

bool isBand(const QString& t)
{
    const std::vector<std::string>& bands = cluster::Bands();
    return std::find(bands.begin(), bands.end(), t.toStdString()) != bands.end();
}

// Whether a stored text (trimmed) passes its rule.
bool accepts(Rule rule, const QString& t, const std::function<bool(const QString&)>& isLocator)
{
    switch (rule) {
    case Rule::Station:
        return t.isEmpty() || !isLocator || isLocator(t);
    case Rule::View:
        return GloboSettings::views().contains(t);
    case Rule::Host:
        return isHostName(t);
    case Rule::HostOrNone:
        return t.isEmpty() || isHostName(t);
    case Rule::Path:
        return !t.contains(u'\0');
    case Rule::Port:
        return isNumber(t, textrules::IsPort);
    case Rule::Flag:
        return t == u"true" || t == u"false";
    case Rule::GroupOrNone:
        return t.isEmpty() || textrules::IsMulticastGroup(t.toStdString());
    case Rule::FadeMinutes:
        return isNumber(t, textrules::IsFadeMinutes);
    case Rule::CallsignOrNone:
        return t.isEmpty() || textrules::IsCallsign(t.toStdString());
    case Rule::BandOrAll:
        return t.isEmpty() || isBand(t);
    case Rule::BeamWidth:
        return isNumber(t, textrules::IsBeamWidth);
    case Rule::Bytes:
        break;
    }
    return false;
}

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

} // namespace

bool isHostName(const QString& host)
{
    return textrules::IsHostName(std::u16string_view(reinterpret_cast<const char16_t*>(host.utf16()), host.size()),
                                 [](char16_t c) { return QChar(c).isLetterOrNumber(); });
}

GloboState::GloboState()
    : rotatorHost(QString::fromLatin1(rotator::kDefaultHost)), rotatorPort(rotator::kDefaultPort),
      rigHost(QString::fromLatin1(rig::kDefaultHost)), rigPort(rig::kDefaultPort), beamWidth(textrules::kDefaultBeamWidth),
      gpsHost(QString::fromLatin1(gps::kDefaultHost)), gpsPort(gps::kDefaultPort)
{
}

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
    for (const Setting& setting : kSettings) {
        const auto it = parsed.values.find(setting.key);
        if (it == parsed.values.end())
            continue;
        const settingsfile::Value value = settingsfile::Decode(it->second);
        const QString t = QString::fromStdString(value.text).trimmed();
        // A list ("a, b") or bytes (@ByteArray) is no single value, and text no bytes.
        const bool fits = setting.rule == Rule::Bytes ? value.kind == settingsfile::Value::Bytes
                                                      : value.kind == settingsfile::Value::Text && accepts(setting.rule, t, isLocator);
        if (!fits) {
            refused << QString::fromLatin1(setting.key);
            continue;
        }
        std::visit(
            [&](auto at) {
                auto& into = at(state);
                using Field = std::remove_reference_t<decltype(into)>;
                if constexpr (std::is_same_v<Field, QByteArray>)
                    into = QByteArray::fromStdString(value.text);
                else if constexpr (std::is_same_v<Field, bool>)
                    into = t == u"true";
                else if constexpr (std::is_same_v<Field, int>)
                    into = t.toInt();
                else
                    into = t;
            },
            setting.field);
    }
    state.onAir.callsign = state.onAir.callsign.toUpper();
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
    GloboState values = state;
    for (const Setting& setting : kSettings)
        std::visit([&](auto at) { s.setValue(QString::fromLatin1(setting.key), at(values)); }, setting.field);
    for (auto it = state.overlays.cbegin(); it != state.overlays.cend(); ++it)
        s.setValue(kOverlays + u'/' + it.key(), it.value());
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
