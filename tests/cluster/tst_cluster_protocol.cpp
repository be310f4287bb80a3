// The DX cluster's lines: spots in the styles of several node programs,
// what is no spot, the byte stream cut into lines.

#include "cluster_protocol.h"

#include <QtTest>

using cluster::Spot;

class TestClusterProtocol : public QObject {
    Q_OBJECT
private slots:
    void spots_data();
    void spots();
    void colouredSpots_data();
    void colouredSpots();
    void dxSquareOfAModePair_data();
    void dxSquareOfAModePair();
    void notSpots_data();
    void notSpots();
    void linesFromBytes();
    void loginPrompts();
    void bands();
};

void TestClusterProtocol::spots_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("spotter");
    QTest::addColumn<double>("kHz");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("comment");
    QTest::addColumn<int>("minute");
    QTest::addColumn<QString>("after");  // what followed the time
    QTest::addColumn<QString>("dxGrid");
    QTest::newRow("dxspider") << "DX de W3LPL:     14025.0  JA1ABC       CW 599 up 2                 1234Z FN20"
                              << "W3LPL" << 14025.0 << "JA1ABC" << "CW 599 up 2" << 754 << "FN20" << "";
    QTest::newRow("cc cluster") << "DX de K1TTT:     21074.0  PY2XYZ       FT8 -12dB GG66 tnx          2359Z"
                                << "K1TTT" << 21074.0 << "PY2XYZ" << "FT8 -12dB GG66 tnx" << 1439 << "" << "GG66";
    QTest::newRow("ar-cluster state") << "DX de N4ZR:      7003.1  ZS6ABC                                   0005Z MD"
                                      << "N4ZR" << 7003.1 << "ZS6ABC" << "" << 5 << "MD" << "";
    QTest::newRow("skimmer") << "DX de EA5WU-#:    7011.5  DL1ABC       CW    15 dB  22 WPM  CQ      1234Z"
                             << "EA5WU-#" << 7011.5 << "DL1ABC" << "CW 15 dB 22 WPM CQ" << 754 << "" << "";
    QTest::newRow("tight, lower case") << "dx de w1aw-2:144174.0 k1abc ft8 fn42ab 0000z"
                                       << "w1aw-2" << 144174.0 << "K1ABC" << "ft8 fn42ab" << 0 << "" << "FN42";
    QTest::newRow("space before colon") << "DX de OH2AB :  3573.0 UA9XYZ" << "OH2AB" << 3573.0 << "UA9XYZ" << "" << -1 << "" << "";
    QTest::newRow("bells and tab") << "DX de DL1X:\t28074.0\tVK2ABC\tFT8 QF56\a\a 0130Z\a" << "DL1X" << 28074.0 << "VK2ABC"
                                   << "FT8 QF56" << 90 << "" << "QF56";
    QTest::newRow("time in comment kept") << "DX de G3ABC: 50313.0 W1XYZ 1200Z opening FN31 1300Z IO91"
                                          << "G3ABC" << 50313.0 << "W1XYZ" << "1200Z opening FN31" << 780 << "IO91" << "FN31";
    QTest::newRow("rr73 is no grid") << "DX de G3ABC: 14074.0 W1XYZ RR73 tnx 1300Z" << "G3ABC" << 14074.0 << "W1XYZ"
                                     << "RR73 tnx" << 780 << "" << "";
    QTest::newRow("long comment cut") << "DX de G3ABC: 14074.0 W1XYZ " + QString(100, 'x') + " 1300Z" << "G3ABC" << 14074.0
                                      << "W1XYZ" << QString(cluster::kMaxComment, 'x') << 780 << "" << "";
}

void TestClusterProtocol::spots()
{
    QFETCH(QString, line);
    QFETCH(QString, spotter);
    QFETCH(double, kHz);
    QFETCH(QString, call);
    QFETCH(QString, comment);
    QFETCH(int, minute);
    QFETCH(QString, after);
    QFETCH(QString, dxGrid);
    const auto spot = cluster::ParseSpot(line.toStdString());
    QVERIFY(spot);
    QCOMPARE(*spot, (Spot{spotter.toStdString(), kHz, call.toStdString(), comment.toStdString(), minute,
                          after.toStdString(), dxGrid.toStdString()}));
}

