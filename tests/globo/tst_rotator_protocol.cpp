/*
 * Checks the rotator's line protocol on plain strings, with no socket or daemon. One part turns
 * commands into the lines to send; the other feeds a Conversation bytes in chunks and looks at the
 * replies it gives. Commands must go in through Send() before Receive() is called, because an
 * answer carries no name and is matched to the oldest command still waiting. Each reply is
 * flattened to a short text, so a table row can spell out a whole exchange. The names of error
 * numbers are looked up separately, for a rotator and for a rig.
 */
#include "rotator_protocol.h"

#include <QtTest>

using namespace rotator;

namespace {
// The letters are those of the wire, where case matters: P sets a position and p asks for one. P
// stands for the fixed position 30, 0, hence "P 30 0" in the expected texts. Any letter not listed
// gives the query.
Command commandFor(QChar letter)
{
    switch (letter.toLatin1()) {
    case 'P': return SetPosition(30, 0);
    case 'S': return Stop();
    case 'K': return Park();
    default: return GetPosition();
    }
}

QString describe(const Reply& r)
{
    // The reply carries the command it answers; encoding that again, less its newline, shows which
    // one it was matched to.
    const QString sent = QString::fromStdString(Encode(r.command)).trimmed();
    switch (r.kind) {
    case ReplyKind::Done: return sent + " done";
    case ReplyKind::Position: return QStringLiteral("%1 at %2 %3").arg(sent).arg(r.azimuth).arg(r.elevation);
    case ReplyKind::DaemonError:
        // A number without a name leaves the text ending in a space, as in "S error -77 ", and the
        // tables expect that space.
        return QStringLiteral("%1 error %2 %3").arg(sent).arg(r.code).arg(HamlibError(r.code).name);
    // Both values go in with one arg() call, so a % in the daemon's line is not taken for a place
    // marker. Latin-1 keeps one character for each byte.
    case ReplyKind::Garbage: return QStringLiteral("%1 garbage [%2]").arg(sent, QString::fromLatin1(r.line));
    case ReplyKind::LineTooLong: return sent + " too long";
    }
    // Reached only by a kind not listed above; the empty text then matches no expected row.
    return {};
}
} // namespace

class TestRotatorProtocol : public QObject {
    Q_OBJECT
private slots:
    void encode_data();
    void encode();
    void replies_data();
    void replies();
    void everySplitGivesTheSameReplies();
    void errorNames_data();
    void errorNames();
};

void TestRotatorProtocol::encode_data()
{
    QTest::addColumn<double>("azimuth");
    QTest::addColumn<double>("elevation");
    QTest::addColumn<QString>("line");
    QTest::newRow("whole") << 30.0 << 0.0 << "P 30 0\n";
    QTest::newRow("last degree") << 359.0 << 0.0 << "P 359 0\n";
    QTest::newRow("fraction") << 210.5 << 12.25 << "P 210.5 12.25\n";
    // Two decimals are kept and zeros at the end dropped: 0.004 becomes 0.00 and then 0, 89.999
    // becomes 90.00 and then 90.
    QTest::newRow("third decimal rounds") << 0.004 << 89.999 << "P 0 90\n";
    // -0.001 rounds to zero and must lose its sign too: "0", not "-0".
    QTest::newRow("negative") << -10.0 << -0.001 << "P -10 0\n";
}

void TestRotatorProtocol::encode()
{
    QFETCH(double, azimuth);
    QFETCH(double, elevation);
    QFETCH(QString, line);
    QCOMPARE(QString::fromStdString(Encode(SetPosition(azimuth, elevation))), line);
    QCOMPARE(Encode(GetPosition()), std::string("p\n"));
    QCOMPARE(Encode(Stop()), std::string("S\n"));
    QCOMPARE(Encode(Park()), std::string("K\n"));
}

