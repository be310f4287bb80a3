/*
 * Runs the gridcalc program as a child process and compares its standard output, exit status and
 * standard error with expected texts. Rows filled in by a _data function are read by the test of
 * the same name, so column names and types must agree with the QFETCH lines. Across the tables
 * status 0 means success, 1 input that was read but held something bad, 2 refused arguments or a
 * file that cannot be used, and 3 output that could not be written. The program and the sample
 * logs are found through macros that must be string literals, because they are joined to other
 * literals here. Tests share no state; each run of the program has its own QProcess.
 */
#include <QProcess>
#include <QtTest>
#include <random>

// Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it is
// called first to build the table, and the slot without the suffix then runs once per row.
class TestGridcalc : public QObject {
    Q_OBJECT
private slots:
    void run_data();
    void run();
    void messagesQuoteAtMostFortyCharacters();
    void binaryInputIsNoLog();
    void fullDiskIsAnError_data();
    void fullDiskIsAnError();
    void grids_data();
    void grids();
    void ffmaMissing();
    void gridsReadsAsAdifDoes();
};

void TestGridcalc::run_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");  // standard input
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");  // a fragment of the one error line, empty when none
    // The stream order must be the order of the addColumn calls, which is not the order of the
    // parameters: the input comes last here but second in the table. Leaving out err is itself a
    // check, since run() then demands an empty standard error.
    auto row = [](const char* name, QStringList a, QString out, int status, QString err = {}, QByteArray in = {}) {
        QTest::newRow(name) << a << in << out << status << err;
    };
    // G, 6 and q give 120 + 12 + 1.3333 - 180 = -46.6667 for the west edge, and half a cell brings
    // the centre to -46.625; the figure printed lies 1/3000000 degree east of that. Seconds are
    // cut, not rounded: 0.6249996667 degrees is 37 minutes 29.9988 seconds, shown as 29.
    row("decode", {"decode", "GG66qs"}, "-23.2291670000 -46.6249996667 -23:13:45 -46:37:29\n", 0);
    row("decode lower case", {"decode", "im58kr"}, "38.7291663333 -9.1249996667 38:43:44 -09:07:29\n", 0);
    // Both angles have zero whole degrees, so the minus sign has to be carried apart from the
    // number: -0 as an integer would print as 00.
    row("decode just south-west of origin", {"decode", "II99xx"}, "-0.0208336667 -0.0416663333 -00:01:15 -00:02:29\n", 0);
    row("decode refused", {"decode", "SS00aa"}, "", 2, "'SS00aa' character 1 is 'S', should be a letter A-R");
    row("decode four", {"decode", "JO01"}, "51.5000000000 1.0000000000 51:30:00 01:00:00\n", 0);
    // The second line is the south-west corner followed by the north-east one, latitude first in
    // both. The option is given before the locator here and after it in the next row.
    row("decode two with box", {"decode", "--box", "RR"},
        "85.0000000000 170.0000000000 85:00:00 170:00:00\n80.0000000000 160.0000000000 90.0000000000 180.0000000000\n", 0);
    // A ten-character cell is 1/5760 degree high and 1/2880 wide, so from -90 and -180 it reaches
    // -89.9998263889 and -179.9996527778, with the centre halfway.
    row("decode ten with box", {"decode", "AA00aa00aa", "--box"},
        "-89.9999131944 -179.9998263889 -89:59:59 -179:59:59\n"
        "-90.0000000000 -180.0000000000 -89.9998263889 -179.9996527778\n", 0);
    row("decode twelve", {"decode", "IO91wm12ab34"}, "", 2, "has 12 characters, a locator has 2, 4, 6, 8 or 10");
    // Arguments that start with a minus and a digit must be taken as angles, not as options.
    row("encode angle texts", {"encode", "-23:12:50", "-46:38:00"}, "GG66qs\n", 0);
    // The north pole and 180 east lie on the outer edge of the last cell. Plain division gives (90
    // + 90) / 10 = 18, one past R, so the ends have to be drawn back into RR99xx.
    row("encode decimals", {"encode", "90", "180"}, "RR99xx\n", 0);
    row("encode ten", {"encode", "51.5074", "-0.1278", "--chars", "10"}, "IO91wm41ps\n", 0);
    // The value of an option may follow an equals sign, as here, or be the next argument, as in
    // the row above.
    row("encode two", {"encode", "--chars=2", "-33.9", "18.4"}, "JF\n", 0);
    row("encode odd length", {"encode", "0", "0", "--chars", "5"}, "", 2, "--chars '5' is not 2, 4, 6, 8 or 10");
    // A position off the globe gives question marks, as many as the locator would have had
    // characters (six by default, eight further down), with status 1 and nothing on standard
    // error.
    row("encode out of range", {"encode", "95", "0"}, "??????\n", 1);
    row("encode far out of range", {"encode", "0", "12345678.5"}, "??????\n", 1);
    row("encode length with a letter", {"encode", "0", "0", "--chars", "4x"}, "", 2, "--chars '4x' is not 2, 4");
    row("encode out of range eight", {"encode", "0", "-180:00:01", "--chars", "8"}, "????????\n", 1);
    row("encode not a number", {"encode", "north", "0"}, "", 2, "'north'");
    row("distance locators", {"distance", "GG66qs", "IM58kr"}, "7919 30\n", 0);
    row("distance reverse", {"distance", "IM58kr", "GG66qs"}, "7919 216\n", 0);
    row("distance coordinates", {"distance", "0,0", "0,30"}, "3336 90\n", 0);
    row("distance mixed lengths", {"distance", "IO91wm", "JO01"}, "78 91\n", 0);
    // The long path is the rest of the great circle: 11295 + 28737 = 40032 km. Its azimuth is the
    // opposite one, 28 + 180 = 208.
    row("distance all", {"distance", "GG66qs", "KP20", "--all"},
        "short path km:         11295\nazimuth at A:          28\nazimuth at B toward A: 243\n"
        "long path km:          28737\nlong path azimuth:     208\n", 0);
    row("distance miles", {"distance", "--units", "mi", "GG66qs", "IM58kr"}, "4921 30\n", 0);
    row("distance nautical all", {"distance", "GG66qs", "IM58kr", "--units=nmi", "--all", "--decimals", "1"},
        "short path nmi:        4276.1\nazimuth at A:          30\nazimuth at B toward A: 216\n"
        "long path nmi:         17339.4\nlong path azimuth:     210\n", 0);
    row("distance wgs84", {"distance", "40:38:23,-73:46:44", "1:21:33,103:59:22", "--wgs84", "--decimals", "3"},
        "15347.628 3.308\n", 0);
    row("distance bad unit", {"distance", "GG66qs", "IM58kr", "--units", "furlong"}, "", 2, "'furlong' is not km, mi or nmi");
    row("distance bad option", {"distance", "GG66qs", "IM58kr", "--box"}, "", 2, "distance has no option '--box'");
    row("distance bad point", {"distance", "GG66qs", "here"}, "", 2, "'here'");
    // check prints a code and exits with 0 in both of these rows, whereas valid, further down,
    // exits with 1 when it prints 0. A script can go by the status of valid but must read the
    // output of check.
    row("check", {"check", "AB12C/"}, "1\n", 0);
    row("check four is not six", {"check", "IO91"}, "2\n", 0);
    row("valid eight", {"valid", "IO91wm12"}, "1\n", 0);
    row("valid two", {"valid", "io"}, "1\n", 0);
    row("valid refused", {"valid", "IO91wm1x"}, "0\n", 1, "character 8 is 'x', should be a digit 0-9");
    row("dms", {"dms", "-0.5"}, "-00:30:00\n", 0);
    row("dms infinite", {"dms", "inf"}, "", 2, "'inf'");
    row("degrees", {"degrees", "-23:12:50"}, "-23.2138888888889\n", 0);
    row("degrees refused", {"degrees", "- 5:00:00"}, "", 2, "'- 5:00:00' has no whole degrees");
    // Angles and positions that used to pass as good ones.
    row("sign on the minutes", {"degrees", "-0:-30:00"}, "", 2, "has a sign after the degrees");
    row("60 minutes", {"degrees", "23:60:00"}, "", 2, "minutes of one or two digits, 0 to 59");
    row("four-digit minutes", {"degrees", "23:1234:00"}, "", 2, "minutes of one or two digits, 0 to 59");
    row("latitude 91", {"distance", "91,0", "0,0"}, "", 2, "latitude '91' is out of range -90 to 90");
    row("longitude 400", {"distance", "0,400", "0,0"}, "", 2, "longitude '400' is out of range -180 to 180");
    row("dms 1e100", {"dms", "1e100"}, "", 2, "'1e100' is not a decimal number");
    row("dms beyond a turn", {"dms", "360.5"}, "", 2, "'360.5' is out of range -360 to 360");
    // The limit for dms is a whole turn and the end itself is accepted, unlike the 90 and 180
    // degrees that bound a position.
    row("dms a turn", {"dms", "-360"}, "-360:00:00\n", 0);
    row("plain degrees", {"degrees", "51"}, "51\n", 0);
    row("plain negative degrees", {"encode", "-0.5", "-0.5", "--chars", "4"}, "II99\n", 0);
    // Each input line yields one output line, so the two can be matched by number: an empty line
    // stays empty and a bad one becomes five question marks. One bad line makes the status 1 but
    // does not stop the lines after it.
    row("batch", {"batch"}, "7919 30 216 32113 210\n\n? ? ? ? ?\n78 91 272 39954 271\n", 1,
        "gridcalc: batch: line 3: locator 'RE7': has 3 characters", "GG66qs IM58kr\n\nRE7 KP20\nIO91wm;JO01\n");
    row("batch miles", {"batch", "--units", "mi"}, "4921 30 216 19954 210\n", 0, {}, "GG66qs,IM58kr\n");
    row("batch argument", {"batch", "x"}, "", 2, "batch takes no arguments");
    // Texts that used to be read as something else, or refused for the wrong reason.
    row("batch decimal commas", {"batch"}, "? ? ? ? ?\n", 1,
        "line 1: '-23,5 -46,6': '-23,5' has a decimal comma: use a point as the decimal mark", "-23,5 -46,6\n");
    row("batch decimal commas in CSV", {"batch"}, "? ? ? ? ?\n", 1, "'23,05' has a decimal comma", "23,05;40,1\n");
    row("distance decimal commas", {"distance", "-23,5", "-46,6"}, "", 2,
        "'-23,5' has a decimal comma: use a point as the decimal mark (for whole degrees give the longitude a sign: "
        "-23,+5)");
    // The text refused in the row above is accepted here as latitude -23, longitude 5, because the
    // other point is a locator. Two such texts side by side could be a latitude and a longitude
    // with decimal commas; the next row shows that signed longitudes settle it.
    row("whole degrees beside a locator", {"distance", "-23,5", "IM58kr"}, "7020 348\n", 0);
    row("whole degrees with a signed longitude", {"distance", "-23,+5", "-46,+6"}, "2559 178\n", 0);
    row("batch nan", {"batch"}, "? ? ? ? ?\n", 1, "latitude 'nan' is not a number (NaN)", "nan,0 GG66qs\n");
    row("distance infinity", {"distance", "GG66qs", "-Infinity,0"}, "", 2, "latitude '-Infinity' is infinite");
    row("batch Cyrillic look-alike", {"batch"}, "? ? ? ? ?\n", 1,
        "'ІО91' has 'І' (U+0406) at character 1, which is not ASCII (a look-alike", "ІО91 GG66\n");
    row("valid Cyrillic look-alike", {"valid", "IО91"}, "0\n", 1, "'IО91' has 'О' (U+041E) at character 2");
    row("degrees minus sign look-alike", {"degrees", "−5"}, "", 2, "'−' (U+2212) at character 1");
    // Going due north from the pole the computed azimuth may come out as a negative zero or round
    // to one, which would print as -0.000.
    row("wgs84 north is never -0", {"distance", "-90,+0", "-89,-0", "--wgs84", "--decimals", "3"}, "111.694 0.000\n", 0);
    const QByteArray log = "exported by hand\n<EOH>\n<CALL:4>K1AB <GRIDSQUARE:4>FN42 <MY_GRIDSQUARE:6>GG66qs <EOR>\n";
    const QString logWithDistance =
        "exported by hand\n<EOH>\n<CALL:4>K1AB <GRIDSQUARE:4>FN42 <MY_GRIDSQUARE:6>GG66qs <DISTANCE:4>7725 <EOR>\n";
    // The summary goes to standard error even when nothing is wrong, so standard output holds just
    // the copied log and can be redirected to a file.
    row("adif from standard input", {"adif", "-"}, logWithDistance, 0, "1 record read, 1 distance added", log);
    row("adif from standard input by default", {"adif"}, logWithDistance, 0, "1 record read, 1 distance added", log);
    const QByteArray notes = "K1ABC FN42 6m 59, no tags\n";
    // Text without tags is still copied through unchanged by adif, though the status is 1 and the
    // message replaces the summary. With the same text grids prints nothing at all.
    row("adif of text alone", {"adif"}, notes, 1, "gridcalc: adif: no ADIF data in standard input (no field, <EOH> or <EOR>)",
        notes);
    row("grids of text alone", {"grids"}, "", 1, "gridcalc: grids: no ADIF data in standard input", notes);
    // Messages quote at most 40 characters of a text, so just the first 40 of the path can be
    // expected, however deep the source folder lies.
    row("grids of a text file", {"grids", GRIDLOC_TEST_LOGS "/notes.txt"}, "", 1,
        "gridcalc: grids: no ADIF data in '" + QString(GRIDLOC_TEST_LOGS "/notes.txt").left(40));
    row("adif of an empty input", {"adif"}, "", 1, "no ADIF data in standard input");
    // The part before the slash decides the entity in PJ4/K1XYZ, while /p leaves it alone. The
    // digit in W1AW/6 moves the call to CQ zone 3 within the same entity. Longitudes are positive
    // to the east: 10.00 for Germany.
    row("call forms", {"call", "PJ4/K1XYZ", "dl1abc/p", "W1AW/6"},
        "PJ4/K1XYZ: Bonaire, DXCC 520, prefix PJ4, CQ 9, ITU 11, SA, 12.20 -68.25\n"
        "DL1ABC/P: Fed. Rep. of Germany, DXCC 230, prefix DL, CQ 14, ITU 28, EU, 51.00 10.00\n"
        "W1AW/6: United States of America, DXCC 291, prefix K, CQ 3, ITU 6, NA, 37.60 -91.87\n", 0);
    row("call exact and not DXCC", {"call", "KG4IJS/0", "IT9ABC"},
        "KG4IJS/0: United States of America, DXCC 291, prefix K, CQ 4, ITU 7, NA, 37.60 -91.87, exact call\n"
        "IT9ABC: Sicily, not a DXCC entity (counts for DXCC 248), prefix *IT9, CQ 15, ITU 28, EU, 37.50 14.00\n", 0);
    // A call that belongs to no entity is an answer, not an error, so the status stays 0. The next
    // row has a text that is no call: the good call beside it is still answered, and the status
    // becomes 1.
    row("call in no entity", {"call", "K1ABC/MM", "1B1AB"},
        "K1ABC/MM: in no entity (maritime or aeronautical mobile)\n"
        "1B1AB: in no entity (no prefix of the country file matches)\n", 0);
    row("call malformed", {"call", "DL1ABC", "DL 1"},
        "DL1ABC: Fed. Rep. of Germany, DXCC 230, prefix DL, CQ 14, ITU 28, EU, 51.00 10.00\n", 1,
        "gridcalc: call: 'DL 1' is no call");
    row("call with its own country file", {"call", "JA1ABC", "--country-file", GRIDLOC_TEST_LOGS "/cty-japan.dat"},
        "JA1ABC: Japan, DXCC 339, prefix JA, CQ 25, ITU 45, AS, 36.40 138.38\n", 0);
    row("call with no country file", {"call", "JA1ABC", "--country-file", GRIDLOC_TEST_LOGS "/notes.txt"}, "", 2,
        "no entity on any line; line 1 is no entity header");
    row("call without a call", {"call"}, "", 2, "call takes one or more calls");
    const QString dx = GRIDLOC_LOGBOOK_LOGS "/dx-awards.adi";
    const QString awardsHead = "award           worked  confirmed    of\n";
    const QString read12 = "gridcalc: awards: 12 records read";
    // Deleted entities are counted on a row of their own, which has no figure in the last column.
    row("awards", {"awards", dx},
        awardsHead + "DXCC                 6          4   340\nDXCC deleted         1          1\n"
                     "WAZ                  7          5    40\nWAS                  3          2    50\n", 0, read12);
    row("awards dxcc cw by card", {"awards", dx, "--award", "dxcc", "--mode", "cw", "--confirmed", "card"},
        awardsHead + "DXCC                 2          1   340\nDXCC deleted         1          1\n", 0, read12);
    // The zones still needed on 20 m: all but 5, 14, 21 and 25 confirmed; 33 by eQSL alone.
    QString zones;
    // Builds 36 lines, CQ 1 to CQ 40 less the four confirmed zones. A zone that is worked but
    // lacks a confirmation that counts is still needed, so 33 stays in the list with a mark.
    for (int zone = 1; zone <= 40; ++zone)
        if (zone != 5 && zone != 14 && zone != 21 && zone != 25)
            zones += QString("CQ %1%2\n").arg(zone).arg(zone == 33 ? " (worked)" : "");
    row("awards waz missing", {"awards", dx, "--award", "waz", "--missing", "--band", "20m"}, zones, 0, read12);
    row("awards satellite", {"awards", dx, "--sat", "--award", "waz"}, awardsHead + "WAZ                  1          1    40\n", 0,
        read12);
    row("awards bad mode", {"awards", dx, "--mode", "ft8"}, "", 2, "--mode 'ft8' is not cw, phone or digital");
    row("awards missing without award", {"awards", dx, "--missing"}, "", 2, "--missing needs --award");
    row("awards satellite on a band", {"awards", dx, "--sat", "--band", "2m"}, "", 2, "satellite contacts count in no band");
    row("missing argument", {"encode", "10"}, "", 2, "encode");
    row("unknown command", {"frobnicate"}, "", 2, "frobnicate");
    row("version", {"--version"}, "gridcalc " GRIDLOC_VERSION "\n", 0);
    // The empty output text is not compared: run() checks a few phrases of the help instead, so
    // rewording the rest of it does not break this row.
    row("help after a command", {"distance", "--help"}, "", 0, {});
}

