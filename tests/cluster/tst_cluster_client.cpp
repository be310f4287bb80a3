// The cluster client against a small node on loopback: a login prompt after
// telnet negotiation, spots in several node styles mixed with garbage, a
// dropped connection, a node that never prompts, a node that is gone.

#include "cluster_client.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <functional>

class TestClusterClient : public QObject {
    Q_OBJECT
private slots:
    void logsInReadsSpotsAndReconnects();
    void delayGrowsWhileTheNodeIsGone();
    void refusesBadSettings();
    void stateFollowsTheConnection();
};

void TestClusterClient::logsInReadsSpotsAndReconnects()
{
    QTcpServer node;
    QVERIFY(node.listen(QHostAddress::LocalHost, 0));
    ClusterClient client;
    client.setReconnectDelays(50, 400);
    client.setLoginWait(200);
    QSignalSpy spots(&client, &ClusterClient::spotReceived);
    QSignalSpy logins(&client, &ClusterClient::loggedIn);
    QSignalSpy status(&client, &ClusterClient::statusMessage);
    QVERIFY(client.start(QStringLiteral("127.0.0.1"), node.serverPort(), QStringLiteral("py2xyz")));

    QTRY_VERIFY_WITH_TIMEOUT(node.hasPendingConnections(), 5000);
    QTcpSocket* first = node.nextPendingConnection();
    first->write("\xff\xfb\x01\xff\xfb\x03Welcome to the test node\r\nPlease enter your call: ");
    QTRY_VERIFY(first->bytesAvailable() > 0 || first->waitForReadyRead(100));
    QCOMPARE(first->readAll(), QByteArray("PY2XYZ\r\n"));
    QCOMPARE(logins.size(), 1);
    first->write("Hello PY2XYZ, this is the node\r\n"
                 "DX de W3LPL:     14025.0  JA1ABC       CW 599                      1234Z FN20\a\a\r\n"
                 "\x01\x02\x03 garbage \xfe\xfd\r\n"
                 "WWV de W0MU <18>:   SFI=68, A=5, K=1\r\n"
                 "DX de EA5WU-#:    7011.5  DL1ABC       CW    15 dB  22 WPM  CQ      1235Z\r\n"
                 "dx de w1aw-2:144174.0 k1abc ft8 fn42 0000z\r\n" +
                 QByteArray(2000, 'x') + "\r\nDX de K1TTT:  21074.0  PY2ABC  FT8 GG66 2359");
    first->flush();
    QTRY_COMPARE(spots.size(), 3);
    QCOMPARE(spots.at(0).at(0).value<cluster::Spot>().call, std::string("JA1ABC"));
    QCOMPARE(spots.at(1).at(0).value<cluster::Spot>().frequencyKHz, 7011.5);
    QCOMPARE(spots.at(2).at(0).value<cluster::Spot>().dxGrid, std::string("FN42"));

    // The node drops us: the client says so and comes back.
    first->disconnectFromHost();
    QTRY_VERIFY(!client.isConnected());
    QVERIFY(std::any_of(status.begin(), status.end(), [](const QList<QVariant>& s) {
        return s.at(0).toString().contains(QStringLiteral("nova tentativa"));
    }));
    QTRY_VERIFY_WITH_TIMEOUT(node.hasPendingConnections(), 5000);
    QTcpSocket* second = node.nextPendingConnection();
    // This node asks nothing: the callsign goes after the wait.
    QTRY_VERIFY(second->bytesAvailable() > 0 || second->waitForReadyRead(100));
    QCOMPARE(second->readAll(), QByteArray("PY2XYZ\r\n"));
    QCOMPARE(logins.size(), 2);
    second->write("DX de K1TTT:     21074.0  PY2ABC       FT8 -12dB GG66             2359Z\n");
    QTRY_COMPARE(spots.size(), 4);
    QCOMPARE(spots.at(3).at(0).value<cluster::Spot>().dxGrid, std::string("GG66"));
    client.stop();
    QVERIFY(!client.isConnected());
}