// sent: one letter per command in order; chunks: the bytes as the reads bring them.
void TestRotatorProtocol::replies_data()
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QStringList>("chunks");
    QTest::addColumn<QStringList>("expected");
    // Commands still without a reply after the last chunk.
    QTest::addColumn<int>("stillWaiting");

    QTest::newRow("set done") << "P" << QStringList{"RPRT 0\n"} << QStringList{"P 30 0 done"} << 0;
    // A position takes two lines, azimuth and then elevation, and gives one reply.
    QTest::newRow("position") << "p" << QStringList{"1.81\n0.00\n"} << QStringList{"p at 1.81 0"} << 0;
    QTest::newRow("long form and CRLF") << "p" << QStringList{"  210.000000\r\n-0.500000\r\n"}
                                        << QStringList{"p at 210 -0.5"} << 0;
    // An error takes the place of both numbers, so a single line completes the query.
    QTest::newRow("get error") << "p" << QStringList{"RPRT -5\n"} << QStringList{"p error -5 RIG_ETIMEOUT"} << 0;
    QTest::newRow("set error") << "P" << QStringList{"RPRT -1\n"} << QStringList{"P 30 0 error -1 RIG_EINVAL"} << 0;
    QTest::newRow("unknown error number") << "S" << QStringList{"RPRT -77\n"} << QStringList{"S error -77 "} << 0;
    // Codes as sent: the smallest int whole, a positive one without a Hamlib name.
    QTest::newRow("smallest int") << "S" << QStringList{"RPRT -2147483648\n"} << QStringList{"S error -2147483648 "} << 0;
    QTest::newRow("positive code") << "P" << QStringList{"RPRT 5\n"} << QStringList{"P 30 0 error 5 "} << 0;
    // Positions no rotator reports: never shown as headings.
    QTest::newRow("huge azimuth") << "p" << QStringList{"1e308\n0\n"} << QStringList{"p garbage [1e308]"} << 0;
    // One reply, quoting the azimuth. The elevation line behind it must not come out as a second
    // reply, the way a stray line does under "nothing asked".
    QTest::newRow("huge negative") << "p" << QStringList{"-1e308\n0\n"} << QStringList{"p garbage [-1e308]"} << 0;
    QTest::newRow("subnormal") << "p" << QStringList{"1e-320\n0\n"} << QStringList{"p garbage [1e-320]"} << 0;
    QTest::newRow("ten billion") << "p" << QStringList{"1e10\n0\n"} << QStringList{"p garbage [1e10]"} << 0;
    // Azimuths count from -360 to 720 with both ends included, so 720.01 is out while 720 passes
    // in "the ends".
    QTest::newRow("just past 720") << "p" << QStringList{"720.01\n0\n"} << QStringList{"p garbage [720.01]"} << 0;
    // The azimuth is good here, so the line quoted is the elevation's.
    QTest::newRow("absurd elevation") << "p" << QStringList{"30\n-999\n"} << QStringList{"p garbage [-999]"} << 0;
    QTest::newRow("the ends") << "pp" << QStringList{"-360\n0\n720\n0\n"} << QStringList{"p at -360 0", "p at 720 0"}
                              << 0;
    // Five lines for four commands: P takes one, p two, S and K one each. An error for one command
    // does not disturb the others.
    QTest::newRow("in order") << "PpSK" << QStringList{"RPRT 0\n12\n0\nRPRT 0\nRPRT -4\n"}
                              << QStringList{"P 30 0 done", "p at 12 0", "S done", "K error -4 RIG_ENIMPL"} << 0;
    // An RPRT 0 right after the two values belongs to the same answer. Left for the next command,
    // it would turn the second query into garbage, as "RPRT 0 for a get" shows when it comes in
    // place of the values.
    QTest::newRow("values closed by RPRT 0") << "pp" << QStringList{"5\n0\nRPRT 0\n6\n0\nRPRT 0\n"}
                                             << QStringList{"p at 5 0", "p at 6 0"} << 0;
    // Chunks are joined before lines are cut: "3" and "0.5" make 30.5, and "RP", "RT 0" and the
    // lone newline make the answer to P.
    QTest::newRow("split in the middle of a line") << "pP" << QStringList{"3", "0.5\n0.", "0\nRP", "RT 0", "\n"}
                                                   << QStringList{"p at 30.5 0", "P 30 0 done"} << 0;
    // Without its newline the last line is no answer yet, so S goes on waiting.
    QTest::newRow("incomplete waits") << "pS" << QStringList{"7\n0\nRPRT"} << QStringList{"p at 7 0"} << 1;
    // A line that no command waits for is reported as garbage under the position query, and
    // nothing is left waiting.
    QTest::newRow("nothing asked") << "" << QStringList{"RPRT 0\n"} << QStringList{"p garbage [RPRT 0]"} << 0;
    QTest::newRow("text for a set") << "P" << QStringList{"Dummy rotator\n"}
                                    << QStringList{"P 30 0 garbage [Dummy rotator]"} << 0;
    // A number is no answer to a set: it ends the command as garbage and is not kept as half a
    // position.
    QTest::newRow("number for a set") << "P" << QStringList{"30\n"} << QStringList{"P 30 0 garbage [30]"} << 0;
    QTest::newRow("RPRT 0 for a get") << "p" << QStringList{"RPRT 0\n"} << QStringList{"p garbage [RPRT 0]"} << 0;
    // The whole line must be a number; the 12.5 at its start is not taken.
    QTest::newRow("half a number") << "p" << QStringList{"12.5abc\n"} << QStringList{"p garbage [12.5abc]"} << 0;
    QTest::newRow("not finite") << "p" << QStringList{"nan\n"} << QStringList{"p garbage [nan]"} << 0;
    QTest::newRow("RPRT without number") << "S" << QStringList{"RPRT x\n"} << QStringList{"S garbage [RPRT x]"} << 0;
    // Control bytes show as question marks, while the byte 0xff stays as it is.
    QTest::newRow("binary") << "p" << QStringList{QString::fromLatin1("\x01\x02\xff\n")}
                            << QStringList{QString::fromLatin1("p garbage [??\xff]")} << 0;
    QTest::newRow("garbage cut to 40") << "p" << QStringList{QString(60, 'x') + "\n"}
                                       << QStringList{"p garbage [" + QString(40, 'x') + "]"} << 0;
    // 255 spaces and one digit make 256 characters, which still counts as a line.
    QTest::newRow("longest line") << "p" << QStringList{QString(255, ' ') + "9\n0\n"} << QStringList{"p at 9 0"} << 0;
    // 400 digits in two chunks pass the limit before any newline. The rest of that line is thrown
    // away up to its end, so the RPRT 0 behind it reaches S.
    QTest::newRow("over-long line, then in step")
        << "pS" << QStringList{QString(200, '1'), QString(200, '1'), "\nRPRT 0\n"}
        << QStringList{"p too long", "S done"} << 0;
    // Told without waiting for a newline, and once only, however much follows. S still waits, as
    // its answer can start only after that line ends.
    QTest::newRow("over-long line without end") << "pS" << QStringList{QString(100000, 'z')}
                                                << QStringList{"p too long"} << 1;
}