void TestGridcalc::run()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, out);
    QFETCH(int, status);
    QFETCH(QString, err);
    QProcess p;
    p.start(GRIDCALC_PATH, args);
    QVERIFY(p.waitForStarted(30000));
    p.write(input);
    // Closing the channel gives the child its end of file. Without it batch and adif would go on
    // waiting for input and the wait below would run into its 30 seconds.
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(30000));
    const QString stdoutText = QString::fromUtf8(p.readAllStandardOutput());
    if (args.contains("--help")) {
        QVERIFY(stdoutText.startsWith("usage: gridcalc") && stdoutText.contains("--wgs84"));
        // grids without --sat has a SAT row (see grids()): the help says where those contacts go.
        const QString sat = stdoutText.section("--sat", 1).section('\n', 0, 0);
        // sat holds what follows the first --sat in the help up to the end of that line, so the
        // description has to mention the SAT row on that same line.
        QVERIFY2(sat.contains("SAT row") && !sat.contains("left out"), qPrintable(sat));
    }
    else
        QCOMPARE(stdoutText, out);
    QCOMPARE(p.exitCode(), status);
    const QString stderrText = QString::fromUtf8(p.readAllStandardError());
    if (err.isEmpty()) {
        QVERIFY(stderrText.isEmpty());
    } else {
        QVERIFY2(stderrText.contains(err), qPrintable(stderrText));
        // Exactly one line is allowed, be it an error or the summary of adif. For the adif rows
        // without ADIF data this also shows that no summary follows the message.
        QCOMPARE(stderrText.count('\n'), 1);
    }
}

