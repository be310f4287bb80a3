/*
 * Reads an ADIF log, follows the file as it grows, and works out the grid states, award progress
 * and status texts. open() reads a first step itself and leaves the rest of a longer log to a
 * worker thread, which fills next_ while shown_ stays on display; endLoading() then swaps the two.
 * After that the file watcher, or a timer while the file is gone, calls refresh(), which reads
 * what was appended or starts over if the file was rewritten. Contacts handed in by
 * addLoggedContact() are kept apart from the file and put back whenever it is read anew.
 */
#include "logfollower.h"

#include "adifreader.h"
#include "awards.h"
#include "bands.h"
#include "countrytable.h"

#include <QFile>
#include <QFileInfo>
#include <istream>
#include <streambuf>

namespace {
constexpr qint64 kTail = 256;        // bytes compared before the resume offset
// How often a deleted file is looked for until it is back.
constexpr int kReappearMs = 1000;
// A log of one step is read at once; a longer one on the worker, in longer steps.
constexpr qint64 kStepBytes = 1 << 20;
// The stop flag is looked at between steps, so a longer step also means a longer wait for the
// worker to stop.
constexpr qint64 kWorkerStepBytes = 8 << 20;
constexpr int kProgressMs = 50;

// Bytes in memory as a stream for the loader (std::spanstream comes with C++23).
class MemoryBuffer : public std::streambuf {
public:
    // Reads straight from the caller's bytes without a copy, so they must outlive the stream.
    MemoryBuffer(char* data, qsizetype size) { setg(data, data, data + size); }
};

// A contact logged elsewhere (WSJT-X) as the award model takes it: its entity and
// zone from the call; no state, no confirmation.
logbook::AwardContact awardContactOf(const logbook::Contact& c, const logbook::CountryFile* countries)
{
    logbook::AwardContact a;
    if (countries)
        if (const auto place = countries->Locate(c.call)) {
            // A call can be placed without an entity: dxcc is then 0, while the zones are still
            // filled in.
            a.dxcc = place->entity ? place->entity->countsFor : 0;
            a.cqZone = place->cqZone;
            a.ituZone = place->ituZone;
        }
    a.band = c.band;
    a.mode = logbook::ModeClassOf(c.mode, c.submode);
    a.satellite = c.satellite;
    return a;
}

QString bandLabel(int band)
{
    // `band` indexes the table unchecked, so -1, which stands for all bands, must be handled by
    // the caller.
    const auto label = logbook::Bands()[static_cast<std::size_t>(band)].label;
    return QString::fromUtf8(label.data(), static_cast<qsizetype>(label.size()));
}
} // namespace

LogFollower::LogFollower(QObject* parent) : QObject(parent)
{
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &LogFollower::refresh);
    reappear_.setInterval(kReappearMs);
    connect(&reappear_, &QTimer::timeout, this, &LogFollower::refresh);
    step_.setInterval(kProgressMs);
    connect(&step_, &QTimer::timeout, this, &LogFollower::reportProgress);
}

// The worker uses members of this object, and destroying a std::thread that is still joinable ends
// the program, so it is joined first.
LogFollower::~LogFollower() { stopWorker(); }

bool LogFollower::open(const QString& fileName, QString* error)
{
    if (!fileName.isEmpty()) {
        // The file is tried before anything changes: on failure the log shown and a load under way
        // go on as they were, and only the state turns to Refused.
        QFile probe(fileName);
        if (QFileInfo(fileName).isDir() || !probe.open(QIODevice::ReadOnly)) {
            const QString reason = QFileInfo(fileName).isDir() ? tr("%1 é uma pasta, não um log").arg(fileName)
                                                               : tr("não foi possível abrir %1: %2").arg(fileName, probe.errorString());
            if (error)
                *error = reason;
            setState({FeedState::Kind::Refused, reason});
            return false;
        }
    }
    cancelLoading();
    if (!countries_ && !fileName.isEmpty())
        countries_ = loadCountryFile();  // none: entities come from the records' DXCC fields alone
    next_ = std::make_unique<Loaded>(countries_.get());
    nextName_ = fileName;
    progress_ = 0;
    // An empty name skips the reading and swaps in an empty Loaded, which is how a log is closed.
    if (fileName.isEmpty() || readStep(*next_, nextName_, kStepBytes)) {
        endLoading();
        return true;
    }
    startWorker();
    emit loadingChanged(true);
    reportProgress();
    return true;
}