void TestClusterClient::delayGrowsWhileTheNodeIsGone()
{
    int port = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        port = probe.serverPort();
    }
    ClusterClient client;
    client.setReconnectDelays(20, 80);
    QSignalSpy status(&client, &ClusterClient::statusMessage);
    QVERIFY(client.start(QStringLiteral("127.0.0.1"), port, QStringLiteral("PY2XYZ")));
    // Refused each time: the delay doubles to the ceiling and stays there.
    QTRY_COMPARE(client.reconnectDelay(), 80);
    QTRY_VERIFY(std::count_if(status.begin(), status.end(), [](const QList<QVariant>& s) {
                    return s.at(0).toString().contains(QStringLiteral("perdida"));
                }) >= 4);
    QVERIFY(!client.isConnected());
    client.stop();
}

void TestClusterClient::refusesBadSettings()
{
    ClusterClient client;
    QSignalSpy failures(&client, &ClusterClient::failed);
    QVERIFY(!client.start({}, 7300, QStringLiteral("PY2XYZ")));
    QVERIFY(!client.start(QStringLiteral("localhost"), 0, QStringLiteral("PY2XYZ")));
    QVERIFY(!client.start(QStringLiteral("localhost"), 7300, QStringLiteral("PY2XYZ\r\nsh")));
    QVERIFY(!client.start(QStringLiteral("localhost"), 7300, {}));
    QCOMPARE(failures.size(), 4);
    QVERIFY(failures.at(2).at(0).toString().contains(QStringLiteral("indicativo")));
}

// The client's state against a node that accepts then closes, a node that is
// gone and settings it cannot use: each step, the state it leaves, and the kinds
// stateChanged() told on the way.
void TestClusterClient::stateFollowsTheConnection()
{
    using Kind = FeedState::Kind;
    QTcpServer node;
    QVERIFY(node.listen(QHostAddress::LocalHost, 0));
    const QString where = QStringLiteral("127.0.0.1:%1").arg(node.serverPort());
    int gonePort = 0;
    {
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        gonePort = probe.serverPort();
    }
    ClusterClient client;
    client.setReconnectDelays(60000, 60000);  // the next attempt stays ahead while the test looks
    QList<Kind> told;
    connect(&client, &ClusterClient::stateChanged, this, [&](const FeedState& state) { told << state.kind; });
    qint64 lostAt = 0;
    struct Step {
        const char* what;
        std::function<void()> act;
        Kind kind;
        QString detailHas;
        QList<Kind> told;
    };
    const Step steps[] = {
        {"before starting", [] {}, Kind::Off, {}, {}},
        {"accepted", [&] { client.start(QStringLiteral("127.0.0.1"), node.serverPort(), QStringLiteral("PY2XYZ")); },
         Kind::Connected, where, {Kind::Reconnecting, Kind::Connected}},
        {"closed by the node",
         [&] {
             QTRY_VERIFY(node.hasPendingConnections());
             lostAt = QDateTime::currentSecsSinceEpoch();
             node.nextPendingConnection()->disconnectFromHost();
         },
         Kind::Reconnecting, where, {Kind::Reconnecting}},
        {"stopped", [&] { client.stop(); }, Kind::Off, {}, {Kind::Off}},
        {"node gone", [&] { client.start(QStringLiteral("127.0.0.1"), gonePort, QStringLiteral("PY2XYZ")); },
         Kind::Reconnecting, QStringLiteral("127.0.0.1:%1: ").arg(gonePort), {Kind::Reconnecting, Kind::Reconnecting}},
        {"no callsign", [&] { client.start(QStringLiteral("127.0.0.1"), node.serverPort(), QStringLiteral("PY2 XYZ")); },
         Kind::Refused, "indicativo", {Kind::Off, Kind::Refused}},
        {"no port", [&] { client.start(QStringLiteral("127.0.0.1"), 0, QStringLiteral("PY2XYZ")); }, Kind::Refused,
         "endereço", {Kind::Off, Kind::Refused}},
    };
    for (const Step& step : steps) {
        told.clear();
        step.act();
        QTRY_VERIFY2(client.state().kind == step.kind && client.state().detail.contains(step.detailHas), step.what);
        QCOMPARE(told, step.told);
        if (step.kind == Kind::Reconnecting)  // the next attempt in a minute
            QVERIFY2(client.state().at >= lostAt + 60 && client.state().at <= QDateTime::currentSecsSinceEpoch() + 60, step.what);
    }
    QCOMPARE(client.property("state").value<FeedState>(), client.state());
}

QTEST_GUILESS_MAIN(TestClusterClient)
#include "tst_cluster_client.moc"