// Three commands are given oversized arguments and must answer with one short line. The texts
// differ so that the angle, position and locator messages are each tried.
void TestGridcalc::messagesQuoteAtMostFortyCharacters()
{
    // Reads as 12 degrees with far too many digits of minutes, so the message has to quote the
    // whole text. Linux with 4 KiB pages allows 131072 bytes in one argument; a text longer than
    // that would keep the program from starting.
    const QString huge = "12:" + QString(100000, '5');
    for (const QStringList& args : {QStringList{"degrees", huge}, QStringList{"distance", huge, "JO01"},
                                    QStringList{"decode", QString(5000, 'Q')}}) {
        QProcess p;
        p.start(GRIDCALC_PATH, args);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 2);
        const QString line = QString::fromUtf8(p.readAllStandardError());
        QCOMPARE(line.count('\n'), 1);
        // The bound leaves room for 40 quoted characters and the reason; the dots checked below
        // are the sign that the text was cut.
        QVERIFY2(line.size() < 160, qPrintable(line));
        QVERIFY(line.contains("..."));
    }
}

// Random bytes: no log, and messages that are printable UTF-8 whatever bytes they quote.
void TestGridcalc::binaryInputIsNoLog()
{
    // The seed is fixed and the C++ standard defines the sequence of mt19937, so the same bytes
    // are tried on every run. Every 97th byte is a '<', 83 of them, so that the reader often has
    // to try for a tag.
    std::mt19937 random(7);
    QByteArray bytes;
    for (int i = 0; i < 8000; ++i)
        bytes += i % 97 == 0 ? '<' : static_cast<char>(random() % 256);
    for (const char* command : {"adif", "grids"}) {
        QProcess p;
        p.start(GRIDCALC_PATH, {command});
        QVERIFY(p.waitForStarted(30000));
        p.write(bytes);
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 1);
        const QByteArray err = p.readAllStandardError();
        QVERIFY2(err.count('\n') > 10, err.constData());  // '<' that starts no tag, tags without a length
        QVERIFY(err.endsWith("no ADIF data in standard input (no field, <EOH> or <EOR>)\n"));
        const QString text = QString::fromUtf8(err);
        // fromUtf8 puts U+FFFD in place of malformed bytes, so a message with a broken sequence
        // would not turn back into the same bytes. The loop below then rules out control
        // characters, among them U+0080 to U+009F, apart from the line feed.
        QVERIFY(text.toUtf8() == err);
        for (QChar c : text)
            QVERIFY2(c == '\n' || (c.unicode() >= 0x20 && c.unicode() != 0x7F && (c.unicode() < 0x80 || c.unicode() >= 0xA0)),
                     qPrintable(QString::number(c.unicode(), 16)));
    }
}