// The worker owns *next_ until it posts workerDone() (or is stopped and joined).
void LogFollower::startWorker()
{
    stopWorker_ = false;
    workerOffset_ = static_cast<qint64>(next_->loader.resumeOffset());
    step_.start();
    // Each worker carries its own number, so that workerDone() can tell a call queued by an
    // earlier load from the present one.
    const int generation = ++generation_;
    worker_ = std::thread([this, loaded = next_.get(), name = nextName_, generation] {
        // The queued call runs workerDone() on this object's thread, not the worker's. A stopped
        // worker gets false from readToEnd() and posts nothing.
        if (readToEnd(*loaded, name, kWorkerStepBytes, &stopWorker_, &workerOffset_))
            QMetaObject::invokeMethod(this, [this, generation] { workerDone(generation); }, Qt::QueuedConnection);
    });
}

void LogFollower::stopWorker()
{
    // The join waits for the step in hand to end, since the flag is not seen in the middle of one.
    stopWorker_ = true;
    if (worker_.joinable())
        worker_.join();
}

void LogFollower::workerDone(int generation)
{
    // Load 1 may have posted its call just before it was cancelled and load 2 begun: the call
    // arrives with 1 while generation_ is 2, and must not end load 2. After finishLoading() it
    // finds next_ empty.
    if (generation != generation_ || !next_ || !worker_.joinable())
        return;  // cancelled or finished meanwhile
    worker_.join();
    endLoading();
}

void LogFollower::reportProgress()
{
    if (!next_)
        return;
    // Progress comes through this atomic, because the loader itself belongs to the worker while it
    // runs.
    const qint64 done = workerOffset_;
    const qint64 size = QFileInfo(nextName_).size();
    // In thousandths, held at 999 until endLoading() sends 1000: 3 MB read of 4 MB give 750, shown
    // as 75%. The file can grow or shrink during the load, hence the cap and the test for zero.
    progress_ = size > 0 ? static_cast<int>(std::min<qint64>(999, done * 1000 / size)) : 0;
    emit loadProgress(progress_);
    showStatus();
}

void LogFollower::finishLoading()
{
    if (!next_)
        return;
    // The stop flag stays clear here, so this blocks until the whole log is read. The workerDone()
    // that the worker queued comes later and does nothing.
    if (worker_.joinable())
        worker_.join();  // it reads to the end
    else
        readToEnd(*next_, nextName_);
    endLoading();
}

void LogFollower::cancelLoading()
{
    if (!next_)
        return;
    // An active step_ timer means that loadingChanged(true) goes with this load; it is noted
    // before the timer stops, so that the matching false is sent only then.
    const bool stepping = step_.isActive();
    step_.stop();
    // The worker must be joined before next_ is freed, since it is reading into it.
    stopWorker();
    next_.reset();
    nextName_.clear();
    if (stepping)
        emit loadingChanged(false);
    showStatus();
}

// The log read whole takes the place of the one shown.
void LogFollower::endLoading()
{
    const bool stepping = step_.isActive();
    step_.stop();
    if (!watcher_.files().isEmpty())
        watcher_.removePaths(watcher_.files());
    reappear_.stop();
    deleted_ = false;
    // Logged contacts go with the file name: opening the same log again keeps them, another log
    // starts without them.
    if (nextName_ != fileName_)
        loggedContacts_.clear();
    // Contacts logged during the load went into the old shown_ and the list; the list puts them
    // into the new one.
    shown_ = std::move(next_);
    addLoggedContacts(*shown_);
    fileName_ = nextName_;
    nextName_.clear();
    emit fileNameChanged(fileName_);
    if (!fileName_.isEmpty())
        watcher_.addPath(fileName_);
    if (stepping) {
        emit loadProgress(1000);
        emit loadingChanged(false);
    }
    showStatus();
    update();
    if (stepping)
        refresh();  // what a logger wrote meanwhile, or a file gone during the load
}

