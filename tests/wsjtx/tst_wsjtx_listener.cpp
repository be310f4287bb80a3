// The WSJT-X listener on loopback: real datagrams sent from the test, the
// messages they carry, bad ones counted and reported once, and a Reply sent
// back to the instance that decoded; a multicast group joined on the
// loopback interface, as WSJT-X is often set to send.

#include "wsjtx_listener.h"

#include <QDateTime>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QSignalSpy>
#include <QUdpSocket>
#include <QtTest>
#include <functional>

namespace {
int freeUdpPort()
{
    QUdpSocket probe;
    return probe.bind(QHostAddress::LocalHost, 0) ? probe.localPort() : 0;
}

wsjtx::Message message(wsjtx::Payload payload)
{
    return {wsjtx::kNewestSchema, 0, {"WSJT-X"}, std::move(payload)};
}
} // namespace

class TestWsjtxListener : public QObject {
    Q_OBJECT
private slots:
    void receivesAndReplies();
    void badDatagramsCountedAndReportedOnce();
    void refusesBadEndpoints();
    void sharesItsPortWithAGroupListener();
    void receivesOnAMulticastGroupThroughLoopback();
    void stateFollowsTheSocket();

private:
    void send(QUdpSocket& from, const std::string& bytes, int port)
    {
        QCOMPARE(from.writeDatagram(bytes.data(), qint64(bytes.size()), QHostAddress::LocalHost, quint16(port)),
                 qint64(bytes.size()));
    }
};

void TestWsjtxListener::receivesAndReplies()
{
    WsjtxListener listener;
    const int port = freeUdpPort();
    QVERIFY(listener.listen({}, port));
    QVERIFY(listener.isListening());
    QSignalSpy heartbeats(&listener, &WsjtxListener::heartbeat);
    QSignalSpy statuses(&listener, &WsjtxListener::statusReceived);
    QSignalSpy decodes(&listener, &WsjtxListener::decodeReceived);
    QSignalSpy logged(&listener, &WsjtxListener::qsoLogged);
    QSignalSpy adif(&listener, &WsjtxListener::adifLogged);
    QSignalSpy closed(&listener, &WsjtxListener::closed);

    QUdpSocket wsjtxSide;
    QVERIFY(wsjtxSide.bind(QHostAddress::LocalHost, 0));
    send(wsjtxSide, wsjtx::EncodeDatagram(message(wsjtx::Heartbeat{3, {"2.6.1"}, {"x"}})), port);
    QVERIFY(heartbeats.wait());
    QCOMPARE(heartbeats.at(0).at(1).toString(), QStringLiteral("2.6.1"));
    // A newly heard instance is asked, once, for the decodes already in its window.
    QTRY_VERIFY(wsjtxSide.hasPendingDatagrams());
    const QByteArray replayBytes = wsjtxSide.receiveDatagram().data();
    const wsjtx::Decoded replay = wsjtx::DecodeDatagram(std::string_view(replayBytes.constData(), replayBytes.size()));
    QCOMPARE(replay.fault, wsjtx::Fault::None);
    QCOMPARE(replay.message.type, std::uint32_t(wsjtx::MessageType::Replay));
    QCOMPARE(replay.message.id.value, std::string("WSJT-X"));

    wsjtx::Status status;
    status.deCall = {"PY2XYZ"};
    status.deGrid = {"GG66"};
    status.dxCall = {"K1ABC"};
    send(wsjtxSide, wsjtx::EncodeDatagram(message(status)), port);
    QVERIFY(statuses.wait());
    QCOMPARE(statuses.at(0).at(1).value<wsjtx::Status>().deGrid.value, std::string("GG66"));

    wsjtx::Decode decode;
    decode.time = {45285000};
    decode.snr = -7;
    decode.deltaFrequency = 1500;
    decode.mode = {"~"};
    decode.message = {"CQ K1ABC FN42"};
    send(wsjtxSide, wsjtx::EncodeDatagram(message(decode)), port);
    QVERIFY(decodes.wait());
    const auto received = decodes.at(0).at(1).value<wsjtx::Decode>();
    QCOMPARE(received.message.value, std::string("CQ K1ABC FN42"));

    // The reply goes back to the port the decode came from, for that decode.
    QVERIFY(listener.reply(QStringLiteral("WSJT-X"), received));
    QVERIFY(!listener.reply(QStringLiteral("another instance"), received));
    QTRY_VERIFY(wsjtxSide.hasPendingDatagrams());
    const QByteArray replyBytes = wsjtxSide.receiveDatagram().data();
    const wsjtx::Decoded reply = wsjtx::DecodeDatagram(std::string_view(replyBytes.constData(), replyBytes.size()));
    QCOMPARE(reply.fault, wsjtx::Fault::None);
    QCOMPARE(reply.message.type, std::uint32_t(wsjtx::MessageType::Reply));
    const auto& r = std::get<wsjtx::Reply>(reply.message.payload);
    QCOMPARE(r.message.value, std::string("CQ K1ABC FN42"));
    QCOMPARE(r.time.msecs, 45285000u);
    QCOMPARE(r.deltaFrequency, 1500u);

    wsjtx::QsoLogged qso;
    qso.dxCall = {"K1ABC"};
    qso.dxGrid = {"FN42"};
    send(wsjtxSide, wsjtx::EncodeDatagram(message(qso)), port);
    QVERIFY(logged.wait());
    QCOMPARE(logged.at(0).at(1).value<wsjtx::QsoLogged>().dxGrid.value, std::string("FN42"));
    send(wsjtxSide, wsjtx::EncodeDatagram(message(wsjtx::LoggedAdif{{"<call:5>K1ABC<EOR>"}})), port);
    QVERIFY(adif.wait());
    QCOMPARE(adif.at(0).at(1).toString(), QStringLiteral("<call:5>K1ABC<EOR>"));
    send(wsjtxSide, wsjtx::EncodeDatagram(message(wsjtx::Close{})), port);
    QVERIFY(closed.wait());
    // Once closed, the instance is no longer answered.
    QVERIFY(!listener.reply(QStringLiteral("WSJT-X"), received));
    QCOMPARE(listener.dropped(), 0);
}