void TestGridcalc::fullDiskIsAnError_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QString>("prefix");  // of the message
    const QByteArray log = "<CALL:4>K1AB <GRIDSQUARE:4>FN42 <MY_GRIDSQUARE:6>GG66qs <EOR>\n";
    QTest::newRow("check") << QStringList{"check", "AB12CD"} << QByteArray() << "gridcalc: check: ";
    QTest::newRow("valid") << QStringList{"valid", "IO91"} << QByteArray() << "gridcalc: valid: ";
    QTest::newRow("decode") << QStringList{"decode", "GG66qs"} << QByteArray() << "gridcalc: decode: ";
    QTest::newRow("encode") << QStringList{"encode", "0", "0"} << QByteArray() << "gridcalc: encode: ";
    QTest::newRow("distance --all") << QStringList{"distance", "--all", "GG66qs", "KP20"} << QByteArray()
                                    << "gridcalc: distance: ";
    QTest::newRow("batch") << QStringList{"batch"} << QByteArray("GG66qs IM58kr\n") << "gridcalc: batch: ";
    QTest::newRow("adif") << QStringList{"adif"} << log << "gridcalc: adif: ";
    // The short rows fit in an ordinary output buffer, where an error may not show until the last
    // flush. This log is 62 bytes times 20000, or 1.24 MB, so writing can fail while there is
    // still input to read.
    QTest::newRow("adif of a long log") << QStringList{"adif"} << log.repeated(20000) << "gridcalc: adif: ";
    QTest::newRow("dms") << QStringList{"dms", "1"} << QByteArray() << "gridcalc: dms: ";
    QTest::newRow("degrees") << QStringList{"degrees", "1:00"} << QByteArray() << "gridcalc: degrees: ";
    QTest::newRow("--help") << QStringList{"--help"} << QByteArray() << "gridcalc: ";
    QTest::newRow("--version") << QStringList{"--version"} << QByteArray() << "gridcalc: ";
}