bool LogFollower::readStep(Loaded& loaded, const QString& fileName, qint64 bytes)
{
    QFile file(fileName);
    const auto resume = static_cast<qint64>(loaded.loader.resumeOffset());
    // A file that cannot be read counts as at its end, otherwise readToEnd() would loop on it for
    // ever.
    if (!file.open(QIODevice::ReadOnly) || !file.seek(resume))
        return true;
    // Reading starts at the loader's resume offset, not where the last chunk ended, so a record
    // cut off by the chunk is read again from its start.
    QByteArray chunk = file.read(bytes);
    const bool atEnd = file.atEnd();
    MemoryBuffer buffer(chunk.data(), chunk.size());
    std::istream in(&buffer);
    loaded.loader.Read(in);
    const auto end = static_cast<qint64>(loaded.loader.resumeOffset());
    // Keeps up to kTail bytes that end at the resume offset, for refresh() to compare: an offset
    // of 1000 keeps bytes 744 to 999, an offset of 100 keeps all 100.
    const qint64 from = std::max<qint64>(0, end - kTail);
    if (file.seek(from))
        loaded.tail = file.read(end - from);
    return atEnd;
}

bool LogFollower::readToEnd(Loaded& loaded, const QString& fileName, qint64 bytes, const std::atomic<bool>* stop,
                            std::atomic<qint64>* done)
{
    for (bytes = std::max(bytes, kStepBytes);;) {
        // Stopping between steps leaves the loader at a resume offset, never inside a Read().
        if (stop && *stop)
            return false;
        const std::uint64_t before = loaded.loader.resumeOffset();
        if (readStep(loaded, fileName, bytes))
            return true;
        if (loaded.loader.resumeOffset() == before)
            bytes *= 2;  // a record (or header) longer than a step makes no progress: longer steps
        if (done)
            *done = static_cast<qint64>(loaded.loader.resumeOffset());
    }
}

void LogFollower::refresh()
{
    if (fileName_.isEmpty())
        return;
    const QFileInfo info(fileName_);
    if (!info.exists()) {
        // Only the first miss changes the status and starts the timer; later ticks return quietly,
        // and the contacts read so far stay on show.
        if (!deleted_) {
            deleted_ = true;
            reappear_.start();
            showStatus();
        }
        return;
    }
    if (deleted_) {  // back again, maybe another file: read it from the start
        deleted_ = false;
        reappear_.stop();
        restart();
    }
    if (!watcher_.files().contains(fileName_))
        watcher_.addPath(fileName_);  // a logger that replaces its file drops the watch
    const auto resume = static_cast<qint64>(shown_->loader.resumeOffset());
    const QByteArray& tail = shown_->tail;
    // With a resume offset of 5000, a size of 4200 means the file was rewritten. At 6000 the bytes
    // just before 5000 decide: if they are unchanged, the file only grew and reading goes on from
    // there.
    bool rewritten = info.size() < resume;
    if (!rewritten && resume > 0) {
        QFile file(fileName_);
        if (file.open(QIODevice::ReadOnly) && file.seek(resume - tail.size()))
            rewritten = file.read(tail.size()) != tail;
    }
    if (rewritten)
        restart();
    readToEnd(*shown_, fileName_);
    showStatus();
    update();
}

void LogFollower::restart()
{
    // The logged contacts are not taken from the file, so reading it again would not bring them
    // back; they are added here, before the records.
    shown_->loader.Restart();
    shown_->tail.clear();
    addLoggedContacts(*shown_);
}

