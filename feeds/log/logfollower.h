#pragma once
// The log behind the worked-squares overlay: reads an ADIF file into the pure
// log model and follows it while a logger writes to it. Appended records are
// read from the end of the last complete record; a file that shrinks or whose
// bytes before that point change (replaced, rewritten) is read again from the
// start; a deleted file keeps the last state and says so.
//
// A large log is read on a worker thread, so that the window answers meanwhile:
// the worker owns the new model until it has read the file whole, the log shown
// stays until then, and cancelLoading() keeps it. Only the model and a buffer of
// one step are held, never the log's text; the progress is polled from the event
// loop.
//
// Its state: off (no log), connected (followed or being read; the detail says
// which), or refused (deleted, or a file that could not be opened: why).

#include "feedstate.h"
#include "gridlog.h"
#include "logloader.h"
#include "need.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>
#include <atomic>
#include <memory>
#include <thread>

class LogFollower : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString fileName READ fileName NOTIFY fileNameChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(Award award READ award WRITE setAward NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString loadingName READ loadingName NOTIFY loadingChanged)
    Q_PROPERTY(FeedState state READ state NOTIFY stateChanged)
public:
    enum class Award { None, Vucc, Ffma, Dxcc, Waz, Was };
    Q_ENUM(Award)

    explicit LogFollower(QObject* parent = nullptr);
    ~LogFollower() override;

    // Reads the file from its start and watches it; false (and the reason in
    // *error) when it cannot be read. An empty name closes the log. A file
    // longer than one step goes on loading after the return (loading()).
    bool open(const QString& fileName, QString* error = nullptr);
    bool loading() const { return static_cast<bool>(next_); }
    QString loadingName() const { return nextName_; }
    // Reads the rest of the log being loaded at once (a screenshot waits for it).
    void finishLoading();
    QString fileName() const { return fileName_; }
    bool deleted() const { return deleted_; }
    QString status() const { return status_; }
    FeedState state() const { return state_; }

    const logbook::GridLog& log() const { return shown_->log; }
    // Its entities, zones and states, by band and mode class.
    const logbook::AwardLog& awards() const { return shown_->awards; }
    // The country file that gave the log's records their entities; null before the first log.
    const logbook::CountryFile* countries() const { return countries_.get(); }
    // What the user chases, for the on-air stations' needs: the award chosen (every award
    // without one) and the confirmations accepted.
    logbook::Goals goals() const;
    const logbook::LoadSummary& summary() const { return shown_->loader.summary(); }

    // Band, mode and confirmations; FFMA chosen, its band (6 m without satellites) wins.
    logbook::Filter filter() const { return filter_; }
    void setFilter(const logbook::Filter& filter);
    Award award() const { return award_; }
    void setAward(Award award);
    // VUCC chosen and the chosen band (or the satellites) has a VUCC award: every square counts.
    bool vuccCounts() const;
    // The squares under the filter in force, made again when the log or the filter changes.
    const logbook::SquareStates& states() const { return states_; }
    // "6 m: 8 trabalhados, 3 confirmados" and the award's progress, for the side panel.
    QString countsText() const;
    // The log's first faults, one a line ("byte 120, record 3: ..."), as gridcalc words them; empty without any.
    QString faultsText() const;

    // A contact logged elsewhere this run (WSJT-X's QSO Logged): counted with the
    // log's own from now on, and kept across re-reads, until the log is closed.
    // The file is never written.
    void addLoggedContact(const logbook::Contact& contact);

public slots:
    // Reads what the file gained since the last read (the watcher calls it).
    void refresh();
    // Stops loading a log; the log shown before stays.
    void cancelLoading();

signals:
    void changed();  // the states, the counts or the filter
    void fileNameChanged(const QString& fileName);
    void statusChanged(const QString& status);
    void stateChanged(const FeedState& state);
    void loadingChanged(bool loading);
    // Of the log being loaded, in thousandths of its bytes.
    void loadProgress(int permille);

private:
    // A log read from a file: the model, its loader (which refers to it, so the
    // two never move), the bytes before the resume offset.
    struct Loaded {
        explicit Loaded(const logbook::CountryFile* countries) : loader(log, &awards, countries) {}
        logbook::GridLog log;
        logbook::AwardLog awards;
        logbook::LogLoader loader;
        QByteArray tail;
    };
    // Reads at most `bytes` from the resume offset (all of it when 0); true at the file's end.
    static bool readStep(Loaded& loaded, const QString& fileName, qint64 bytes);
    // To the end, in steps of `bytes` or more; between steps `done` gets the offset
    // reached, and a `stop` set ends the reading (false then).
    static bool readToEnd(Loaded& loaded, const QString& fileName, qint64 bytes = 0,
                          const std::atomic<bool>* stop = nullptr, std::atomic<qint64>* done = nullptr);
    void startWorker();
    void stopWorker();
    void workerDone(int generation);
    void reportProgress();
    void endLoading();
    void showStatus();
    void restart();
    void update();
    void setStatus(const QString& status, FeedState::Kind kind = FeedState::Kind::Connected);
    void setState(const FeedState& state);
    logbook::Filter effectiveFilter() const;
    void addLoggedContacts(Loaded& loaded) const;

    QString fileName_;
    std::shared_ptr<const logbook::CountryFile> countries_;  // read with the first log
    std::unique_ptr<Loaded> shown_ = std::make_unique<Loaded>(nullptr);
    std::unique_ptr<Loaded> next_;  // the log being loaded in steps
    QString nextName_;
    int progress_ = 0;  // thousandths
    QTimer step_;  // polls the worker's progress while it reads
    std::thread worker_;
    std::atomic<bool> stopWorker_{false};
    std::atomic<qint64> workerOffset_{0};
    int generation_ = 0;  // of the worker last started: a late word from an earlier one is ignored
    logbook::Filter filter_;
    Award award_ = Award::None;
    logbook::SquareStates states_;
    std::vector<logbook::Contact> loggedContacts_;  // bounded: kMaxLoggedContacts
    QFileSystemWatcher watcher_;
    QTimer reappear_;  // while the file is gone: look for it again now and then
    bool deleted_ = false;
    QString status_;
    FeedState state_;
};