// A full disk: no silent success, no summary of a copy that is not there.
void TestGridcalc::fullDiskIsAnError()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, input);
    QFETCH(QString, prefix);
    // Linux offers this device, on which writes fail with "No space left on device". Elsewhere the
    // test is skipped, not passed.
    if (!QFile::exists("/dev/full"))
        QSKIP("no /dev/full");
    QProcess p;
    // The redirection takes effect when the process starts, so it must be set before start().
    p.setStandardOutputFile("/dev/full");
    p.start(GRIDCALC_PATH, args);
    QVERIFY(p.waitForStarted(30000));
    p.write(input);
    p.closeWriteChannel();
    QVERIFY(p.waitForFinished(60000));
    // Equality, not contains: a summary from adif after the failed copy would make this fail.
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), prefix + "writing standard output: No space left on device\n");
    QCOMPARE(p.exitCode(), 3);
}

void TestGridcalc::grids_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");  // the last line of standard error
    const QString mixed = GRIDLOC_LOGBOOK_LOGS "/vhf-mixed.adi";
    // The parts have to add up: 11 on the map and 3 not make the 14 records, and the 3 are split
    // into 2 and 1 by reason.
    const QString mixedSummary = "gridcalc: grids: 14 records read, 11 on the map, 3 not (2 without GRIDSQUARE or "
                                 "VUCC_GRIDS, 1 without a four-character square); 1 fault in the log\n";
    const QString head = "band          worked  confirmed\n";
    auto row = [](const char* name, QStringList a, QString out, int status, QString err) {
        QTest::newRow(name) << a << out << status << err;
    };
    // Figures counted by hand from the log; its one malformed tag makes the status 1.
    row("every band", {"grids", mixed},
        head + "20m              1          1\n6m               8          3\n2m               1          1\n"
               "SAT              2          1\n", 1, mixedSummary);
    // The band is accepted in either case and printed in lower case. The award line repeats the
    // count of the band's row beside the number the award needs.
    row("vucc on 6 m", {"grids", mixed, "--band", "6M", "--award", "vucc"},
        head + "6m               8          3\nVUCC 6m: 8 worked, 3 confirmed of 100\n", 1, mixedSummary);
    row("vucc by satellite", {"grids", mixed, "--sat", "--award=vucc"},
        head + "SAT              2          1\nVUCC SAT: 2 worked, 1 confirmed of 100\n", 1, mixedSummary);
    // Choosing this award narrows the table to 6 m without a --band option. Of the 3 squares
    // confirmed above just one is left when cards alone count.
    row("ffma by card", {"grids", mixed, "--award", "ffma", "--confirmed", "card"},
        head + "6m               8          1\nFFMA: 8 worked, 1 confirmed of 488\n", 1, mixedSummary);
    row("ft8 on 6 m", {"grids", mixed, "--band", "6m", "--mode", "ft8"}, head + "6m               6          1\n", 1,
        mixedSummary);
    // For VUCC the missing squares are those worked but not confirmed: 2 worked less 1 confirmed
    // leaves DM79. FFMA has a fixed list of squares, so there --missing also names squares not
    // worked, as ffmaMissing() checks.
    row("satellite squares unconfirmed", {"grids", mixed, "--sat", "--award", "vucc", "--missing"}, "DM79\n", 1,
        mixedSummary);
    row("lotw report", {"grids", GRIDLOC_LOGBOOK_LOGS "/lotw-report.adi", "--award", "vucc"},
        head + "6m               1          1\nSAT              2          2\nVUCC 6m: 1 worked, 1 confirmed of 100\n"
               "VUCC SAT: 2 worked, 2 confirmed of 100\n", 0, "gridcalc: grids: 2 records read, 2 on the map\n");
    row("lotw report: its QSL_RCVD are LoTW's, not cards", {"grids", GRIDLOC_LOGBOOK_LOGS "/lotw-report.adi", "--confirmed", "card"},
        head + "6m               1          0\nSAT              2          0\n", 0, "gridcalc: grids: 2 records read, 2 on the map\n");
    row("bad band", {"grids", mixed, "--band", "7m"}, "", 2, "gridcalc: grids: --band '7m' is no ADIF band");
    row("ffma by satellite", {"grids", mixed, "--award", "ffma", "--sat"}, "", 2,
        "gridcalc: grids: satellite contacts do not count for FFMA (--sat with --award ffma)\n");
    row("ffma on 2 m", {"grids", mixed, "--award", "ffma", "--band", "2m"}, "", 2, "FFMA counts 6 m contacts only");
    row("missing without award", {"grids", mixed, "--missing"}, "", 2, "--missing needs --award vucc or --award ffma");
    row("vucc on 20 m", {"grids", mixed, "--award", "vucc", "--band", "20m"}, "", 2, "VUCC has no award on 20m");
    row("eqsl", {"grids", mixed, "--confirmed", "eqsl"}, "", 2, "--confirmed 'eqsl' is not card, lotw or any");
    row("no file", {"grids", "/nonexistent/log.adi"}, "", 2, "cannot open '/nonexistent/log.adi'");
}

