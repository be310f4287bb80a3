#include "loglayer.h"

#include "awards.h"
#include "bands.h"

#include <QFile>
#include <QFileInfo>
#include <fstream>

namespace {
constexpr qint64 kTail = 256;        // bytes compared before the resume offset
constexpr int kReappearMs = 1000;

std::string localPath(const QString& name) { return QFile::encodeName(name).toStdString(); }

QString bandLabel(int band)
{
    const auto label = logbook::Bands()[static_cast<std::size_t>(band)].label;
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}
} // namespace

LogLayer::LogLayer(QObject* parent) : QObject(parent)
{
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &LogLayer::refresh);
    reappear_.setInterval(kReappearMs);
    connect(&reappear_, &QTimer::timeout, this, &LogLayer::refresh);
}

bool LogLayer::open(const QString& fileName, QString* error)
{
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    reappear_.stop();
    deleted_ = false;
    loader_.Restart();
    tail_.clear();
    if (fileName.isEmpty()) {
        fileName_.clear();
        emit fileNameChanged(fileName_);
        setStatus({});
        update();
        return true;
    }
    QFile probe(fileName);
    if (QFileInfo(fileName).isDir() || !probe.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QFileInfo(fileName).isDir() ? tr("%1 é uma pasta, não um log").arg(fileName)
                                                 : tr("não foi possível abrir %1: %2").arg(fileName, probe.errorString());
        return false;
    }
    probe.close();
    fileName_ = fileName;
    emit fileNameChanged(fileName_);
    watcher_.addPath(fileName_);
    readFromResume();
    update();
    return true;
}

void LogLayer::refresh()
{
    if (fileName_.isEmpty())
        return;
    const QFileInfo info(fileName_);
    if (!info.exists()) {
        if (!deleted_) {
            deleted_ = true;
            reappear_.start();
            setStatus(tr("%1 foi apagado; o mapa mostra o último estado lido").arg(info.fileName()));
        }
        return;
    }
    if (deleted_) {  // back again, maybe another file: read it from the start
        deleted_ = false;
        reappear_.stop();
        loader_.Restart();
        tail_.clear();
    }
    if (!watcher_.files().contains(fileName_))
        watcher_.addPath(fileName_);  // a logger that replaces its file drops the watch
    const auto resume = static_cast<qint64>(loader_.resumeOffset());
    bool rewritten = info.size() < resume;
    if (!rewritten && resume > 0) {
        QFile file(fileName_);
        if (file.open(QIODevice::ReadOnly) && file.seek(resume - tail_.size()))
            rewritten = file.read(tail_.size()) != tail_;
    }
    if (rewritten)
        restart();
    readFromResume();
    update();
}

void LogLayer::restart()
{
    loader_.Restart();
    tail_.clear();
}

void LogLayer::readFromResume()
{
    std::ifstream in(localPath(fileName_), std::ios::binary);
    if (!in)
        return;
    in.seekg(static_cast<std::streamoff>(loader_.resumeOffset()));
    loader_.Read(in);
    const auto resume = static_cast<qint64>(loader_.resumeOffset());
    QFile file(fileName_);
    const qint64 from = std::max<qint64>(0, resume - kTail);
    if (file.open(QIODevice::ReadOnly) && file.seek(from))
        tail_ = file.read(resume - from);
    const logbook::LoadSummary& s = loader_.summary();
    const QString shown = QFileInfo(fileName_).fileName();
    QString text = s.records == 1 ? tr("%1: 1 registro").arg(shown) : tr("%1: %2 registros").arg(shown).arg(s.records);
    if (s.unplacedCount() > 0)
        text += tr(", %1 fora do mapa (sem quadrado ou banda)").arg(s.unplacedCount());
    if (s.faults > 0)
        text += s.faults == 1 ? tr(", 1 defeito no arquivo") : tr(", %1 defeitos no arquivo").arg(s.faults);
    setStatus(text);
}

void LogLayer::setFilter(const logbook::Filter& filter)
{
    filter_ = filter;
    update();
}

void LogLayer::setAward(Award award)
{
    if (award_ == award)
        return;
    award_ = award;
    update();
}

logbook::Filter LogLayer::effectiveFilter() const
{
    logbook::Filter f = filter_;
    if (award_ == Award::Ffma) {
        f.band = logbook::FfmaBand();
        f.satellite = logbook::Satellite::Exclude;
    }
    return f;
}

void LogLayer::update()
{
    states_ = log_.States(effectiveFilter());
    emit changed();
}

void LogLayer::setStatus(const QString& status)
{
    if (status_ == status)
        return;
    status_ = status;
    emit statusChanged(status_);
}

QString LogLayer::countsText() const
{
    if (fileName_.isEmpty())
        return tr("Nenhum log aberto");
    const logbook::Filter f = effectiveFilter();
    const QString layer = f.satellite == logbook::Satellite::Only ? tr("Satélite")
                          : f.band >= 0                           ? bandLabel(f.band)
                                                                  : tr("Todas as bandas");
    QString text = tr("%1: %2 trabalhados, %3 confirmados").arg(layer).arg(states_.worked()).arg(states_.confirmed());
    logbook::Progress p;
    QString award;
    if (award_ == Award::Ffma) {
        p = logbook::FfmaProgress(states_);
        award = QStringLiteral("FFMA");
    } else if (award_ == Award::Vucc && (f.band >= 0 || f.satellite == logbook::Satellite::Only)) {
        p = logbook::VuccProgress(states_, f.band, f.satellite == logbook::Satellite::Only);
        award = QStringLiteral("VUCC");
    }
    if (!award.isEmpty() && p.needed > 0)
        text += QLatin1Char('\n')
                + tr("%1: %2 trabalhados, %3 confirmados de %4").arg(award).arg(p.worked).arg(p.confirmed).arg(p.needed);
    return text;
}
