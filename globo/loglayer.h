#pragma once
// The log behind the worked-squares overlay: reads an ADIF file into the pure
// log model and follows it while a logger writes to it. Appended records are
// read from the end of the last complete record; a file that shrinks or whose
// bytes before that point change (replaced, rewritten) is read again from the
// start; a deleted file keeps the last state and says so.

#include "gridlog.h"
#include "logloader.h"

#include <QByteArray>
#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

class LogLayer : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString fileName READ fileName NOTIFY fileNameChanged)
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(Award award READ award WRITE setAward NOTIFY changed)
public:
    enum class Award { None, Vucc, Ffma };
    Q_ENUM(Award)

    explicit LogLayer(QObject* parent = nullptr);

    // Reads the file from its start and watches it; false (and the reason in
    // *error) when it cannot be read. An empty name closes the log.
    bool open(const QString& fileName, QString* error = nullptr);
    QString fileName() const { return fileName_; }
    bool deleted() const { return deleted_; }
    QString status() const { return status_; }

    const logbook::GridLog& log() const { return log_; }
    const logbook::LoadSummary& summary() const { return loader_.summary(); }

    // Band, mode and confirmations; FFMA chosen, its band (6 m without satellites) wins.
    logbook::Filter filter() const { return filter_; }
    void setFilter(const logbook::Filter& filter);
    Award award() const { return award_; }
    void setAward(Award award);
    // The squares under the filter in force, made again when the log or the filter changes.
    const logbook::SquareStates& states() const { return states_; }
    // "6 m: 8 trabalhados, 3 confirmados" and the award's progress, for the side panel.
    QString countsText() const;

public slots:
    // Reads what the file gained since the last read (the watcher calls it).
    void refresh();

signals:
    void changed();  // the states, the counts or the filter
    void fileNameChanged(const QString& fileName);
    void statusChanged(const QString& status);

private:
    void readFromResume();
    void restart();
    void update();
    void setStatus(const QString& status);
    logbook::Filter effectiveFilter() const;

    QString fileName_;
    logbook::GridLog log_;
    logbook::LogLoader loader_{log_};
    logbook::Filter filter_;
    Award award_ = Award::None;
    logbook::SquareStates states_;
    QFileSystemWatcher watcher_;
    QTimer reappear_;  // while the file is gone: look for it again now and then
    QByteArray tail_;  // the bytes just before the resume offset, to notice a rewrite
    bool deleted_ = false;
    QString status_;
};