void LogFollower::addLoggedContact(const logbook::Contact& contact)
{
    constexpr std::size_t kMaxLoggedContacts = 10000;  // a long contest weekend's worth
    // Without an open log, or past the limit, the contact is dropped altogether: neither kept for
    // later nor shown.
    if (fileName_.isEmpty() || loggedContacts_.size() >= kMaxLoggedContacts)
        return;
    // Kept in the list for the next restart or load, and added to the shown log at once so the map
    // need not wait for the file.
    loggedContacts_.push_back(contact);
    shown_->log.Add(contact);
    shown_->awards.Add(awardContactOf(contact, countries_.get()));
    update();
}

void LogFollower::addLoggedContacts(Loaded& loaded) const
{
    for (const logbook::Contact& c : loggedContacts_) {
        loaded.log.Add(c);
        loaded.awards.Add(awardContactOf(c, countries_.get()));
    }
}

logbook::Goals LogFollower::goals() const
{
    logbook::Goals g;
    switch (award_) {
    // No award chosen means that every award is a goal, not none.
    case Award::None: g.awards = logbook::kAllAwards; break;
    case Award::Vucc: g.awards = logbook::AwardBit(logbook::Award::Vucc); break;
    case Award::Ffma: g.awards = logbook::AwardBit(logbook::Award::Ffma); break;
    case Award::Dxcc: g.awards = logbook::AwardBit(logbook::Award::Dxcc); break;
    case Award::Waz: g.awards = logbook::AwardBit(logbook::Award::Waz); break;
    case Award::Was: g.awards = logbook::AwardBit(logbook::Award::Was); break;
    }
    g.confirmations = filter_.confirmations;
    return g;
}

void LogFollower::showStatus()
{
    // The order of these tests decides what is told: a load under way comes before everything
    // about the log still shown, and a deleted file before its counts.
    if (next_ && step_.isActive()) {
        setStatus(tr("lendo %1… %2%").arg(QFileInfo(nextName_).fileName()).arg(progress_ / 10));
        return;
    }
    if (fileName_.isEmpty()) {
        setStatus({}, FeedState::Kind::Off);
        return;
    }
    const QString shown = QFileInfo(fileName_).fileName();
    if (deleted_) {
        setStatus(tr("%1 foi apagado; o mapa mostra o último estado lido").arg(shown), FeedState::Kind::Refused);
        return;
    }
    const logbook::LoadSummary& s = shown_->loader.summary();
    // The file has bytes, yet the loader found no ADIF and never moved past the start. An empty
    // file does not land here; it reads as 0 records.
    if (!s.adifData && shown_->loader.resumeOffset() == 0 && QFileInfo(fileName_).size() > 0) {
        // Text alone, as gridcalc says of it; still followed, for a logger that starts writing.
        setStatus(tr("%1: nenhum dado ADIF (nem campo, <EOH> ou <EOR>)").arg(shown));
        return;
    }
    QString text = s.records == 1 ? tr("%1: 1 registro").arg(shown) : tr("%1: %2 registros").arg(shown).arg(s.records);
    if (s.unplacedCount() > 0)
        text += tr(", %1 fora do mapa (sem quadrado ou banda)").arg(s.unplacedCount());
    if (s.faults > 0)
        text += s.faults == 1 ? tr(", 1 defeito no arquivo") : tr(", %1 defeitos no arquivo").arg(s.faults);
    setStatus(text);
}

void LogFollower::setFilter(const logbook::Filter& filter)
{
    filter_ = filter;
    update();
}

void LogFollower::setAward(Award award)
{
    if (award_ == award)
        return;
    award_ = award;
    update();
}

logbook::Filter LogFollower::effectiveFilter() const
{
    logbook::Filter f = filter_;
    // FFMA sets its own band and leaves satellites out, whatever the user chose. Only the copy is
    // changed, so the user's filter is back once another award is picked.
    if (award_ == Award::Ffma) {
        f.band = logbook::FfmaBand();
        f.satellite = logbook::Satellite::Exclude;
    }
    return f;
}

// True only if the band or satellite choice in force has a VUCC threshold; without one,
// countsText() leaves the award line out.
bool LogFollower::vuccCounts() const
{
    const logbook::Filter f = effectiveFilter();
    return award_ == Award::Vucc && logbook::VuccThreshold(f.band, f.satellite == logbook::Satellite::Only) > 0;
}