void TestGridcalc::grids()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    QFETCH(int, status);
    QFETCH(QString, err);
    QProcess p;
    p.start(GRIDCALC_PATH, args);
    QVERIFY(p.waitForFinished(30000));
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()), out);
    QCOMPARE(p.exitCode(), status);
    const QString errText = QString::fromUtf8(p.readAllStandardError());
    // The text ends with a line feed, so the last section is empty; starting at the one before it
    // gives the last line together with its line feed. Expected texts may therefore end in a line
    // feed or stop earlier.
    const QString lastLine = errText.section('\n', -2);
    QVERIFY2(lastLine.startsWith(err) || (status == 2 && lastLine.contains(err)), qPrintable(errText));
    // The rows with status 1 all read vhf-mixed.adi, which is why record and byte numbers can
    // stand here. Editing that log means changing them too.
    if (status == 1) {
        // Each record left off the map and each fault on a line of its own.
        QVERIFY2(errText.contains("gridcalc: grids: record 9 (VE3XX) left off the map: GRIDSQUARE 'FN' has no "
                                  "four-character square\n"), qPrintable(errText));
        QVERIFY(errText.contains("gridcalc: grids: byte 1141, record 10: length 'x' of field GRIDSQUARE is not a number\n"));
        // Three records left off the map, one fault and the summary.
        QCOMPARE(errText.count('\n'), 5);
    }
}

