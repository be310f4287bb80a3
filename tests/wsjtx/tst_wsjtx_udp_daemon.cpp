// Our encoder's datagrams read by WSJT-X's own sample server, udp_daemon
// (Debian's wsjtx package): what it prints must be what we encoded. Skipped
// when the program is not installed.

#include "wsjtx_protocol.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUdpSocket>
#include <QtTest>

#include <csignal>
#include <sys/prctl.h>

class TestWsjtxUdpDaemon : public QObject {
    Q_OBJECT
private slots:
    void daemonReadsOurDatagrams();
};

void TestWsjtxUdpDaemon::daemonReadsOurDatagrams()
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("udp_daemon"));
    if (program.isEmpty())
        QSKIP("udp_daemon is missing (Debian package wsjtx): not checked against WSJT-X's own reader");
    int port = 0;
    {
        QUdpSocket probe;
        QVERIFY(probe.bind(QHostAddress::LocalHost, 0));
        port = probe.localPort();
    }
    QProcess daemon;
    daemon.setProcessChannelMode(QProcess::MergedChannels);
    daemon.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    daemon.start(program, {QStringLiteral("-p"), QString::number(port)});
    QVERIFY(daemon.waitForStarted(5000));
    QByteArray output;
    QUdpSocket sender;
    const auto send = [&](wsjtx::Payload payload) {
        const std::string bytes = wsjtx::EncodeDatagram({3, 0, {"GRIDLOC-TEST"}, std::move(payload)});
        sender.writeDatagram(bytes.data(), qint64(bytes.size()), QHostAddress::LocalHost, quint16(port));
    };
    const auto waitFor = [&](const char* text) {
        for (int i = 0; i < 100 && !output.contains(text); ++i) {
            daemon.waitForReadyRead(100);
            output += daemon.readAll();
        }
        return output.contains(text);
    };
    // It may still be starting: greet until it has seen us.
    for (int i = 0; i < 20 && !output.contains("Discovered"); ++i) {
        send(wsjtx::Heartbeat{3, {"9.9.9"}, {"r1"}});
        waitFor("Discovered");
    }
    QVERIFY2(output.contains("v9.9.9 (r1)"), output.constData());

    wsjtx::Status status;
    status.dialFrequency = 7074000;
    status.mode = {"FT8"};
    status.deCall = {"PY2XYZ"};
    status.deGrid = {"GG66"};
    send(status);
    QVERIFY2(waitFor("Dial frequency changed to 7074000"), output.constData());

    wsjtx::Decode decode;
    decode.time = {45285000};
    decode.snr = -12;
    decode.deltaTime = 0.2;
    decode.deltaFrequency = 1234;
    decode.mode = {"~"};
    decode.message = {"CQ DX K1ABC FN42"};
    decode.lowConfidence = false;
    decode.offAir = false;
    send(decode);
    QVERIFY2(waitFor("Decoded CQ DX K1ABC FN42"), output.constData());
    QVERIFY2(waitFor("t: QTime(\"12:34:45.000\") snr: -12 Dt: 0.2 Df: 1234"), output.constData());

    wsjtx::QsoLogged qso;
    qso.timeOff = {2461391, {45285000}, 1, 0, {}};
    qso.dxCall = {"K1ABC"};
    qso.dxGrid = {"FN42"};
    qso.txFrequency = 14075000;
    qso.mode = {"FT8"};
    qso.reportSent = {"-10"};
    qso.reportReceived = {"-12"};
    qso.txPower = {"100"};
    qso.timeOn = wsjtx::DateTime{2461391, {45240000}, 2, -7200, {}};
    qso.operatorCall = {""};
    qso.myCall = {"PY2XYZ"};
    qso.myGrid = {"GG66"};
    send(qso);
    QVERIFY2(waitFor("Logged K1ABC grid: FN42 power: 100 sent: -10 recd: -12 freq: 14075000 time_off: 2026-12-16 12:34:45"),
             output.constData());
    QVERIFY2(waitFor("UTC-02:00"), output.constData());
    QVERIFY2(waitFor("my_call: PY2XYZ my_grid: GG66"), output.constData());

    send(wsjtx::LoggedAdif{{"<call:5>K1ABC<gridsquare:4>FN42<EOR>"}});
    QVERIFY2(waitFor("<call:5>K1ABC<gridsquare:4>FN42<EOR>"), output.constData());
    send(wsjtx::Close{});
    QVERIFY2(waitFor("Removed WSJT-X instance"), output.constData());
    daemon.terminate();
    daemon.waitForFinished(5000);
}

QTEST_GUILESS_MAIN(TestWsjtxUdpDaemon)
#include "tst_wsjtx_udp_daemon.moc"
