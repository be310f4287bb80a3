// The rotator client against Hamlib's own daemon: rotctld with model 1, the
// dummy rotator that turns toward the set azimuth at a finite speed.

#include "rotator_client.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <csignal>
#include <functional>
#include <sys/prctl.h>

namespace {
// A port nothing listens on just now (the system picks it).
int freePort()
{
    // The probe stops listening when it goes out of scope, which frees the port for the caller.
    // Until the caller binds it, another process may take it, so startDaemon() tries again with a
    // new one. Returns 0 if the probe cannot listen.
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}
} // namespace

class TestRotatorClient : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() before each test and cleanup() after it, also when a check has failed,
    // so no test inherits a client, an endpoint or a daemon from another.
    void init();
    void cleanup();
    void pointsStopsAndParks();
    void daemonErrorNamesTheNumber();
    void refusedConnectionShowsOnce();
    void silentDaemonTimesOut();
    void tricklingDaemonTimesOut();
    void lostConnectionShowsOnceAndPointReconnects();
    void stateFollowsTheConnection();

private:
    // True only once the daemon has accepted a connection on port; on false no process is left
    // behind.
    bool startDaemon();
    void stopDaemon();

    // Null while no daemon runs. Tests that play the daemon with a QTcpServer leave it so.
    QProcess* daemon = nullptr;
    int port = 0;
    RotatorClient* client = nullptr;
};

void TestRotatorClient::init()
{
    client = new RotatorClient;
    // Long enough for the real daemon; the tests of the limit itself set a shorter one.
    client->setReplyTimeout(5000);
}

void TestRotatorClient::cleanup()
{
    // The client goes first, so it is no longer there to see the daemon hang up.
    delete client;
    client = nullptr;
    stopDaemon();
}

bool TestRotatorClient::startDaemon()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("rotctld"));
    if (program.isEmpty()) {
        qWarning("rotctld is missing (package libhamlib-utils)");
        return false;
    }
    // Each round takes a new port, since the usual reason to come back here is that the last one
    // was lost to another process.
    for (int attempt = 0; attempt < 5; ++attempt) {
        port = freePort();
        daemon = new QProcess;
        daemon->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // Should this test die before cleanup, the daemon goes with it.
        daemon->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        // With -T the daemon listens on the IPv4 loopback alone, the address the probe below
        // tries. A client given "localhost" must therefore get there even if ::1 is tried first.
        daemon->start(program, {"-m", "1", "-T", "127.0.0.1", "-t", QString::number(port)});
        if (!daemon->waitForStarted(5000)) {
            // A program that cannot be started will not start on another port either, so this
            // gives up at once.
            stopDaemon();
            return false;
        }
        // Ready once it accepts a connection; gone if another took the port first.
        for (int i = 0; i < 100 && daemon->state() == QProcess::Running; ++i) {
            // A new socket for each try. A refused connection fails at once, so 100 rounds with 50
            // ms between them give the daemon about 5 s; if connecting stalls, 100 ms more a
            // round, about 15 s in all.
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
            if (probe.waitForConnected(100))
                return true;
            QTest::qWait(50);
        }
        stopDaemon();
    }
    return false;
}

void TestRotatorClient::stopDaemon()
{
    // cleanup() comes here after tests that started no daemon, too.
    if (!daemon)
        return;
    // SIGTERM first, and SIGKILL if the daemon is still there after 5 s. Both wait for the end,
    // because a QProcess must not be deleted while its process runs.
    if (daemon->state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(daemon->processId()), SIGTERM);
        if (!daemon->waitForFinished(5000)) {
            ::kill(static_cast<pid_t>(daemon->processId()), SIGKILL);
            daemon->waitForFinished(5000);
        }
    }
    delete daemon;
    // Back to null, so that a second call, from cleanup() after a failed start, does not delete it
    // twice.
    daemon = nullptr;
}

void TestRotatorClient::pointsStopsAndParks()
{
    QVERIFY(startDaemon());
    // By name, as users give it: "localhost" may try ::1 before 127.0.0.1.
    client->setEndpoint(QStringLiteral("localhost"), port);
    QSignalSpy done(client, &RotatorClient::commandDone);
    QSignalSpy failed(client, &RotatorClient::failed);
    // Starts away from the target, so that the wait for 30 cannot succeed before a report has
    // come.
    double azimuth = -1;
    int reports = 0;
    connect(client, &RotatorClient::positionChanged, this, [&](double az, double) {
        azimuth = az;
        ++reports;
    });

    // point() gives an azimuth only; the line that goes out carries elevation 0, as the text of
    // commandDone shows.
    client->point(30);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 10000);
    QCOMPARE(done.at(0).at(0).toString(), QString("P 30 0"));
    QVERIFY(client->isConnected());
    // Polling alone brings the position home; the dummy turns a few degrees a second.
    QTRY_VERIFY_WITH_TIMEOUT(std::abs(azimuth - 30) < 0.01, 30000);
    QVERIFY2(reports > 2, "the position was polled on the way");

    // Sent back to back, without waiting for the first answer: the two commandDone signals must
    // still name S and then K. With the one from point() that makes 3.
    client->stop();
    client->park();
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 3, 10000);
    QCOMPARE(done.at(1).at(0).toString(), QString("S"));
    QCOMPARE(done.at(2).at(0).toString(), QString("K"));
    QCOMPARE(failed.count(), 0);
}