// Nodes that colour their lines with terminal escapes: the escapes go whole.
void TestClusterProtocol::colouredSpots_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("comment");
    QTest::newRow("bold yellow line") << QByteArray("\x1b[1;33mDX de W3LPL:  14025.0  JA1ABC  CW 599  1234Z\x1b[0m") << "CW 599";
    QTest::newRow("reset without parameters") << QByteArray("\x1b[mDX de W3LPL: 14025.0 JA1ABC CW 599 1234Z\x1b[m") << "CW 599";
    QTest::newRow("coloured call") << QByteArray("DX de W3LPL: 14025.0 \x1b[32mJA1ABC\x1b[39m CW 599 1234Z") << "CW 599";
    QTest::newRow("256 colours in comment") << QByteArray("DX de W3LPL: 14025.0 JA1ABC \x1b[38;5;208mCW\x1b[0m 599 1234Z") << "CW 599";
    QTest::newRow("private mode and erase") << QByteArray("\x1b[?25l\x1b[2KDX de W3LPL: 14025.0 JA1ABC CW 599 1234Z") << "CW 599";
    QTest::newRow("title by OSC, BEL ended") << QByteArray("\x1b]0;node\aDX de W3LPL: 14025.0 JA1ABC CW 599 1234Z") << "CW 599";
    QTest::newRow("OSC ended by ST") << QByteArray("\x1b]2;x[1m\x1b\\DX de W3LPL: 14025.0 JA1ABC CW 599 1234Z") << "CW 599";
    QTest::newRow("charset and keypad") << QByteArray("\x1b(B\x1b=DX de W3LPL: 14025.0 JA1ABC CW 599 1234Z") << "CW 599";
    QTest::newRow("escape cut at the end") << QByteArray("DX de W3LPL: 14025.0 JA1ABC CW 599 1234Z\x1b[1;3") << "CW 599";
}

void TestClusterProtocol::colouredSpots()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, comment);
    const auto spot = cluster::ParseSpot(line.toStdString());
    QVERIFY(spot);
    QCOMPARE(spot->spotter, std::string("W3LPL"));
    QCOMPARE(spot->call, std::string("JA1ABC"));
    QCOMPARE(spot->comment, comment.toStdString());
    QCOMPARE(spot->minuteOfDay, 754);
    QVERIFY(cluster::IsLoginPrompt("\x1b[1;32mlogin:\x1b[0m "));
}

void TestClusterProtocol::dxSquareOfAModePair_data()
{
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("dxGrid");
    QTest::newRow("sporadic E") << "IO91<ES>IL18" << "IL18";
    QTest::newRow("moonbounce") << "JN99<EME>JN47 -25dB" << "JN47";
    QTest::newRow("six characters, lower case") << "io91wm<tr>jn47ab" << "JN47";
    QTest::newRow("spaced") << "FT8 IO91 <ES> IL18 tnx" << "IL18";
    QTest::newRow("after a lone square") << "FN20 then IO91<F2>IL18" << "IL18";
    QTest::newRow("no pair: the first square") << "<ES> IL18 up" << "IL18";
    QTest::newRow("markup is no mode") << "FN42</i>GG66" << "";
    QTest::newRow("pair with rr73") << "IO91<ES>RR73" << "IO91";
}

void TestClusterProtocol::dxSquareOfAModePair()
{
    QFETCH(QString, comment);
    QFETCH(QString, dxGrid);
    const auto spot = cluster::ParseSpot(("DX de G3ABC: 50313.0 EA8XYZ " + comment + " 1300Z").toStdString());
    QVERIFY(spot);
    QCOMPARE(spot->dxGrid, dxGrid.toStdString());
}

