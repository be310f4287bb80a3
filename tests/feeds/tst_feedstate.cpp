// A feed's state in words, at a given second: the time since the last datagram
// or until the next attempt in the fewest words, never negative, and the
// feed's detail on a line of its own.

#include "feedstate.h"

#include <QtTest>

using Kind = FeedState::Kind;

class TestFeedState : public QObject {
    Q_OBJECT
private slots:
    void text_data();
    void text();
};

void TestFeedState::text_data()
{
    QTest::addColumn<FeedState>("state");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<QString>("expected");
    const qint64 t = 1'800'000'000;
    QTest::newRow("off") << FeedState{} << t << "desligado";
    QTest::newRow("listening") << FeedState{Kind::Listening, "127.0.0.1:2237", 0} << t
                               << "à escuta, nada ouvido\n127.0.0.1:2237";
    QTest::newRow("heard now") << FeedState{Kind::Heard, {}, t} << t << "ouvido há 0 s";
    QTest::newRow("heard 12 s ago") << FeedState{Kind::Heard, "127.0.0.1:2237", t - 12} << t
                                    << "ouvido há 12 s\n127.0.0.1:2237";
    QTest::newRow("heard 119 s ago") << FeedState{Kind::Heard, {}, t - 119} << t << "ouvido há 119 s";
    QTest::newRow("heard 2 min ago") << FeedState{Kind::Heard, {}, t - 120} << t << "ouvido há 2 min";
    QTest::newRow("heard 119 min ago") << FeedState{Kind::Heard, {}, t - 7199} << t << "ouvido há 119 min";
    QTest::newRow("heard 3 h ago") << FeedState{Kind::Heard, {}, t - 3 * 3600 - 5} << t << "ouvido há 3 h";
    QTest::newRow("heard after now (clock set back)") << FeedState{Kind::Heard, {}, t + 30} << t << "ouvido há 0 s";
    QTest::newRow("connected") << FeedState{Kind::Connected, "dx.example:7300", 0} << t << "ligado\ndx.example:7300";
    QTest::newRow("again in 8 s") << FeedState{Kind::Reconnecting, "dx.example:7300: closed", t + 8} << t
                                  << "nova tentativa em 8 s\ndx.example:7300: closed";
    QTest::newRow("again in 5 min") << FeedState{Kind::Reconnecting, {}, t + 300} << t << "nova tentativa em 5 min";
    QTest::newRow("connecting now") << FeedState{Kind::Reconnecting, {}, t} << t << "a ligar…";
    QTest::newRow("attempt overdue") << FeedState{Kind::Reconnecting, {}, t - 3} << t << "a ligar…";
    QTest::newRow("refused") << FeedState{Kind::Refused, "porta em uso", 0} << t << "recusado\nporta em uso";
    // The detail is the feed's text as it came, markup and all.
    QTest::newRow("detail as given") << FeedState{Kind::Refused, "<b>x</b>\nline", 0} << t << "recusado\n<b>x</b>\nline";
}

void TestFeedState::text()
{
    QFETCH(FeedState, state);
    QFETCH(qint64, now);
    QFETCH(QString, expected);
    QCOMPARE(feedStateText(state, now), expected);
}

QTEST_GUILESS_MAIN(TestFeedState)
#include "tst_feedstate.moc"
