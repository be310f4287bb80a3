#pragma once
// The one state a feed is in, which the window shows beside the feed's name for as
// long as it lasts (a transient message goes to the status bar instead). Each feed
// publishes it as its `state` property, with stateChanged().
//
//   Off           not asked for anything (no port, no node, no log), or stopped
//   Listening     ready and waiting: bound to its port, nothing received yet
//   Heard         datagrams arrive; `at` is when the last one did
//   Connected     connected, or the file followed (detail: to what, or its summary)
//   Reconnecting  trying again at `at` (a past or present `at`: connecting now)
//   Refused       could not be had, and nothing retries on its own (detail: why)
//
// `detail` comes from the feed and may hold text from the network: show it as plain text.

#include <QMetaType>
#include <QObject>
#include <QString>

struct FeedState {
    Q_GADGET
    Q_PROPERTY(Kind kind MEMBER kind)
    Q_PROPERTY(QString detail MEMBER detail)
    Q_PROPERTY(qint64 at MEMBER at)

public:
    enum class Kind { Off, Listening, Heard, Connected, Reconnecting, Refused };
    Q_ENUM(Kind)

    Kind kind = Kind::Off;
    QString detail;
    qint64 at = 0;  // UTC seconds, for Heard and Reconnecting; 0 otherwise

    bool operator==(const FeedState&) const = default;

    // Whether the words change as the clock runs (heard N s ago, again in N s).
    bool ticks() const { return kind == Kind::Heard || kind == Kind::Reconnecting; }
};
Q_DECLARE_METATYPE(FeedState)

// The state in words at UTC second `now`: "ouvido há 12 s", then the detail on a line of its own.
QString feedStateText(const FeedState& state, qint64 now);