void TestGridcalc::ffmaMissing()
{
    // The 488 less the squares confirmed on 6 m: FN31 by card; FN31, FN20 and EM73 by LoTW.
    for (const auto& [kind, count] : {std::pair{"card", 487}, std::pair{"lotw", 485}, std::pair{"any", 485}}) {
        QProcess p;
        p.start(GRIDCALC_PATH, {"grids", GRIDLOC_LOGBOOK_LOGS "/vhf-mixed.adi", "--award", "ffma", "--missing",
                                "--confirmed", kind});
        QVERIFY(p.waitForFinished(30000));
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // 488 less 1 is 487 for cards and 488 less 3 is 485 for LoTW. Counting either kind gives
        // 485 again, because the one square confirmed by card is among the three.
        QCOMPARE(lines.size(), count);
        QCOMPARE(lines.first(), QString("CM79"));
        QCOMPARE(lines.last(), QString("FN67"));
        QVERIFY(!lines.contains("FN31"));
        // FN20 is confirmed by LoTW alone, so it is still missing in the run that counts cards,
        // the one with 487 lines.
        QCOMPARE(lines.contains("FN20"), count == 487);
        for (const QString& line : lines)
            QVERIFY2(QRegularExpression("^[C-F][L-N][0-9][0-9]$").match(line).hasMatch(), qPrintable(line));
    }
}