void TestWsjtxListener::badDatagramsCountedAndReportedOnce()
{
    WsjtxListener listener;
    const int port = freeUdpPort();
    QVERIFY(listener.listen({}, port));
    QSignalSpy failures(&listener, &WsjtxListener::failed);
    QSignalSpy dropped(&listener, &WsjtxListener::droppedChanged);
    QSignalSpy closed(&listener, &WsjtxListener::closed);
    QUdpSocket sender;
    const std::string good = wsjtx::EncodeDatagram(message(wsjtx::Close{}));
    send(sender, "CQ K1ABC FN42", port);                      // wrong magic
    send(sender, good.substr(0, 10), port);                   // short
    send(sender, good.substr(0, good.size() - 1), port);      // id runs past the end
    std::string schema9 = good;
    schema9[7] = 9;
    send(sender, schema9, port);
    send(sender, good, port);
    QVERIFY(closed.wait());
    QTRY_COMPARE(listener.dropped(), 4);
    QCOMPARE(failures.size(), 1);
    QVERIFY(failures.at(0).at(0).toString().contains(QStringLiteral("wrong magic")));
}

void TestWsjtxListener::refusesBadEndpoints()
{
    WsjtxListener listener;
    QSignalSpy failures(&listener, &WsjtxListener::failed);
    QVERIFY(!listener.listen(QStringLiteral("127.0.0.1"), freeUdpPort()));
    QVERIFY(failures.last().at(0).toString().contains(QStringLiteral("multicast")));
    QVERIFY(!listener.listen({}, 70000));
    QVERIFY(!listener.isListening());
    // A port already taken by another program.
    QUdpSocket other;
    QVERIFY(other.bind(QHostAddress::LocalHost, 0));
    QVERIFY(!listener.listen({}, other.localPort()));
    QCOMPARE(failures.size(), 3);
}

// Listening, the port is shared: a program started later binds a multicast group's
// port as WSJT-X's udp_daemon does; a second listener of the same port is still refused.
void TestWsjtxListener::sharesItsPortWithAGroupListener()
{
    const int port = freeUdpPort();
    WsjtxListener listener;
    QVERIFY(listener.listen({}, port));
    QUdpSocket daemon;
    QVERIFY2(daemon.bind(QHostAddress::AnyIPv4, quint16(port), QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint),
             qPrintable(daemon.errorString()));
    WsjtxListener second;
    QVERIFY(!second.listen({}, port));
    QCOMPARE(second.state().kind, FeedState::Kind::Refused);
    QVERIFY(listener.isListening());
}

