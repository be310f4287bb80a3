// rigctld's answers as the rig feed reads them, and the mode a spot tunes to.
#include "rig_protocol.h"
#include "spotmode.h"

#include <QtTest>

using namespace rig;

namespace {
Command commandFor(QChar letter)
{
    switch (letter.toLatin1()) {
    case 'm': return GetMode();
    case 't': return GetPtt();
    case 'F': return SetFrequency(14074000);
    case 'M': return SetMode("PKTUSB");
    default: return GetFrequency();
    }
}

QString describe(const Reply& r)
{
    const QString sent = QString::fromStdString(Encode(r.command)).trimmed();
    switch (r.kind) {
    case ReplyKind::Done: return sent + " done";
    case ReplyKind::Frequency: return QStringLiteral("%1 = %2 Hz").arg(sent).arg(r.hertz);
    case ReplyKind::Mode: return QStringLiteral("%1 = %2 %3").arg(sent, QString::fromStdString(r.mode)).arg(r.passband);
    case ReplyKind::Ptt: return QStringLiteral("%1 = %2").arg(sent).arg(r.ptt ? "tx" : "rx");
    case ReplyKind::DaemonError: return QStringLiteral("%1 error %2").arg(sent).arg(r.code);
    case ReplyKind::Garbage: return QStringLiteral("%1 garbage [%2]").arg(sent, QString::fromLatin1(r.line));
    case ReplyKind::LineTooLong: return sent + " too long";
    }
    return {};
}

QStringList talk(const QString& commands, const QByteArray& bytes, std::size_t piece = 0)
{
    Conversation conversation;
    for (QChar c : commands)
        conversation.Send(commandFor(c));
    QStringList out;
    const std::string all = bytes.toStdString();
    const std::size_t step = piece ? piece : std::max<std::size_t>(all.size(), 1);
    for (std::size_t at = 0; at < all.size(); at += step)
        for (const Reply& r : conversation.Receive(std::string_view(all).substr(at, step)))
            out << describe(r);
    return out;
}
} // namespace

class TestRigProtocol : public QObject {
    Q_OBJECT
private slots:
    void encode();
    void replies_data();
    void replies();
    void everySplitGivesTheSameReplies();
    void spotModes_data();
    void spotModes();
};