// The same faults in the same words, and the same status, from both readers of logs.
void TestGridcalc::gridsReadsAsAdifDoes()
{
    // Reduces standard error to the lines about faults and cuts the first two parts, the program
    // and command names, so that both commands can be compared word for word. Later colons stay,
    // as section() keeps everything from part 2 on.
    auto faults = [](const char* command, const char* log, int& status) {
        QProcess p;
        p.start(GRIDCALC_PATH, {command, QString(GRIDLOC_TEST_LOGS "/writers/") + log});
        p.waitForFinished(30000);
        status = p.exitCode();
        QStringList lines;
        for (const QString& line : QString::fromUtf8(p.readAllStandardError()).split('\n', Qt::SkipEmptyParts))
            if (line.contains(": byte ") || line.contains("counted in characters"))
                lines << line.section(": ", 2);
        return lines;
    };
    int adifStatus = 0, gridsStatus = 0;
    const QStringList cut = faults("grids", "swallowing.adi", gridsStatus);
    QCOMPARE(cut, QStringList({"byte 36, record 1: length 12 of field NAME runs into the tag at byte 55; the value is "
                               "taken up to that tag",
                               "byte 115, record 2: length 60 of field COMMENT runs into the tag at byte 129; the "
                               "value is taken up to that tag"}));
    QCOMPARE(faults("adif", "swallowing.adi", adifStatus), cut);
    QCOMPARE(gridsStatus, 1);
    QCOMPARE(adifStatus, 1);
    // Lengths counted in characters: a note, no fault.
    const QStringList note = faults("grids", "characters.adi", gridsStatus);
    // The note is the tail of a longer line, so just the ending is compared, and the status stays
    // 0.
    QCOMPARE(note.size(), 1);
    QVERIFY2(note[0].endsWith("; lengths counted in characters, as some loggers write them"), qPrintable(note[0]));
    QCOMPARE(gridsStatus, 0);
}

// Makes a main() without an application object; the waitFor functions of QProcess do their work
// without an event loop. The moc file is included because the Q_OBJECT class is defined in this
// source file.
QTEST_APPLESS_MAIN(TestGridcalc)
#include "tst_gridcalc.moc"