void TestWsjtxListener::receivesOnAMulticastGroupThroughLoopback()
{
    QNetworkInterface loopback;
    for (const QNetworkInterface& i : QNetworkInterface::allInterfaces())
        if ((i.flags() & QNetworkInterface::IsLoopBack) && (i.flags() & QNetworkInterface::IsUp))
            loopback = i;
    if (!loopback.isValid())
        QSKIP("no loopback interface up on this machine");
    const QHostAddress group(QStringLiteral("239.255.0.1"));
    const int port = freeUdpPort();
    WsjtxListener listener;
    QSignalSpy failures(&listener, &WsjtxListener::failed);
    if (!listener.listen(group.toString(), port))
        QSKIP(qPrintable(QStringLiteral("this machine lets no socket join 239.255.0.1: %1")
                             .arg(failures.isEmpty() ? QString() : failures.last().at(0).toString())));
    QCOMPARE(listener.group(), group.toString());

    // WSJT-X with its outgoing interface set to the loopback alone.
    QUdpSocket wsjtxSide;
    QVERIFY(wsjtxSide.bind(QHostAddress::AnyIPv4, 0));
    wsjtxSide.setMulticastInterface(loopback);
    wsjtxSide.setSocketOption(QAbstractSocket::MulticastLoopbackOption, 1);
    QSignalSpy heartbeats(&listener, &WsjtxListener::heartbeat);
    const std::string bytes = wsjtx::EncodeDatagram(message(wsjtx::Heartbeat{3, {"2.7.0"}, {"abc"}}));
    if (wsjtxSide.writeDatagram(bytes.data(), qint64(bytes.size()), group, quint16(port)) != qint64(bytes.size()))
        QSKIP(qPrintable(QStringLiteral("no multicast route through the loopback here: %1").arg(wsjtxSide.errorString())));
    QTRY_COMPARE(heartbeats.size(), 1);
    QCOMPARE(heartbeats.at(0).at(1).toString(), QStringLiteral("2.7.0"));
}

// The listener's state through its life: each step, the state it leaves, and
// stateChanged() telling every change once.
void TestWsjtxListener::stateFollowsTheSocket()
{
    using Kind = FeedState::Kind;
    WsjtxListener listener;
    QSignalSpy changes(&listener, &WsjtxListener::stateChanged);
    const int port = freeUdpPort();
    const QString endpoint = QStringLiteral("127.0.0.1:%1").arg(port);
    // Another program on a port, bound without sharing it.
    QUdpSocket other;
    QVERIFY(other.bind(QHostAddress::LocalHost, 0, QUdpSocket::DontShareAddress));
    QUdpSocket wsjtxSide;
    qint64 sentAt = 0;
    struct Step {
        const char* what;
        std::function<void()> act;
        Kind kind;
        QString detailHas;
    };
    const Step steps[] = {
        {"before listening", [] {}, Kind::Off, {}},
        {"bound", [&] { listener.listen({}, port); }, Kind::Listening, endpoint},
        {"a heartbeat",
         [&] {
             sentAt = QDateTime::currentSecsSinceEpoch();
             send(wsjtxSide, wsjtx::EncodeDatagram(message(wsjtx::Heartbeat{3, {"2.6.1"}, {"x"}})), port);
         },
         Kind::Heard, endpoint},
        {"closed", [&] { listener.close(); }, Kind::Off, {}},
        {"port in use", [&] { listener.listen({}, other.localPort()); }, Kind::Refused,
         QStringLiteral("127.0.0.1:%1").arg(other.localPort())},
        {"no multicast group", [&] { listener.listen(QStringLiteral("10.0.0.1"), port); }, Kind::Refused, "multicast"},
        {"bound again", [&] { listener.listen({}, port); }, Kind::Listening, endpoint},
    };
    for (const Step& step : steps) {
        const qsizetype before = changes.size();
        step.act();
        QTRY_VERIFY2(listener.state().kind == step.kind && listener.state().detail.contains(step.detailHas), step.what);
        if (step.kind == Kind::Heard)
            QVERIFY(listener.state().at >= sentAt && listener.state().at <= QDateTime::currentSecsSinceEpoch());
        else
            QCOMPARE(listener.state().at, 0);
        QVERIFY2(changes.size() > before || step.kind == Kind::Off, step.what);
        QCOMPARE(changes.isEmpty() ? FeedState{} : changes.last().at(0).value<FeedState>(), listener.state());
    }
    QCOMPARE(listener.property("state").value<FeedState>(), listener.state());
}

QTEST_GUILESS_MAIN(TestWsjtxListener)
#include "tst_wsjtx_listener.moc"