void TestRigProtocol::encode()
{
    QCOMPARE(Encode(GetFrequency()), "f\n");
    QCOMPARE(Encode(GetMode()), "m\n");
    QCOMPARE(Encode(GetPtt()), "t\n");
    QCOMPARE(Encode(SetFrequency(14074000)), "F 14074000\n");
    QCOMPARE(Encode(SetMode("PKTUSB")), "M PKTUSB 0\n");
    QCOMPARE(Encode(SetMode("CW", 500)), "M CW 500\n");
    // Nothing senseless goes out, nor a word that is no mode (a command in disguise).
    QCOMPARE(Encode(SetFrequency(0)), "");
    QCOMPARE(Encode(SetFrequency(1'000'000'000'000'000)), "");
    QCOMPARE(Encode(SetMode("T 1")), "");
    QCOMPARE(Encode(SetMode("USB", -1)), "");
    Conversation c;
    QCOMPARE(c.Send(SetMode("usb\nT 1")), "");
    QCOMPARE(c.Waiting(), std::size_t(0));
}

void TestRigProtocol::replies_data()
{
    QTest::addColumn<QString>("commands");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("replies");
    QTest::newRow("frequency") << "f" << QByteArray("14074000\n") << QStringList{"f = 14074000 Hz"};
    QTest::newRow("decimals rounded") << "f" << QByteArray("7074000.6\n") << QStringList{"f = 7074001 Hz"};
    QTest::newRow("mode and passband") << "m" << QByteArray("PKTUSB\n3000\n") << QStringList{"m = PKTUSB 3000"};
    QTest::newRow("ptt") << "tt" << QByteArray("0\n1\n") << QStringList{"t = rx", "t = tx"};
    QTest::newRow("a poll, as the dummy rig answers it")
        << "fmt" << QByteArray("145000000\nFM\n15000\nRPRT -11\n")
        << QStringList{"f = 145000000 Hz", "m = FM 15000", "t error -11"};
    QTest::newRow("sets") << "FM" << QByteArray("RPRT 0\nRPRT 0\n") << QStringList{"F 14074000 done", "M PKTUSB 0 done"};
    QTest::newRow("refused") << "Ff" << QByteArray("RPRT -1\n3573000\n") << QStringList{"F 14074000 error -1", "f = 3573000 Hz"};
    QTest::newRow("values closed by RPRT 0") << "fm" << QByteArray("14074000\nRPRT 0\nUSB\n2400\nRPRT 0\n")
                                             << QStringList{"f = 14074000 Hz", "m = USB 2400"};
    QTest::newRow("zero hertz") << "f" << QByteArray("0\n") << QStringList{"f garbage [0]"};
    QTest::newRow("10^15 hertz") << "f" << QByteArray("1000000000000000\n") << QStringList{"f garbage [1000000000000000]"};
    QTest::newRow("negative") << "f" << QByteArray("-14074000\n") << QStringList{"f garbage [-14074000]"};
    QTest::newRow("nan") << "f" << QByteArray("nan\n") << QStringList{"f garbage [nan]"};
    QTest::newRow("unknown mode") << "m" << QByteArray("WARP\n2400\n") << QStringList{"m garbage [WARP]"};
    QTest::newRow("absurd passband") << "m" << QByteArray("USB\n99999999\n") << QStringList{"m garbage [99999999]"};
    QTest::newRow("ptt out of range") << "t" << QByteArray("7\n") << QStringList{"t garbage [7]"};
    QTest::newRow("RPRT 0 to a get") << "f" << QByteArray("RPRT 0\n") << QStringList{"f garbage [RPRT 0]"};
    QTest::newRow("words to a set") << "F" << QByteArray("ok\n") << QStringList{"F 14074000 garbage [ok]"};
    QTest::newRow("unasked") << "" << QByteArray("14074000\n") << QStringList{"f garbage [14074000]"};  // no command: the first kind named
    QTest::newRow("control bytes shown as ?") << "f" << QByteArray("\x1b[2J\n") << QStringList{"f garbage [?[2J]"};
    QTest::newRow("too long") << "f" << QByteArray(300, '1') + '\n' << QStringList{"f too long"};
}

void TestRigProtocol::replies()
{
    QFETCH(QString, commands);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, replies);
    QCOMPARE(talk(commands, bytes), replies);
}

void TestRigProtocol::everySplitGivesTheSameReplies()
{
    const QByteArray bytes("145000000\nFM\n15000\nRPRT -11\nRPRT 0\nRPRT 0\n14074000\nPKTUSB\n3000\n");
    const QStringList whole = talk("fmtFMfm", bytes);
    QCOMPARE(whole.size(), 7);
    for (std::size_t piece = 1; piece < 8; ++piece)
        QCOMPARE(talk("fmtFMfm", bytes, piece), whole);
}

void TestRigProtocol::spotModes_data()
{
    QTest::addColumn<double>("kHz");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<qint64>("hertz");  // 0: no tuning
    QTest::addColumn<QString>("mode");
    QTest::addColumn<bool>("fromComment");
    // The band plan: CW at the foot, data above it, phone by the band's sideband, FM at the top.
    QTest::newRow("20m CW") << 14025.0 << "" << qint64(14025000) << "CW" << false;
    QTest::newRow("20m CW top edge") << 14069.9 << "" << qint64(14069900) << "CW" << false;
    QTest::newRow("20m data") << 14070.0 << "" << qint64(14070000) << "PKTUSB" << false;
    QTest::newRow("20m phone") << 14200.0 << "" << qint64(14200000) << "USB" << false;
    QTest::newRow("20m top edge") << 14350.0 << "" << qint64(14350000) << "USB" << false;
    QTest::newRow("40m phone LSB") << 7150.0 << "" << qint64(7150000) << "LSB" << false;
    QTest::newRow("80m CW bottom edge") << 3500.0 << "" << qint64(3500000) << "CW" << false;
    QTest::newRow("160m phone") << 1900.0 << "" << qint64(1900000) << "LSB" << false;
    QTest::newRow("60m USB") << 5360.0 << "" << qint64(5360000) << "USB" << false;
    QTest::newRow("30m no phone") << 10145.0 << "" << qint64(10145000) << "PKTUSB" << false;
    QTest::newRow("10m FM") << 29600.0 << "" << qint64(29600000) << "FM" << false;
    QTest::newRow("2m SSB") << 144300.0 << "" << qint64(144300000) << "USB" << false;
    QTest::newRow("2m FM") << 145500.0 << "" << qint64(145500000) << "FM" << false;
    // FT8 and FT4 in their windows: the dial below the tone, even inside a phone segment.
    QTest::newRow("FT8 20m tone") << 14075.6 << "" << qint64(14074000) << "PKTUSB" << false;
    QTest::newRow("FT8 40m in the phone segment") << 7075.2 << "" << qint64(7074000) << "PKTUSB" << false;
    QTest::newRow("FT4 40m") << 7048.0 << "" << qint64(7047500) << "PKTUSB" << false;
    QTest::newRow("FT8 window's end") << 14077.0 << "" << qint64(14077000) << "PKTUSB" << false;
    QTest::newRow("FT8 6m") << 50314.1 << "" << qint64(50313000) << "PKTUSB" << false;
    // The comment names the mode: it wins over the band plan.
    QTest::newRow("CW named in the phone segment") << 14200.0 << "CW 22 dB 25 WPM CQ" << qint64(14200000) << "CW" << true;
    QTest::newRow("ft8 in lower case") << 14075.6 << "ft8 -12dB" << qint64(14074000) << "PKTUSB" << true;
    QTest::newRow("FT8 named off its window") << 14090.0 << "FT8" << qint64(14090000) << "PKTUSB" << true;
    QTest::newRow("SSB below 10 MHz") << 7030.0 << "SSB up 5" << qint64(7030000) << "LSB" << true;
    QTest::newRow("SSB above 10 MHz") << 18130.0 << "ssb" << qint64(18130000) << "USB" << true;
    QTest::newRow("SSB on 60m") << 5357.0 << "SSB" << qint64(5357000) << "USB" << true;
    QTest::newRow("RTTY") << 14085.0 << "RTTY contest" << qint64(14085000) << "RTTY" << true;
    QTest::newRow("PSK31") << 14070.5 << "<PSK31>" << qint64(14070500) << "PKTUSB" << true;
    QTest::newRow("AM") << 3885.0 << "AM net" << qint64(3885000) << "AM" << true;
    QTest::newRow("no word inside a word") << 14200.0 << "CWOPS QSX" << qint64(14200000) << "USB" << false;
    // Outside the bands the rig keeps its mode; nothing tunes to no frequency.
    QTest::newRow("broadcast") << 9500.0 << "" << qint64(9500000) << "" << false;
    QTest::newRow("no frequency") << 0.0 << "CW" << qint64(0) << "" << false;
    QTest::newRow("nan") << qQNaN() << "" << qint64(0) << "" << false;
}

void TestRigProtocol::spotModes()
{
    QFETCH(double, kHz);
    QFETCH(QString, comment);
    QFETCH(qint64, hertz);
    QFETCH(QString, mode);
    QFETCH(bool, fromComment);
    const std::optional<Tuning> tuning = TuningForSpot(kHz, comment.toStdString());
    QCOMPARE(tuning.has_value(), hertz != 0);
    if (!tuning)
        return;
    QCOMPARE(tuning->hertz, hertz);
    QCOMPARE(QString::fromStdString(tuning->mode), mode);
    QCOMPARE(tuning->modeFromComment, fromComment);
}

QTEST_APPLESS_MAIN(TestRigProtocol)
#include "tst_rig_protocol.moc"