void TestRotatorProtocol::replies()
{
    QFETCH(QString, sent);
    QFETCH(QStringList, chunks);
    QFETCH(QStringList, expected);
    QFETCH(int, stillWaiting);
    Conversation talk;
    // The commands are all queued before the first byte is fed, as when several are sent ahead of
    // their answers.
    for (QChar letter : sent)
        talk.Send(commandFor(letter));
    QStringList got;
    for (const QString& chunk : chunks) {
        // Latin-1 makes one byte of each character; UTF-8 would turn 0xff into two. The array has
        // a name because the view passed to Receive() only points into it.
        const QByteArray bytes = chunk.toLatin1();
        for (const Reply& r : talk.Receive(std::string_view(bytes.constData(), bytes.size())))
            got << describe(r);
    }
    QCOMPARE(got, expected);
    QCOMPARE(int(talk.Waiting()), stillWaiting);
}

// A reply cut at any byte, or fed a byte at a time, reads as the whole.
void TestRotatorProtocol::everySplitGivesTheSameReplies()
{
    // Only the first line ends in CR LF, so cuts also fall between the two characters.
    const std::string stream = "RPRT 0\r\n123.45\n6.5\nRPRT -8\nRPRT 0\n";
    const QStringList whole{"P 30 0 done", "p at 123.45 6.5", "S error -8 RIG_EPROTO", "K done"};
    // Cuts at 0 and at the full size are included: one part is then empty, and feeding it must
    // give no reply.
    for (std::size_t cut = 0; cut <= stream.size(); ++cut) {
        for (bool byteByByte : {false, true}) {
            Conversation talk;
            for (QChar letter : QStringLiteral("PpSK"))
                talk.Send(commandFor(letter));
            QStringList got;
            auto feed = [&](std::string_view part) {
                for (const Reply& r : talk.Receive(part))
                    got << describe(r);
            };
            if (byteByByte) {
                for (char c : stream)
                    feed(std::string_view(&c, 1));
            } else {
                feed(std::string_view(stream).substr(0, cut));
                feed(std::string_view(stream).substr(cut));
            }
            QCOMPARE(got, whole);
            // Equal replies are not enough: no command may be left in the queue either.
            QCOMPARE(talk.Waiting(), std::size_t(0));
        }
    }
}

