#include "settings.h"

#include "rotator_protocol.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringDecoder>

namespace {
const QString kQth = QStringLiteral("station/qth");
const QString kDx = QStringLiteral("station/dx");
const QString kView = QStringLiteral("window/view");
const QString kGeometry = QStringLiteral("window/geometry");
const QString kOverlays = QStringLiteral("overlays");
const QString kHost = QStringLiteral("rotator/host");
const QString kPort = QStringLiteral("rotator/port");
const QString kLog = QStringLiteral("log/file");

// A settings file is lines of "[section]", "key=value", comments and blanks in
// UTF-8; QSettings reads on past anything else, so a file that is not that
// (binary, another format, truncated) is caught here.
bool looksLikeSettings(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(bytes);
    if (utf8.hasError() || bytes.contains('\0'))
        return false;
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') ? !line.endsWith(u']') : line.indexOf(u'=') < 1)
            return false;
    }
    return true;
}

bool isHostName(const QString& host)
{
    if (host.isEmpty() || host.size() > 253)
        return false;
    for (QChar c : host)
        if (!(c.isLetterOrNumber() || c == u'.' || c == u'-' || c == u'_' || c == u':'))
            return false;
    return true;
}
} // namespace

GloboState::GloboState() : rotatorHost(QString::fromLatin1(rotator::kDefaultHost)), rotatorPort(rotator::kDefaultPort) {}

QString GloboSettings::defaultFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Brovalia"), QStringLiteral("globo"))
        .fileName();
}

GloboSettings::GloboSettings(QString file) : file_(std::move(file)) {}

GloboState GloboSettings::load(QString* warning, const std::function<bool(const QString&)>& isLocator)
{
    GloboState state;
    corrupt_ = false;
    if (warning)
        warning->clear();
    if (!QFileInfo::exists(file_))
        return state;
    QSettings s(file_, QSettings::IniFormat);
    const bool readable = QFileInfo(file_).isFile() && QFileInfo(file_).isReadable() && s.status() != QSettings::AccessError;
    if (!readable || s.status() != QSettings::NoError || !looksLikeSettings(file_)) {
        corrupt_ = readable;
        if (warning)
            *warning = tr("globo: configurações em %1 %2; usando os padrões")
                           .arg(file_, corrupt_ ? tr("corrompidas") : tr("ilegíveis"));
        return state;
    }

    QStringList refused;
    auto text = [&](const QString& key, QString& into, const std::function<bool(const QString&)>& ok) {
        if (!s.contains(key))
            return;
        const QVariant value = s.value(key);
        const QString t = value.toString().trimmed();
        // A list ("a, b") or bytes (@ByteArray) is no single value.
        const bool single = value.typeId() != QMetaType::QStringList && value.typeId() != QMetaType::QByteArray;
        if (single && ok(t))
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
    QString port;
    text(kPort, port, [](const QString& t) {
        bool ok = false;
        const int n = t.toInt(&ok);
        return ok && n >= 1 && n <= 65535;
    });
    if (!port.isEmpty())
        state.rotatorPort = port.toInt();
    if (s.contains(kGeometry)) {
        if (s.value(kGeometry).typeId() == QMetaType::QByteArray)
            state.geometry = s.value(kGeometry).toByteArray();
        else
            refused << kGeometry;
    }
    s.beginGroup(kOverlays);
    for (const QString& name : s.childKeys()) {
        const QString t = s.value(name).toString();
        if (t == u"true" || t == u"false")
            state.overlays[name] = t == u"true";
        else
            refused << kOverlays + u'/' + name;
    }
    s.endGroup();

    if (!refused.isEmpty() && warning)
        *warning = tr("globo: valores sem sentido em %1 (%2); usando os padrões para eles")
                       .arg(file_, refused.join(QStringLiteral(", ")));
    return state;
}

bool GloboSettings::save(const GloboState& state, QString* error)
{
    if (corrupt_) {
        const QString aside = file_ + QStringLiteral(".bad");
        QFile::remove(aside);
        QFile::rename(file_, aside);
        corrupt_ = false;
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
    s.sync();
    if (s.status() == QSettings::NoError)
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
