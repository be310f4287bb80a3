// The rig client on loopback: against a small fake rigctld written here, and
// against Hamlib's own daemon with its dummy rig (rigctld -m 1) where installed.

#include "rig_client.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

#include <csignal>
#include <sys/prctl.h>

namespace {
int freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

// Answers each line by a table; records what it was sent.
class FakeRigctld : public QObject {
public:
    QTcpServer server;
    QStringList heard;
    QHash<QString, QByteArray> answers{{"f", "14074000\n"}, {"m", "PKTUSB\n3000\n"}, {"t", "0\n"}};

    FakeRigctld()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = server.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                while (s->canReadLine()) {
                    const QString line = QString::fromLatin1(s->readLine()).trimmed();
                    heard << line;
                    s->write(answers.value(line.left(1), "RPRT 0\n"));
                }
            });
        });
    }
    int port() const { return server.serverPort(); }
};
} // namespace

class TestRigClient : public QObject {
    Q_OBJECT
private slots:
    void pollsAndTunes();
    void absurdFrequencyIsShownNotUsed();
    void refusedConnectionIsTriedAgain();
    void unansweredCommandTimesOut();
    void dummyRigTunesAndReadsBack();
};

void TestRigClient::pollsAndTunes()
{
    FakeRigctld fake;
    RigClient client;
    client.setPollInterval(100);
    client.setEndpoint("127.0.0.1", fake.port());
    client.setOn(true);
    QTRY_COMPARE(client.frequency(), qint64(14074000));
    QTRY_COMPARE(client.mode(), QString("PKTUSB"));
    QTRY_COMPARE(client.ptt(), 0);
    QCOMPARE(client.state().kind, FeedState::Kind::Connected);
    QSignalSpy tuned(&client, &RigClient::tuned);
    QVERIFY(client.tune(7030000, "CW"));
    QTRY_COMPARE(tuned.count(), 1);
    QVERIFY(fake.heard.contains("F 7030000"));
    QVERIFY(fake.heard.contains("M CW 0"));
    // Nothing that transmits, ever; and a value that makes no sense is not sent.
    QVERIFY(!client.tune(0, "USB"));
    QVERIFY(!client.tune(7030000, "T 1"));
    for (const QString& line : fake.heard)
        QVERIFY2(!line.startsWith('T'), qPrintable(line));
    client.setOn(false);
    QCOMPARE(client.frequency(), qint64(0));
    QCOMPARE(client.state().kind, FeedState::Kind::Off);
}

void TestRigClient::absurdFrequencyIsShownNotUsed()
{
    FakeRigctld fake;
    fake.answers["f"] = "1000000000000000\n";
    RigClient client;
    client.setEndpoint("127.0.0.1", fake.port());
    QSignalSpy failed(&client, &RigClient::failed);
    client.setOn(true);
    QTRY_VERIFY(failed.count() >= 1);
    QCOMPARE(failed.at(0).at(0).toString(), QString("Rádio: resposta inesperada «1000000000000000» a «f»"));
    QCOMPARE(client.frequency(), qint64(0));
    QCOMPARE(client.state().kind, FeedState::Kind::Reconnecting);  // tried again later while on
}

void TestRigClient::refusedConnectionIsTriedAgain()
{
    const int port = freePort();
    RigClient client;
    client.setRetryInterval(200);
    client.setEndpoint("127.0.0.1", port);
    QSignalSpy failed(&client, &RigClient::failed);
    client.setOn(true);
    QTRY_VERIFY(failed.count() >= 1);
    QCOMPARE(failed.at(0).at(0).toString(),
             QString("Rádio: conexão recusada em 127.0.0.1:%1 (o rigctld está rodando?)").arg(port));
    QTRY_VERIFY_WITH_TIMEOUT(failed.count() >= 2, 10000);
}

// The frequency is answered, the mode never: the limit runs from the mode's command.
void TestRigClient::unansweredCommandTimesOut()
{
    FakeRigctld fake;
    fake.answers["m"] = "";
    RigClient client;
    client.setReplyTimeout(300);
    client.setRetryInterval(0);
    client.setEndpoint("127.0.0.1", fake.port());
    QSignalSpy failed(&client, &RigClient::failed);
    client.setOn(true);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QCOMPARE(failed.at(0).at(0).toString(), QString("Rádio: sem resposta de 127.0.0.1:%1 em 0.3 s").arg(fake.port()));
    QVERIFY(fake.heard.contains("f") && fake.heard.contains("m"));
    QCOMPARE(client.state().kind, FeedState::Kind::Refused);
}

void TestRigClient::dummyRigTunesAndReadsBack()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("rigctld"));
    if (program.isEmpty())
        QSKIP("rigctld is missing (package libhamlib-utils)");
    QProcess daemon;
    int port = 0;
    for (int attempt = 0; attempt < 5 && daemon.state() != QProcess::Running; ++attempt) {
        port = freePort();
        daemon.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        daemon.start(program, {"-m", "1", "-T", "127.0.0.1", "-t", QString::number(port)});
        QVERIFY(daemon.waitForStarted(5000));
        bool ready = false;
        for (int i = 0; i < 100 && daemon.state() == QProcess::Running && !ready; ++i) {
            QTcpSocket probe;
            probe.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(port));
            ready = probe.waitForConnected(100);
            if (!ready)
                QTest::qWait(50);
        }
        if (!ready)
            daemon.kill(), daemon.waitForFinished();
    }
    QVERIFY(daemon.state() == QProcess::Running);
    {
        RigClient client;
        client.setPollInterval(100);
        client.setEndpoint("127.0.0.1", port);
        client.setOn(true);
        QTRY_COMPARE_WITH_TIMEOUT(client.frequency(), qint64(145000000), 10000);  // the dummy rig's start
        QTRY_COMPARE(client.mode(), QString("FM"));
        QCOMPARE(client.ptt(), -1);  // the dummy offers none: unknown, and no failure
        QVERIFY(client.tune(14074000, "PKTUSB"));
        QTRY_COMPARE_WITH_TIMEOUT(client.frequency(), qint64(14074000), 10000);
        QTRY_COMPARE(client.mode(), QString("PKTUSB"));
        QCOMPARE(client.state().kind, FeedState::Kind::Connected);
    }
    daemon.terminate();
    daemon.waitForFinished(5000);
}

QTEST_MAIN(TestRigClient)
#include "tst_rig_client.moc"
