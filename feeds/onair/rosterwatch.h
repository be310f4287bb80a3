#pragma once
// Who is needed among what is on the air, kept current: the roster made again
// (at most a few times a second, however fast decodes and spots arrive) when
// the stations, the spots or the log change; the stations that have just
// become needed announced once; the needed WSJT-X callers coloured in the
// Band Activity window of the instance that decoded them, and uncoloured when
// they stop being needed or the program closes. No drawing.

#include "highlights.h"
#include "roster.h"

#include <QObject>
#include <QTimer>
#include <set>

class OnAir;

class RosterWatch : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool highlighting READ highlighting WRITE setHighlighting)
public:
    explicit RosterWatch(OnAir* onAir, QObject* parent = nullptr);
    ~RosterWatch() override;

    // Every station heard within the fade time, unfiltered, in the roster's order.
    const std::vector<onair::RosterRow>& rows() const { return rows_; }

    // WSJT-X's colours for a needed station and for one worked but not confirmed.
    struct Colours {
        wsjtx::Color background, foreground;
    };
    void setHighlightColours(Colours needed, Colours worked);
    bool highlighting() const { return highlighting_; }
    void setHighlighting(bool on);

public slots:
    // Makes the roster again now (the coalescing timer calls it).
    void update();
    // Asks for an update within the coalescing interval.
    void schedule();
    // Takes every highlight back from WSJT-X.
    void clearHighlights();

signals:
    void changed();
    // A station that was not needed (or not heard) a moment ago is needed now.
    void neededAppeared(const onair::RosterRow& row);

private:
    void highlight();

    OnAir* onAir_;
    QTimer coalesce_;
    std::vector<onair::RosterRow> rows_;
    std::set<std::pair<std::string, std::string>> needed_;  // call and band
    onair::Highlights highlights_;
    Colours neededColours_, workedColours_;  // none (invalid) until set: nothing is coloured
    bool highlighting_ = true;
};