void TestRotatorProtocol::errorNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("rig");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("meaning");
    QTest::newRow("invalid parameter") << -1 << false << "RIG_EINVAL" << "parâmetro inválido";
    // The sign counts: Hamlib's errors are negative, so 1 must not be read as -1.
    QTest::newRow("positive: no name") << 1 << false << "" << "erro desconhecido";
    QTest::newRow("positive five") << 5 << false << "" << "erro desconhecido";
    QTest::newRow("timeout") << -5 << false << "RIG_ETIMEOUT" << "tempo de comunicação esgotado";
    QTest::newRow("rejected") << -9 << false << "RIG_ERJCTED" << "comando rejeitado pelo rotor";
    QTest::newRow("last") << -20 << false << "RIG_EPOWER" << "rotor desligado";
    // The names end at -20, so this is the first number past them.
    QTest::newRow("past the last") << -21 << false << "" << "erro desconhecido";
    // This int has no positive counterpart. A lookup that turned the sign before checking the
    // range would overflow here.
    QTest::newRow("smallest int") << std::numeric_limits<int>::min() << false << "" << "erro desconhecido";
    // The same numbers and names as for a rotator; the meaning changes where it speaks of the
    // device, as for -9 and -20, but not for the timeout.
    QTest::newRow("rig: rejected") << -9 << true << "RIG_ERJCTED" << "comando rejeitado pelo rádio";
    QTest::newRow("rig: not powered") << -20 << true << "RIG_EPOWER" << "rádio desligado";
    QTest::newRow("rig: timeout") << -5 << true << "RIG_ETIMEOUT" << "tempo de comunicação esgotado";
    QTest::newRow("rig: unknown") << -21 << true << "" << "erro desconhecido";
}

void TestRotatorProtocol::errorNames()
{
    QFETCH(int, code);
    QFETCH(bool, rig);
    QFETCH(QString, name);
    QFETCH(QString, meaning);
    const ErrorName error = HamlibError(code, rig ? Device::Rig : Device::Rotator);
    // An unknown number gives an empty name, not a null or a made-up one. The meanings hold
    // accented letters, so they are read as UTF-8.
    QCOMPARE(QString::fromUtf8(error.name), name);
    QCOMPARE(QString::fromUtf8(error.meaning), meaning);
}

QTEST_APPLESS_MAIN(TestRotatorProtocol)
#include "tst_rotator_protocol.moc"