void TestRotatorClient::daemonErrorNamesTheNumber()
{
    QVERIFY(startDaemon());
    client->setEndpoint(QStringLiteral("127.0.0.1"), port);
    QSignalSpy failed(client, &RotatorClient::failed);
    QSignalSpy done(client, &RotatorClient::commandDone);
    // The daemon answers this one with an error. The message must quote the command, the meaning,
    // the number and Hamlib's name for it.
    client->setPosition(30, 100);  // the dummy turns no higher than 90°
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QCOMPARE(failed.at(0).at(0).toString(), QString("Rotor recusou «P 30 100»: parâmetro inválido (RPRT -1, RIG_EINVAL)"));
    // The daemon stays in step: the connection goes on serving.
    QVERIFY(client->isConnected());
    client->setPosition(qQNaN(), 0);  // refused here, never sent as "nan"
    // Compared without waiting: the refusal has to be signalled before setPosition() returns.
    QCOMPARE(failed.count(), 2);
    QCOMPARE(failed.at(1).at(0).toString(), QString("Rotor: posição inválida"));
    // Answered in its turn, which shows that the two refusals left no stray answer behind. It is
    // also the first commandDone, as a refused command gives none.
    client->point(0);
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 10000);
    QCOMPARE(done.at(0).at(0).toString(), QString("P 0 0"));
    QCOMPARE(failed.count(), 2);
}

void TestRotatorClient::refusedConnectionShowsOnce()
{
    port = freePort();
    // freePort() gives 0 when it fails, and that is no port to connect to.
    QVERIFY(port > 0);
    client->setEndpoint(QStringLiteral("127.0.0.1"), port);
    QSignalSpy failed(client, &RotatorClient::failed);
    client->point(30);
    client->point(210);  // while still connecting: one attempt, one message
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QCOMPARE(failed.at(0).at(0).toString(),
             QString("Rotor: conexão recusada em 127.0.0.1:%1 (o rotctld está rodando?)").arg(port));
    QVERIFY(!client->isConnected());
    QTest::qWait(1200);  // two polling periods: nothing retries on its own
    QCOMPARE(failed.count(), 1);
}

void TestRotatorClient::silentDaemonTimesOut()
{
    // The server listens but never writes. The system completes the connection for it, so the
    // client gets past connecting, and the limit on the reply is what ends the wait. 300 ms shows
    // as "0.3 s".
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
    client->setEndpoint(QStringLiteral("127.0.0.1"), silent.serverPort());
    client->setReplyTimeout(300);
    QSignalSpy failed(client, &RotatorClient::failed);
    client->askPosition();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QCOMPARE(failed.at(0).at(0).toString(),
             QString("Rotor: sem resposta de 127.0.0.1:%1 em 0.3 s").arg(silent.serverPort()));
    // After a timeout the connection is dropped; an answer that came late could otherwise be taken
    // for that of the next command.
    QVERIFY(!client->isConnected());
}

// A byte now and then, never a whole answer: the limit runs from the command, not the last byte.
void TestRotatorClient::tricklingDaemonTimesOut()
{
    QTcpServer trickling;
    QVERIFY(trickling.listen(QHostAddress::LocalHost, 0));
    QTimer drip;
    // A local socket that hides the member of the same name. The server owns it, so it is not
    // deleted here.
    QTcpSocket* daemon = nullptr;
    connect(&drip, &QTimer::timeout, this, [&] {
        if (!daemon && trickling.hasPendingConnections())
            daemon = trickling.nextPendingConnection();
        if (daemon)
            daemon->write("1");
    });
    // A byte each 50 ms makes about ten within the limit of 500. If each byte started the limit
    // anew it would never run out, and the wait below would fail.
    drip.start(50);
    client->setEndpoint(QStringLiteral("127.0.0.1"), trickling.serverPort());
    client->setReplyTimeout(500);
    QSignalSpy failed(client, &RotatorClient::failed);
    client->askPosition();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 8000);
    QCOMPARE(failed.at(0).at(0).toString(),
             QString("Rotor: sem resposta de 127.0.0.1:%1 em 0.5 s").arg(trickling.serverPort()));
    QVERIFY(!client->isConnected());
}

