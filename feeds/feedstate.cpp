/*
 * Puts a feed's state into words for the window: a phrase for its kind, with any span of time
 * counted against the caller's `now`, then the feed's own detail on a second line when there is
 * one.
 */
#include "feedstate.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
class Words {
    Q_DECLARE_TR_FUNCTIONS(FeedState)
public:
    // A span of seconds in the fewest words that tell it: "12 s", "5 min", "3 h".
    static QString span(qint64 seconds)
    {
        // A time ahead of `now`, as after the clock is set back, reads "0 s" rather than a
        // negative span.
        seconds = std::max<qint64>(0, seconds);
        // Division cuts down, and a unit starts at two of itself: 119 gives "119 s", 120 "2 min",
        // 7199 "119 min", 7200 "2 h".
        if (seconds < 120)
            return tr("%1 s").arg(seconds);
        if (seconds < 2 * 3600)
            return tr("%1 min").arg(seconds / 60);
        return tr("%1 h").arg(seconds / 3600);
    }

    static QString of(const FeedState& state, qint64 now)
    {
        switch (state.kind) {
        case FeedState::Kind::Off:
            return tr("desligado");
        case FeedState::Kind::Listening:
            return tr("à escuta, nada ouvido");
        case FeedState::Kind::Heard:
            return tr("ouvido há %1").arg(span(now - state.at));
        case FeedState::Kind::Connected:
            return tr("ligado");
        case FeedState::Kind::Reconnecting:
            return state.at > now ? tr("nova tentativa em %1").arg(span(state.at - now)) : tr("a ligar…");
        case FeedState::Kind::Refused:
            return tr("recusado");
        }
        return {};
    }
};
} // namespace

QString feedStateText(const FeedState& state, qint64 now)
{
    const QString head = Words::of(state, now);
    return state.detail.isEmpty() ? head : head + QLatin1Char('\n') + state.detail;
}