void LogFollower::update()
{
    // The states are worked out anew from the whole log, so this must run after each change to the
    // log, the filter or the award.
    states_ = shown_->log.States(effectiveFilter());
    emit changed();
}

void LogFollower::setStatus(const QString& status, FeedState::Kind kind)
{
    // Comes before the test on the text, so that a change of kind under the same words is still
    // published.
    setState({kind, status});
    if (status_ == status)
        return;
    status_ = status;
    emit statusChanged(status_);
}

void LogFollower::setState(const FeedState& state)
{
    if (state == state_)
        return;
    state_ = state;
    emit stateChanged(state_);
}

QString LogFollower::countsText() const
{
    if (fileName_.isEmpty())
        return tr("Nenhum log aberto");
    const logbook::Filter f = effectiveFilter();
    // Satellite contacts only takes precedence over a chosen band, and a negative band means all
    // of them, so bandLabel() gets only a valid index.
    const QString layer = f.satellite == logbook::Satellite::Only ? tr("Satélite")
                          : f.band >= 0                           ? bandLabel(f.band)
                                                                  : tr("Todas as bandas");
    QString text = tr("%1: %2 trabalhados, %3 confirmados").arg(layer).arg(states_.worked()).arg(states_.confirmed());
    logbook::Progress p;
    QString award;
    if (award_ == Award::Ffma) {
        p = logbook::FfmaProgress(states_);
        award = QStringLiteral("FFMA");
    } else if (vuccCounts()) {
        p = logbook::VuccProgress(states_, f.band, f.satellite == logbook::Satellite::Only);
        award = QStringLiteral("VUCC");
    }
    // These awards count entities, zones or states from shown_->awards, not grid squares from
    // states_, so they have their own filter and return early.
    if (award_ == Award::Dxcc || award_ == Award::Waz || award_ == Award::Was) {
        const logbook::Award unit = award_ == Award::Dxcc ? logbook::Award::Dxcc : award_ == Award::Waz ? logbook::Award::Waz : logbook::Award::Was;
        logbook::AwardFilter af;
        // For satellite contacts the band is left open with -1, even if the user's filter names
        // one.
        af.band = f.satellite == logbook::Satellite::Only ? -1 : f.band;
        af.satellite = f.satellite == logbook::Satellite::Only;
        af.mode = logbook::ModeClassOf(f.mode, {});
        af.confirmations = f.confirmations;
        const logbook::AwardProgress u = logbook::UnitAwardProgress(shown_->awards, unit, af);
        const auto name = logbook::AwardName(unit);
        text += QLatin1Char('\n') + tr("%1: %2 trabalhados, %3 confirmados de %4")
                                        .arg(QString::fromLatin1(name.data(), qsizetype(name.size())))
                                        .arg(u.worked).arg(u.confirmed).arg(u.total);
        if (u.deletedWorked > 0)
            text += QLatin1Char('\n') + tr("e %1 entidades extintas (não contam)").arg(u.deletedWorked);
        return text;
    }
    // `needed` stays 0 when no grid award applies, and then only the counts of the layer are
    // shown.
    if (!award.isEmpty() && p.needed > 0)
        text += QLatin1Char('\n')
                + tr("%1: %2 trabalhados, %3 confirmados de %4").arg(award).arg(p.worked).arg(p.confirmed).arg(p.needed);
    return text;
}

QString LogFollower::faultsText() const
{
    constexpr std::size_t kShown = 5;
    const logbook::LoadSummary& s = summary();
    QStringList lines;
    for (std::size_t i = 0; i < std::min(kShown, s.faultList.size()); ++i)
        lines << QString::fromStdString(adif::Place(s.faultList[i].offset, s.faultList[i].record) + ": "
                                        + s.faultList[i].text);
    // Counts against all faults found, not just those in the list: 8 faults with 5 lines shown end
    // in "e mais 3".
    if (s.faults > static_cast<long>(lines.size()))
        lines << tr("e mais %1").arg(s.faults - lines.size());
    return lines.join(QLatin1Char('\n'));
}