void TestRotatorClient::lostConnectionShowsOnceAndPointReconnects()
{
    // Client and server share this thread, so the waits must be the QTRY kind, which run the event
    // loop; a plain loop would let neither side move.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    client->setEndpoint(QStringLiteral("127.0.0.1"), server.serverPort());
    QSignalSpy failed(client, &RotatorClient::failed);
    QSignalSpy done(client, &RotatorClient::commandDone);

    client->point(30);
    QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), 10000);
    QTcpSocket* first = server.nextPendingConnection();
    // Waits for the line's end, as a read may bring only part of a command.
    QTRY_VERIFY_WITH_TIMEOUT(first->canReadLine(), 10000);
    QCOMPARE(first->readLine(), QByteArray("P 30 0\n"));
    first->write("RPRT 0\n");
    QTRY_COMPARE_WITH_TIMEOUT(done.count(), 1, 10000);
    // Closed after the answer, with the command already done: the loss must be told even though
    // point() has succeeded.
    first->close();
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QCOMPARE(failed.at(0).at(0).toString(), QString("Rotor: conexão com 127.0.0.1:%1 perdida").arg(server.serverPort()));
    QTest::qWait(1200);
    QCOMPARE(failed.count(), 1);
    // Besides staying quiet, the client must not have come back by itself; only the next command
    // opens a connection.
    QVERIFY(!server.hasPendingConnections());

    client->point(210);
    QTRY_VERIFY_WITH_TIMEOUT(server.hasPendingConnections(), 10000);
    QTcpSocket* second = server.nextPendingConnection();
    QTRY_VERIFY_WITH_TIMEOUT(second->canReadLine(), 10000);
    // The first line on the new connection is the new command: nothing from the old one is sent
    // again.
    QCOMPARE(second->readLine(), QByteArray("P 210 0\n"));
}

// The client's state against a port nobody listens on and a daemon that
// accepts, refuses one command and hangs up: each step, the state it leaves,
// and the kinds stateChanged() told on the way.
void TestRotatorClient::stateFollowsTheConnection()
{
    using Kind = FeedState::Kind;
    client->setPollInterval(0);
    const int refusedPort = freePort();
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost, 0));
    const QString where = QStringLiteral("127.0.0.1:%1").arg(server.serverPort());
    QSignalSpy failed(client, &RotatorClient::failed);
    // Kinds in the order they were signalled, so that a step also fails on an extra or a missing
    // signal, not just on a wrong end state.
    QList<Kind> told;
    connect(client, &RotatorClient::stateChanged, this, [&](const FeedState& state) { told << state.kind; });
    // Set in the step that refuses a command and closed in the one that hangs up, so these two
    // must keep their order.
    QTcpSocket* daemonSide = nullptr;
    struct Step {
        const char* what;
        std::function<void()> act;
        Kind kind;
        // Part of the detail is enough. Steps that leave it empty check the kind alone, since any
        // string contains an empty one.
        QString detailHas;
        // An empty list means that the step must signal no change.
        QList<Kind> told;
    };
    // The steps run in order on one client, each from the state the last one left. Choosing an
    // endpoint tells Off after Refused, but nothing when the state is Off already, as in the first
    // use of setEndpoint(). Connected comes with the connection itself: "accepted" reaches it
    // before the server has read or answered anything.
    const Step steps[] = {
        {"nothing asked", [] {}, Kind::Off, {}, {}},
        {"refused port",
         [&] {
             client->setEndpoint(QStringLiteral("127.0.0.1"), refusedPort);
             client->point(30);
         },
         Kind::Refused, QStringLiteral("conexão recusada em 127.0.0.1:%1").arg(refusedPort), {Kind::Reconnecting, Kind::Refused}},
        {"another daemon chosen", [&] { client->setEndpoint(QStringLiteral("127.0.0.1"), server.serverPort()); }, Kind::Off,
         {}, {Kind::Off}},
        {"accepted", [&] { client->point(30); }, Kind::Connected, where, {Kind::Reconnecting, Kind::Connected}},
        {"a command refused",
         [&] {
             QTRY_VERIFY(server.hasPendingConnections());
             daemonSide = server.nextPendingConnection();
             QTRY_VERIFY(daemonSide->canReadLine());
             daemonSide->readLine();
             daemonSide->write("RPRT -1\n");
             // The second failure; the first came from the refused port. The wait is needed
             // because the state stays Connected: the check in the loop would pass at once, before
             // the answer had arrived.
             QTRY_COMPARE(failed.size(), 2);
         },
         Kind::Connected, where, {}},
        {"hung up", [&] { daemonSide->close(); }, Kind::Refused, QStringLiteral("conexão com %1 perdida").arg(where),
         {Kind::Refused}},
        {"asked again", [&] { client->point(60); }, Kind::Connected, where, {Kind::Reconnecting, Kind::Connected}},
        {"disconnected", [&] { client->disconnectFromDaemon(); }, Kind::Off, {}, {Kind::Off}},
    };
    for (const Step& step : steps) {
        // Emptied before the action, not after, because a signal may come while the action still
        // runs.
        told.clear();
        step.act();
        QTRY_VERIFY2(client->state().kind == step.kind && client->state().detail.contains(step.detailHas), step.what);
        QCOMPARE(told, step.told);
    }
    // The same state must be readable through Qt's property system, by name.
    QCOMPARE(client->property("state").value<FeedState>(), client->state());
}

QTEST_GUILESS_MAIN(TestRotatorClient)
#include "tst_rotator_client.moc"