void TestClusterProtocol::notSpots_data()
{
    QTest::addColumn<QString>("line");
    QTest::newRow("wwv") << "WWV de W0MU <18>:   SFI=68, A=5, K=1, No Storms -> No Storms";
    QTest::newRow("wcy") << "WCY de DK0WCY-1 <18> : K=2 expK=0 A=8 R=12 SFI=71 SA=qui GMF=qui Au=no";
    QTest::newRow("announce") << "To ALL de N1ABC: the node restarts at 2300Z";
    QTest::newRow("talk") << "PY2XYZ de K1ABC: hello";
    QTest::newRow("prompt") << "K1ABC de W3LPL 16-Dec-2026 1234Z dxspider >";
    QTest::newRow("no colon") << "DX de W3LPL 14025.0 JA1ABC CW";
    QTest::newRow("no frequency") << "DX de W3LPL: JA1ABC CW 1234Z";
    QTest::newRow("frequency text") << "DX de W3LPL: 14025x JA1ABC";
    QTest::newRow("no dx call") << "DX de W3LPL: 14025.0";
    QTest::newRow("dx not a call") << "DX de W3LPL: 14025.0 <script> 1234Z";
    QTest::newRow("spotter not a call") << "DX de $(rm -rf /): 14025.0 JA1ABC";
    QTest::newRow("too long") << "DX de W3LPL: 14025.0 JA1ABC " + QString(600, 'x');
    QTest::newRow("empty") << "";
}

void TestClusterProtocol::notSpots()
{
    QFETCH(QString, line);
    QVERIFY(!cluster::ParseSpot(line.toStdString()));
}

void TestClusterProtocol::linesFromBytes()
{
    cluster::LineSplitter split;
    // Telnet negotiation (IAC WILL ECHO, IAC SB ... IAC SE) is dropped; CR LF, LF and CR end lines.
    const std::string bytes = std::string("\xff\xfb\x01Hello\r\n\xff\xfa\x18\x01\xff\xf0wor", 19) + "ld\n\nnext\rlogin: ";
    auto lines = split.Feed(bytes.substr(0, 9));
    QCOMPARE(lines, std::vector<std::string>{"Hello"});
    lines = split.Feed(bytes.substr(9));
    QCOMPARE(lines, (std::vector<std::string>{"world", "next"}));
    QCOMPARE(split.Pending(), std::string("login: "));
    // IAC IAC is the byte 255; the prompt ends as a line at the next end of line.
    QCOMPARE(split.Feed("\r\xff\xff\n"), (std::vector<std::string>{"login: ", "\xff"}));
    // An endless line is skipped to its end, without growing.
    split.Reset();
    QVERIFY(split.Feed(std::string(100000, 'x')).empty());
    QVERIFY(split.Pending().size() <= cluster::kMaxLine);
    QCOMPARE(split.Feed("yyy\nok\n"), std::vector<std::string>{"ok"});
}

void TestClusterProtocol::loginPrompts()
{
    for (const char* prompt : {"login: ", "Please enter your call: ", "Please enter your callsign:", "Call sign?",
                               "Your name>", "\a\alogin:"})
        QVERIFY2(cluster::IsLoginPrompt(prompt), prompt);
    for (const char* other : {"", "Welcome", "call me later", "login", "K1ABC de W3LPL dxspider >"})
        QVERIFY2(!cluster::IsLoginPrompt(other), other);
}

void TestClusterProtocol::bands()
{
    QCOMPARE(cluster::BandOf(14074.0), std::string("20m"));
    QCOMPARE(cluster::BandOf(1840.0), std::string("160m"));
    QCOMPARE(cluster::BandOf(144174.0), std::string("2m"));
    QCOMPARE(cluster::BandOf(29700.0), std::string("10m"));
    QCOMPARE(cluster::BandOf(9999.0), std::string());
    QCOMPARE(cluster::Bands().front(), std::string("2200m"));
}

QTEST_APPLESS_MAIN(TestClusterProtocol)
#include "tst_cluster_protocol.moc"
