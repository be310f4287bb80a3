/*
 * Calls the functions behind the command line directly: reading angles and positions, measuring
 * paths, batch lines, and reading ADIF logs and adding DISTANCE to them. Expected values come from
 * tables, from published geodesic results, or from working out the same figure a second, plainer
 * way on random input with a fixed seed. The ADIF copy runs on memory streams through runAdif(),
 * which gathers the copy, the messages and the summary, while adif::Reader is also tested alone.
 * Tests keep no state between them, so a table and the function that fetches from it can be
 * changed together.
 */
#include "adifreader.h"
#include "adifdistance.h"
#include "args.h"
#include "batch.h"
#include "distazimuth.h"
#include "locator.h"
#include "measure.h"

#include <QtTest>
#include <fstream>
#include <random>
#include <sstream>

using namespace gridcalc;

// Lets long double be a column type in positions_data(), as Qt has no built-in metatype for it.
// The macro has to stand outside any class or namespace.
Q_DECLARE_METATYPE(long double)

class TestGridcalcCore : public QObject {
    Q_OBJECT
private slots:
    void angles_data();
    void angles();
    void quoteIsShortAndOneLine();
    void positions_data();
    void positions();
    void sixCharacterDistancesAreTheWindows();
    void units_data();
    void units();
    void wgs84AgainstGeodSolve_data();
    void wgs84AgainstGeodSolve();
    void lineReader();
    void batch();
    void batchShortcutIsTheReference_data();
    void batchShortcutIsTheReference();
    void adifReaderItems();
    void adifLogs_data();
    void adifLogs();
    void adifOverwriteAndMyGrid();
    void adifFaults();
    void adifMemoryIsBounded();
    void adifWriters_data();
    void adifWriters();
    void adifQuirks();
    void adifLengthReadings_data();
    void adifLengthReadings();
};

// ---- angles and positions -------------------------------------------------------

void TestGridcalcCore::angles_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("degrees");  // or a fragment of the reason
    QTest::addColumn<QString>("why");
    auto good = [](const char* t, double d) { QTest::newRow(t) << QString(t) << true << d << QString(); };
    // The name is given apart from the text because texts here can be empty or start with a blank.
    // The 0.0 only fills the column: angles() does not compare the value of a refused text.
    auto bad = [](const char* name, const char* t, const char* why) {
        QTest::newRow(name) << QString(t) << false << 0.0 << QString(why);
    };
    good("51", 51);
    good("-0.5", -0.5);
    good("+12.25", 12.25);
    good(".5", 0.5);
    good("-23:12:50", -23.21388888888889);
    // The sign belongs to the whole angle. Taken from the number in front it would be lost, since
    // -0 equals 0, and the result would be +0.5.
    good("-0:30:00", -0.5);
    good("-00:30", -0.5);
    good("5:3:7", 5 + 3 / 60.0 + 7 / 3600.0);
    good("23:59:59", 23 + 59 / 60.0 + 59 / 3600.0);
    bad("minus on minutes", "-0:-30:00", "sign after the degrees");
    bad("plus on seconds", "10:30:+5", "sign after the degrees");
    bad("60 minutes", "23:60:00", "minutes of one or two digits, 0 to 59");
    bad("long minutes", "23:1234:00", "minutes of one or two digits");
    bad("60 seconds", "23:00:60", "seconds of one or two digits, 0 to 59");
    // Three digits are refused for their number, although 059 would be in range as a value.
    bad("three-digit seconds", "23:00:059", "seconds of one or two digits");
    bad("empty seconds", "23:00:", "seconds");
    bad("empty degrees", ":30:00", "no whole degrees");
    bad("space", " 23:00:00", "no whole degrees");
    // The C library's strtold would read 1e100, inf and 0x10 as numbers, so these rows pin down a
    // narrower grammar: a sign, digits and a point.
    bad("exponent", "1e100", "not decimal degrees");
    bad("inf", "inf", "not decimal degrees");
    bad("hex", "0x10", "not decimal degrees");
    bad("lone sign", "-", "not decimal degrees");
    bad("empty", "", "not decimal degrees");
    // With a colon the parts are whole numbers; decimals belong to the plain form, where this
    // angle is 23.5083 degrees.
    bad("decimal minutes", "23:30.5", "minutes");
}

void TestGridcalcCore::angles()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, degrees);
    QFETCH(QString, why);
    // No good row expects 99, so a ReadAngle that returned true without storing a value would be
    // caught.
    long double value = 99;
    std::string reason;
    QCOMPARE(ReadAngle(text.toStdString(), value, &reason), ok);
    // QCOMPARE on doubles allows a relative difference of about 1e-12, which absorbs the step from
    // long double and the way the expected sums are rounded.
    if (ok)
        QCOMPARE(static_cast<double>(value), degrees);
    else
        QVERIFY2(QString::fromStdString(reason).contains(why), reason.c_str());
}

void TestGridcalcCore::quoteIsShortAndOneLine()
{
    QCOMPARE(QString::fromStdString(Quote("IO91")), QString("'IO91'"));
    const std::string huge(100000, '7');
    // The dots go inside the quotes and come on top of the 40 characters.
    QCOMPARE(QString::fromStdString(Quote(huge)), "'" + QString(40, '7') + "...'");
    QCOMPARE(QString::fromStdString(Quote("a\nb\tc")), QString("'a?b?c'"));
    // Bytes of no UTF-8 character (stray, overlong, a surrogate) and C1 controls
    // never reach a terminal; characters do.
    QCOMPARE(QString::fromStdString(Quote("\xff<\xc2\x85ok\xe2\x82\xac\xc3\xa9\xed\xa0\x80\xc0\xaf\xe2\x82")),
             "'?<?ok€é" + QString(7, '?') + "'");
    // 39 ASCII bytes then a two-byte character: cut before it, not inside.
    const std::string accented = std::string(39, 'x') + "\xc3\xa9" + "tail";
    // The limit counts bytes: 39 and the two of the accented letter make 41, one too many, so 39
    // characters remain.
    QCOMPARE(QString::fromStdString(Quote(accented)), "'" + QString(39, 'x') + "...'");
    try {
        ParseAngle(huge, "latitude", 90);
        QFAIL("no error");
    } catch (const BadInput& e) {
        // The text has 100000 digits, so the bound holds only if the exception quotes it cut as
        // well.
        QVERIFY(std::string(e.what()).size() < 120);
    }
}

void TestGridcalcCore::positions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long double>("lat");
    QTest::addColumn<long double>("lon");
    QTest::addColumn<QString>("error");
    QTest::newRow("four") << "JO01" << 51.5L << 1.0L << "";
    QTest::newRow("two") << "jo" << 55.0L << 10.0L << "";
    // The centre of a six-character locator is not the exact -23.2291666... and -46.625: latitude
    // is taken as -23.229167 and longitude 1/3000000 degree further east, the values that give the
    // figures expected elsewhere in these tests.
    QTest::newRow("six is the window's centre") << "GG66qs" << -23.229167L << -46.625L + 1.0L / 3000000 << "";
    // The centre is half a cell from the corner: cells are 1/5760 by 1/2880 degree, so the halves
    // are 1/11520 and 1/5760.
    QTest::newRow("ten") << "AA00aa00aa" << -90 + 1.0L / 11520 << -180 + 1.0L / 5760 << "";
    // Seconds may be left out of one angle and given in the other.
    QTest::newRow("angles") << "-23:12:50,-46:38" << -23.21388888888889L << -(46 + 38 / 60.0L) << "";
    QTest::newRow("ends") << "-90,180" << -90.0L << 180.0L << "";
    QTest::newRow("latitude over") << "91,0" << 0.0L << 0.0L << "latitude '91' is out of range -90 to 90";
    QTest::newRow("longitude over") << "0,400" << 0.0L << 0.0L << "longitude '400' is out of range -180 to 180";
    QTest::newRow("bad locator") << "RE7" << 0.0L << 0.0L << "locator 'RE7': has 3 characters";
    QTest::newRow("twelve") << "IO91wm12ab34" << 0.0L << 0.0L << "has 12 characters";
    QTest::newRow("neither") << "12.5" << 0.0L << 0.0L << "'12.5' is neither a locator nor LAT,LON";
}

void TestGridcalcCore::positions()
{
    QFETCH(QString, text);
    QFETCH(long double, lat);
    QFETCH(long double, lon);
    QFETCH(QString, error);
    // A row with an empty error must be accepted, and one with a text must end in BadInput. A
    // wrong acceptance is caught by the first check in the block, before the coordinates are
    // looked at.
    try {
        const Position p = ParsePosition(text.toStdString());
        QVERIFY2(error.isEmpty(), "accepted");
        QVERIFY(std::fabs(p.lat - lat) < 1e-12L && std::fabs(p.lon - lon) < 1e-12L);
    } catch (const BadInput& e) {
        QVERIFY2(!error.isEmpty() && QString(e.what()).contains(error), e.what());
    }
}

void TestGridcalcCore::sixCharacterDistancesAreTheWindows()
{
    // Random six-character pairs: distance, both azimuths and the printed figures
    // are DistAzimuth's on the window's centres.
    std::mt19937 random(7);
    // Each position of the locator has its own range: 18 letters from A to R, ten digits, then 24
    // letters from a to x. Upper and lower case are fixed here; batchShortcutIsTheReference()
    // mixes them.
    auto locator = [&] {
        std::string t = "AA00aa";
        t[0] = static_cast<char>('A' + random() % 18), t[1] = static_cast<char>('A' + random() % 18);
        t[2] = static_cast<char>('0' + random() % 10), t[3] = static_cast<char>('0' + random() % 10);
        t[4] = static_cast<char>('a' + random() % 24), t[5] = static_cast<char>('a' + random() % 24);
        return t;
    };
    const MeasureOptions km;
    Measurer measurer(km);  // keeps latitudes' sines and cosines between pairs
    for (int i = 0; i < 20000; ++i) {
        const std::string a = locator(), b = locator();
        long double aLat, aLon, bLat, bLon;
        geodesy::LocatorToLatLong(a, aLat, aLon);
        geodesy::LocatorToLatLong(b, bLat, bLon);
        int dist, az, back, backDist;
        geodesy::DistAzimuth(dist, az, aLat, aLon, bLat, bLon);
        // The azimuth back from B is found by measuring the same pair the other way round.
        geodesy::DistAzimuth(backDist, back, bLat, bLon, aLat, aLon);
        const PathFigures f = MeasureReference(ParsePosition(a), ParsePosition(b), km);
        QCOMPARE(QString::fromStdString(ShortLine(f, km)), QString("%1 %2").arg(dist).arg(az));
        std::string all;
        AppendAllFigures(all, f, km);
        std::string kept;
        AppendAllFigures(kept, measurer.Path(ParsePosition(a), ParsePosition(b)), km);
        // The measurer lives through all 20000 pairs while MeasureReference starts afresh, so a
        // kept sine or cosine used for the wrong latitude would show as a difference here.
        QCOMPARE(kept, all);
        // The points are swapped on purpose: the distance must not depend on direction. Both are
        // rounded to whole kilometres, as the last digits may differ.
        QCOMPARE(std::lrint(measurer.Distance(ParsePosition(b), ParsePosition(a))), std::lrint(f.shortDistance));
        // The blank after the third figure makes the match end there, so 21 would not pass for
        // 216.
        QVERIFY(QString::fromStdString(all).startsWith(QString("%1 %2 %3 ").arg(dist).arg(az).arg(back)));
    }
}

void TestGridcalcCore::units_data()
{
    QTest::addColumn<QString>("unit");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("figures");
    // GG66qs to IM58kr: 7919 km on the sphere, 32113 km the long way.
    QTest::newRow("km") << "km" << 0 << "7919 30 216 32113 210";
    // 7919.403 / 1.609344 = 4920.89, printed as 4921; in nautical miles 7919.403 / 1.852 =
    // 4276.14. Converting the already rounded 7919 could go wrong in the last digit.
    QTest::newRow("mi") << "mi" << 0 << "4921 30 216 19954 210";
    QTest::newRow("nmi") << "nmi" << 0 << "4276 30 216 17339 210";
    // On the sphere the decimals apply to the two distances; the azimuths stay whole degrees.
    QTest::newRow("km 3") << "km" << 3 << "7919.403 30 216 32112.592 210";
    QTest::newRow("mi 2") << "mi" << 2 << "4920.89 30 216 19953.84 210";
}

void TestGridcalcCore::units()
{
    QFETCH(QString, unit);
    QFETCH(int, decimals);
    QFETCH(QString, figures);
    MeasureOptions o;
    o.unit = ParseUnit(unit.toStdString());
    o.decimals = decimals;
    std::string out;
    AppendAllFigures(out, Measure(ParsePosition("GG66qs"), ParsePosition("IM58kr"), o), o);
    QCOMPARE(QString::fromStdString(out), figures);
}

void TestGridcalcCore::wgs84AgainstGeodSolve_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<double>("metres");
    QTest::addColumn<double>("azi1");  // forward azimuths at A and at B, as GeodSolve prints them
    QTest::addColumn<double>("azi2");
    // GeodSolve's manual: 40:38:23N 073:46:44W 01:21:33N 103:59:22E -> 003:18:29.9 177:29:09.2 15347628
    QTest::newRow("JFK-SIN") << "40:38:23,-73:46:44" << "1:21:33,103:59:22" << 15347628.0
                             << 3 + 18 / 60.0 + 29.9 / 3600 << 177 + 29 / 60.0 + 9.2 / 3600;
    // GeographicLib's Geodesic example, JFK to LHR: 5551759.400319 m, 51.198883, 107.821777.
    QTest::newRow("JFK-LHR") << "40.6,-73.8" << "51.6,-0.5" << 5551759.400319 << 51.198883 << 107.821777;
    // The WGS84 quarter meridian, 10001965.729 m.
    QTest::newRow("quarter meridian") << "0,0" << "90,0" << 10001965.729 << 0.0 << 0.0;
}

void TestGridcalcCore::wgs84AgainstGeodSolve()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(double, metres);
    QFETCH(double, azi1);
    QFETCH(double, azi2);
    MeasureOptions o;
    o.wgs84 = true;
    o.decimals = 3;
    const Position pa = ParsePosition(a.toStdString()), pb = ParsePosition(b.toStdString());
    const PathFigures f = Measure(pa, pb, o);
    // The references are given to 0.1" or 1e-6 degrees, and to the millimetre or metre.
    const double metreTolerance = metres == std::round(metres) ? 0.5 : 0.0005;
    // Distances are held in kilometres, hence the factor 1000. A reference given in whole metres
    // is met to half a metre, one with decimals to half a millimetre.
    QVERIFY2(std::fabs(double(f.shortDistance) * 1000 - metres) < metreTolerance, qPrintable(QString::number(double(f.shortDistance), 'f', 6)));
    QVERIFY(std::fabs(double(f.azimuth) - azi1) < 0.05 / 3600);
    // The reverse azimuth points from B back to A, while the reference gives the direction of
    // travel on reaching B, which is half a turn away. For the quarter meridian 180 + 180 is 360,
    // and fmod brings it to 0.
    QVERIFY(std::fabs(std::fmod(double(f.reverseAzimuth) + 180, 360) - azi2) < 0.05 / 3600);
    QCOMPARE(f.longAzimuth, std::fmod(f.azimuth + 180, 360.0L));
    // The long way round is about a whole meridian less the short path.
    QVERIFY(std::fabs(f.shortDistance + f.longDistance - 40008) < 40);
    // MeasureDistance gives the distance alone and must agree with the full set of figures.
    QCOMPARE(static_cast<double>(MeasureDistance(pa, pb, o)), static_cast<double>(f.shortDistance));
    // Nautical miles from the same metres.
    o.unit = Unit::Nmi;
    // A thousandth of a nautical mile is 1.85 m, wide enough for the reference that is known to
    // the metre only.
    QVERIFY(std::fabs(double(MeasureDistance(pa, pb, o)) - metres / 1852) < 0.001);
}

// ---- batch ----------------------------------------------------------------------

void TestGridcalcCore::lineReader()
{
    // Long lines within one buffer and across several.
    std::istringstream in("one\r\ntwo\n\n" + std::string(5000, 'x') + "\n" + std::string(300000, 'y')
                          + "\r\n" + std::string(101, 'z') + "\nlast");
    // Lines are held to 100 characters. A longer one is delivered as its first 100 with the flag
    // set, and the rest up to the line end is skipped so that the next call starts on a new line.
    LineReader reader(in, 100);
    std::string_view line;
    bool tooLong = false;
    QStringList got;
    while (reader.next(line, tooLong))
        got << QString::fromStdString(std::string(line)) + (tooLong ? "!" : "");
    // The line of 101 is the shortest that counts as too long. A CRLF ending is removed whole, the
    // empty line is delivered, and the last line counts although no line feed follows it.
    QCOMPARE(got, QStringList({"one", "two", "", QString(100, 'x') + "!", QString(100, 'y') + "!", QString(100, 'z') + "!",
                               "last"}));
}

void TestGridcalcCore::batch()
{
    std::istringstream in("GG66qs IM58kr\n"
                          "gg66qs,im58kr\r\n"
                          "\n"
                          "   \t\n"
                          "-23.229167;-46.6249996667\t38.7291663333,-9.1249996667\n"
                          "IO91wm JO01\n"
                          "IO91wm\n"
                          "XX99 JO01\n"
                          "91,0 JO01\n"
                          "51.5 JO01\n"
                          "IO91 JO01 JO02\n"
                          "40:38:23,-73:46:44 1:21:33,103:59:22");
    std::ostringstream out, err;
    // The default options measure on the sphere in whole kilometres. The last line therefore gives
    // 15340, where the ellipsoid gives 15347.628 for the same airports.
    const BatchSummary s = RunBatch(in, out, err, {});
    // Blank lines are counted, so the numbers in the messages are those a text editor shows. A
    // line of blanks and tabs gives an empty output line and is not bad.
    QCOMPARE(s.lines, 12L);
    QCOMPARE(s.bad, 5L);
    QCOMPARE(QString::fromStdString(out.str()), QString("7919 30 216 32113 210\n"
                                                       "7919 30 216 32113 210\n"
                                                       "\n"
                                                       "\n"
                                                       "7919 30 216 32113 210\n"
                                                       "78 91 272 39954 271\n"
                                                       "? ? ? ? ?\n"
                                                       "? ? ? ? ?\n"
                                                       "? ? ? ? ?\n"
                                                       "? ? ? ? ?\n"
                                                       "? ? ? ? ?\n"
                                                       "15340 3 357 24692 183\n"));
    const QStringList messages = QString::fromStdString(err.str()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(messages.size(), 5);
    QVERIFY(messages[0].startsWith("gridcalc: batch: line 7: 'IO91wm': needs two positions"));
    QVERIFY(messages[1].startsWith("gridcalc: batch: line 8: locator 'XX99': character 1 is 'X'"));
    QVERIFY(messages[2].startsWith("gridcalc: batch: line 9: latitude '91' is out of range"));
    QVERIFY(messages[3].startsWith("gridcalc: batch: line 10: '51.5 JO01': latitude '51.5' has no longitude after it"));
    QVERIFY(messages[4].startsWith("gridcalc: batch: line 11: 'IO91 JO01 JO02': more than two positions"));
}

void TestGridcalcCore::batchShortcutIsTheReference_data()
{
    QTest::addColumn<QString>("unit");
    QTest::newRow("km") << "km";
    QTest::newRow("mi") << "mi";
    QTest::newRow("nmi") << "nmi";
}

void TestGridcalcCore::batchShortcutIsTheReference()
{
    // Random lines of every form the batch reads through its tables and its
    // shortcut (locators of every length in either case, LAT,LON of 0 to 9
    // decimals, same column or row, near the poles), each line's figures those of
    // MeasureReference (SpherePath) on ParsePosition's positions.
    QFETCH(QString, unit);
    MeasureOptions options;
    options.unit = ParseUnit(unit.toStdString());
    std::mt19937 random(41);
    // Pairs take turns: the first has 18 letters, then digits and 24 letters alternate. With i = 6
    // the pair index is 3, which is odd, so the character is a digit. The case is drawn anew for
    // each letter, so one locator can mix both.
    auto locator = [&](int chars) {
        std::string t;
        for (int i = 0; i < chars; ++i) {
            const int radix = i < 2 ? 18 : (i / 2) % 2 ? 10 : 24;
            const char base = (i / 2) % 2 ? '0' : random() % 2 ? 'a' : 'A';
            t += static_cast<char>(base + random() % radix);
        }
        return t;
    };
    // Dividing by 2 to the 32nd gives a fraction from 0 up to but not including 1. Rounding can
    // reach an upper end, as 89.97 without decimals prints as 90, but it does not pass 90 or 180,
    // so the lines stay in range.
    auto decimal = [&](double lo, double hi) {
        char text[64];
        std::snprintf(text, sizeof text, "%.*f", static_cast<int>(random() % 10),
                      lo + (hi - lo) * (random() / 4294967296.0));
        return std::string(text);
    };
    std::vector<std::string> lines;
    std::string input;
    for (int i = 0; i < 6000; ++i) {
        // The first locator has 2, 4, 6, 8 or 10 characters and the second has six; the cases
        // below then replace or bend one of them.
        std::string a = locator(2 + 2 * static_cast<int>(random() % 5)), b = locator(6);
        switch (i % 5) {
        case 1: b = decimal(-90, 90) + "," + decimal(-180, 180); break;
        // The result keeps six characters whatever the length of a. With a of two characters just
        // the field is shared, with four the square, and with six the two points are the same,
        // which tries a distance of zero.
        case 2: b = a.substr(0, 6) + b.substr(std::min<std::size_t>(6, a.size())); break;  // same square
        // Characters 0 and 2 carry the longitude of field and square, so the points lie nearly
        // north and south of each other. A first locator of two characters has no character 2, so
        // b then keeps its own.
        case 3: b[0] = a[0], b[2] = a.size() > 2 ? a[2] : b[2]; break;                     // same column
        // Within a tenth of a degree of the north pole, where small errors of position turn into
        // large ones of azimuth.
        case 4: a = decimal(89.9, 90) + "," + decimal(-180, 180); break;
        default: break;
        }
        lines.push_back(a + (i % 2 ? " " : ";") + b);
        input += lines.back() + "\n";
    }
    std::istringstream in(input);
    std::ostringstream out, err;
    // The lines are all well formed, so the output has one line of figures for each and the loop
    // below can read them in step.
    QCOMPARE(RunBatch(in, out, err, options).bad, 0L);
    std::istringstream got(out.str());
    std::string figures;
    for (const std::string& line : lines) {
        std::getline(got, figures);
        PairTexts pair;
        Position a, b;
        std::string why, expected;
        // The reference takes the slow way round for the same text: split the line, parse both
        // positions, measure, print. Any table or shortcut in RunBatch has to arrive at the same
        // characters.
        QVERIFY(SplitPair(line, pair, why));
        ParsePair(pair, a, b);
        AppendAllFigures(expected, MeasureReference(a, b, options), options);
        // The input line is put in front of both sides so that a failure names the line that
        // caused it.
        QCOMPARE(QString::fromStdString(line + ": " + figures), QString::fromStdString(line + ": " + expected));
    }
}

// ---- ADIF -----------------------------------------------------------------------

static QByteArray readLog(const char* name)
{
    // The file is opened without text mode, so CRLF line ends arrive unchanged. One that cannot be
    // opened gives an empty array, which adifLogs() and adifWriters() check for before they
    // compare.
    QFile f(QStringLiteral(GRIDLOC_TEST_LOGS "/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The copy is kept as bytes because a log need not be UTF-8 and is compared byte for byte; the
// messages are text.
struct AdifRun {
    QByteArray out;
    QString err;
    AdifSummary summary;
};

static AdifRun runAdif(const QByteArray& log, const AdifOptions& options = {})
{
    std::istringstream in(log.toStdString());
    std::ostringstream out, err;
    AdifRun r;
    r.summary = AddDistances(in, out, err, options);
    r.out = QByteArray::fromStdString(out.str());
    r.err = QString::fromStdString(err.str());
    return r;
}

void TestGridcalcCore::adifReaderItems()
{
    std::istringstream in("hdr <PROGRAMID:3>abc\n<eoh>\n<Call:4>K1AB<QSO_DATE:8:D>20240101 <eor>");
    adif::Reader reader(in);
    adif::Item item;
    QStringList got;
    while (reader.next(item)) {
        // Writes an item as kind, offset and raw bytes, with name, value and type added for
        // fields. The numbers are those of the enumeration: 0 text, 1 field, 2 end of header, 3
        // end of record, so reordering adif::Kind changes what is expected here.
        QString text = QString::number(static_cast<int>(item.kind)) + "@" + QString::number(item.offset) + ":"
                       + QString::fromStdString(std::string(item.raw));
        if (item.kind == adif::Kind::Field)
            text += "|" + QString::fromStdString(std::string(item.name)) + "="
                    + QString::fromStdString(std::string(item.value)) + "/" + QString::fromStdString(std::string(item.type));
        got << text;
    }
    // Offsets count bytes from 0: "hdr " takes 4 and the first field 16, so the line feed is at
    // 20. The raw parts joined together are the input again, which is what lets a log be copied
    // without loss.
    QCOMPARE(got, QStringList({"0@0:hdr ", "1@4:<PROGRAMID:3>abc|PROGRAMID=abc/", "0@20:\n", "2@21:<eoh>", "0@26:\n",
                               "1@27:<Call:4>K1AB|Call=K1AB/", "1@39:<QSO_DATE:8:D>20240101|QSO_DATE=20240101/D",
                               "0@61: ", "3@62:<eor>"}));
}

void TestGridcalcCore::adifLogs_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QStringList>("added");  // DISTANCE tags added, in order
    QTest::addColumn<QString>("summary");
    // A new tag follows the case of the log it goes into, so this log gets it in lower case. 2
    // added and 1 skipped make the 3 records.
    QTest::newRow("WSJT-X, lower case") << "wsjtx.adi" << QStringList{"<distance:4>7965 ", "<distance:4>5123 "}
                                        << "3 records read, 2 distances added, 0 replaced, 0 kept, 1 skipped "
                                           "(1 without GRIDSQUARE)";
    QTest::newRow("N1MM, CRLF, types, line breaks") << "n1mm.adi" << QStringList{"<DISTANCE:4>1722 "}
                                                    << "2 records read, 1 distance added, 0 replaced, 1 kept, 0 skipped";
}

void TestGridcalcCore::adifLogs()
{
    QFETCH(QString, file);
    QFETCH(QStringList, added);
    QFETCH(QString, summary);
    const QByteArray log = readLog(qPrintable(file));
    QVERIFY(!log.isEmpty());
    const AdifRun r = runAdif(log);
    QCOMPARE(QString::fromStdString(SummaryLine(r.summary)), summary);
    QVERIFY(r.err.isEmpty());
    // Byte for byte the input once the added fields are taken out again.
    QByteArray stripped = r.out;
    for (const QString& tag : added) {
        const qsizetype at = stripped.indexOf(tag.toLatin1());
        QVERIFY2(at > 0, qPrintable(tag));
        // The tag must stand directly before the end of its record, with the blank that belongs to
        // it, so that taking it out leaves the original bytes.
        QVERIFY(stripped.mid(at + tag.size()).startsWith("<eor>") || stripped.mid(at + tag.size()).startsWith("<EOR>"));
        stripped.remove(at, tag.size());
    }
    QCOMPARE(stripped, log);
}

void TestGridcalcCore::adifOverwriteAndMyGrid()
{
    const QByteArray log = readLog("n1mm.adi");
    AdifOptions options;
    // Without this option the record that already has a DISTANCE is left as it is, which is the "1
    // kept" in adifLogs_data().
    options.overwrite = true;
    AdifRun r = runAdif(log, options);
    // IM58kr from GG66qs is the window's 7919 km; the tag keeps its case and type.
    QVERIFY(r.out.contains("<DISTANCE:4:N>7919\r\n<EOR>"));
    QVERIFY(!r.out.contains("9999"));
    QCOMPARE(r.summary.replaced, 1L);

    // Records without MY_GRIDSQUARE take --my-grid; a record's own one wins.
    const QByteArray noHeader = readLog("noheader.adi");
    r = runAdif(noHeader);
    QCOMPARE(QString::fromStdString(SummaryLine(r.summary)),
             QString("3 records read, 1 distance added, 0 replaced, 0 kept, 2 skipped (1 without MY_GRIDSQUARE, "
                     "1 with a locator that is not valid)"));
    QCOMPARE(r.err, QString("gridcalc: adif: record 3: MY_GRIDSQUARE 'XX99': character 1 is 'X', should be a letter A-R\n"));
    // Starting from fresh options also turns overwrite off again.
    options = {};
    options.myGrid = ParsePosition("GG66qs");
    options.measure.decimals = 1;
    r = runAdif(noHeader, options);
    // The first record measures from its own IO, the second from GG66qs given in the options. The
    // length in the tag counts the decimal point and the decimals: 4720.9 is 6, 13437.3 is 7.
    QVERIFY(r.out.startsWith("<CALL:5>W1AW/ <GRIDSQUARE:4>FN31 <MY_GRIDSQUARE:2>IO <DISTANCE:6>4720.9 <EOR>\n"
                             "<CALL:5>VK2AA <GRIDSQUARE:4>QF56 <DISTANCE:7>13437.3 <EOR>"));
}

void TestGridcalcCore::adifFaults()
{
    const QByteArray log = readLog("broken.adi");
    const AdifRun r = runAdif(log);
    const QStringList lines = r.err.split('\n', Qt::SkipEmptyParts);
    // The last fault has no offset, as it concerns the whole record. The 4 in the check below is
    // the number of these messages.
    QCOMPARE(lines, QStringList({
                        "gridcalc: adif: byte 39, record 1: length 'x' of field GRIDSQUARE is not a number",
                        "gridcalc: adif: byte 121, record 2: '<' starts no tag (no '>' follows it)",
                        "gridcalc: adif: byte 196, record 3: value of field COMMENT (length 50) runs past the end of "
                        "the input by 40 bytes",
                        "gridcalc: adif: record 3 has no <EOR> at the end of the input; copied unchanged",
                    }));
    QCOMPARE(r.summary.malformed, 4L);
    // Nothing is dropped: the bad bytes go through as they came.
    QByteArray stripped = r.out;
    stripped.replace("<DISTANCE:4>5123 ", "");
    QCOMPARE(stripped, log);
    // Shows that the byte numbers in the messages count from 0: the faulty tag begins at index 39
    // of the file.
    QCOMPARE(log.mid(39, 14), QByteArray("<GRIDSQUARE:x>"));

    // Header text but no <EOH>: said so, and the record still gets its distance.
    const AdifRun noEoh = runAdif("Header text <CALL:4>K1AB <GRIDSQUARE:4>FN42 <MY_GRIDSQUARE:4>IO91 <EOR>\n");
    QCOMPARE(noEoh.out, QByteArray("Header text <CALL:4>K1AB <GRIDSQUARE:4>FN42 <MY_GRIDSQUARE:4>IO91 "
                                   "<DISTANCE:4>5194 <EOR>\n"));
    QVERIFY(noEoh.err.contains("<EOR> before any <EOH>"));
    QCOMPARE(noEoh.summary.added, 1L);

    // A length that is no number of bytes at all, and tags that never close.
    for (const QByteArray& bad : {QByteArray("<CALL:99999999999>x<EOR>"), QByteArray("<CALL:3>ab"),
                                  QByteArray("<<<<"), QByteArray("<CALL:3"), QByteArray(3000, '<')}) {
        const AdifRun b = runAdif(bad);
        // Such input must come out exactly as it went in and still be reported. Eleven nines do
        // not fit in 32 bits, so a length has to be checked while it is read, and the run of 3000
        // '<' offers a tag start at each byte.
        QCOMPARE(b.out, bad);
        QVERIFY(b.summary.malformed > 0);
    }
}

void TestGridcalcCore::adifWriters_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("messages");  // the summary last
    // The row's name is also the name of two files, the log with .adi and its expected copy with
    // .out, so renaming a row means renaming both.
    auto row = [](const char* name, QStringList messages) { QTest::newRow(name) << QString(name) << messages; };
    row("header-fields", {"2 records read, 2 distances added, 0 replaced, 0 kept, 0 skipped"});
    row("bom", {"2 records read, 2 distances added, 0 replaced, 0 kept, 0 skipped"});
    row("characters", {"4 records read, 4 distances added, 0 replaced, 0 kept, 0 skipped; lengths counted in "
                       "characters, as some loggers write them"});
    row("latin1", {"1 record read, 1 distance added, 0 replaced, 0 kept, 0 skipped"});
    row("swallowing",
        {"byte 36, record 1: length 12 of field NAME runs into the tag at byte 55; the value is taken up to that tag",
         "byte 115, record 2: length 60 of field COMMENT runs into the tag at byte 129; the value is taken up to that tag",
         "3 records read, 2 distances added, 0 replaced, 0 kept, 1 skipped (1 without GRIDSQUARE); 2 faults in the log"});
}

// Logs as real loggers write them: each copied to its expected bytes, with its messages.
void TestGridcalcCore::adifWriters()
{
    QFETCH(QString, name);
    QFETCH(QStringList, messages);
    const QByteArray log = readLog(qPrintable("writers/" + name + ".adi"));
    const QByteArray expected = readLog(qPrintable("writers/" + name + ".out"));
    QVERIFY(!log.isEmpty() && !expected.isEmpty());
    AdifRun r = runAdif(log);
    // AddDistances returns the summary but does not write it, so it is added here in the form the
    // program prints. Faults and summary can then be compared as one text.
    r.err += QString::fromStdString("gridcalc: adif: " + SummaryLine(r.summary) + "\n");
    QCOMPARE(r.err, "gridcalc: adif: " + messages.join("\ngridcalc: adif: ") + "\n");
    QCOMPARE(r.out, expected);
    // Nothing of the log is lost: it is the output without the added fields.
    static const QRegularExpression added("<DISTANCE:\\d>\\d+ ");
    // Latin-1 turns each byte into one character and back, so logs in another encoding pass
    // through the text replacement unharmed.
    QCOMPARE(QString::fromLatin1(r.out).remove(added).toLatin1(), log);
}

void TestGridcalcCore::adifQuirks()
{
    // Lengths with leading zeros; every DISTANCE replaced; control bytes shown as '?'.
    const QByteArray log = "<CALL:0000000004>W1AW <\033]0;PWNED\007:x>1 <GRIDSQUARE:4>FN31 <DISTANCE:1>1 "
                           "<distance:3:N>999 <MY_GRIDSQUARE:4>FN42 <EOR>";
    AdifOptions options;
    options.overwrite = true;
    const AdifRun r = runAdif(log, options);
    // The new value has three digits, so the length in both tags becomes 3, while the lower case
    // and the type N of the second one stay. The tag with the bad length goes through untouched.
    QCOMPARE(r.out, QByteArray("<CALL:0000000004>W1AW <\033]0;PWNED\007:x>1 <GRIDSQUARE:4>FN31 <DISTANCE:3>199 "
                               "<distance:3:N>199 <MY_GRIDSQUARE:4>FN42 <EOR>"));
    // The control bytes ESC and BEL appear as '?' in the message but are kept in the copy. The
    // offset is the 17 bytes of the first tag, its 4 of value and a blank.
    QCOMPARE(r.err, QString("gridcalc: adif: byte 22, record 1: length 'x' of field ?]0;PWNED? is not a number\n"));
    // Counts records, not fields: two tags were rewritten in the one record.
    QCOMPARE(r.summary.replaced, 1L);

    // The reader marks the fields it read counting characters, and only those.
    std::istringstream in("<NAME:4>José <QTH:4>Rio  <NAME:4>Zoë<EOR>");
    adif::Reader reader(in);
    adif::Item item;
    QStringList got;
    while (reader.next(item))
        if (item.kind == adif::Kind::Field)
            got << QString::fromUtf8(item.value.data(), item.value.size()) + (item.countedInCharacters ? "*" : "");
    // José is 4 characters but 5 bytes, so a length of 4 fits only when characters are counted.
    // Zoë is 3 characters and 4 bytes, so there 4 is a correct byte count and gets no mark.
    QCOMPARE(got, QStringList({"José*", "Rio ", "Zoë"}));
    QCOMPARE(reader.characterCounted(), 1u);
}

void TestGridcalcCore::adifLengthReadings_data()
{
    QTest::addColumn<QByteArray>("log");
    QTest::addColumn<QStringList>("items");  // fields as value ('*' counted in characters, '!' cut), and EOR
    QTest::addColumn<QString>("summary");
    const QString one = "1 record read, 1 distance added, 0 replaced, 0 kept, 0 skipped";
    const QString characters = "; lengths counted in characters, as some loggers write them";
    // "end of QSO " is 11 bytes and the tag 5, together the 16 stated. The byte count wins
    // although the value holds something that looks like the end of the record.
    QTest::newRow("a byte count that ends cleanly keeps the <EOR> it holds")
        << QByteArray("<COMMENT:16>end of QSO <EOR> <GRIDSQUARE:4>FN42 <MY_GRIDSQUARE:4>IO91 <EOR>")
        << QStringList{"end of QSO <EOR>", "FN42", "IO91", "EOR"} << one;
    QTest::newRow("and the <EOH> it holds")
        << QByteArray("<EOH> <COMMENT:12>cut at <EOH>\n<GRIDSQUARE:4>FN42 <MY_GRIDSQUARE:4>IO91 <EOR>")
        << QStringList{"cut at <EOH>", "FN42", "IO91", "EOR"} << one;
    // Counted in characters, a space between fields: the byte count ends at a
    // field-like text inside the value, whose own length then runs astray.
    QTest::newRow("characters past a field-like text in the value")
        << QByteArray("<COMMENT:18>ção ção ção <RS:2> <GRIDSQUARE:4>FN42 <MY_GRIDSQUARE:4>IO91 <EOR>")
        << QStringList{"ção ção ção <RS:2>*", "FN42", "IO91", "EOR"} << one + characters;
    // The name is 10 characters but 12 bytes. Counting bytes would stop after "Juán Muñ", in the
    // middle of the value, while counting characters stops at white space before a tag.
    QTest::newRow("characters, then blanks and the next tag")
        << QByteArray("<NAME:10>Juán Muñoz \r\n<QTH:4>Rio  <GRIDSQUARE:4>FN42 <MY_GRIDSQUARE:4>IO91 <EOR>")
        << QStringList{"Juán Muñoz*", "Rio ", "FN42", "IO91", "EOR"} << one + characters;
    // Counted in bytes, the same number of characters would end cleanly too.
    QTest::newRow("bytes before an <EOR> the characters would take")
        << QByteArray("<COMMENT:12>çççççç <EOR>\n<GRIDSQUARE:4>FN42 <MY_GRIDSQUARE:4>IO91 <EOR>")
        << QStringList{"çççççç", "EOR", "FN42", "IO91", "EOR"}
        << "2 records read, 1 distance added, 0 replaced, 0 kept, 1 skipped (1 without GRIDSQUARE)";
    // Six letters of two bytes make the 12, and what follows them is a blank and a field whose own
    // length fits.
    QTest::newRow("bytes before a field that reads cleanly")
        << QByteArray("<COMMENT:12>çççççç <RS:2>59 <GRIDSQUARE:4>FN42 <MY_GRIDSQUARE:4>IO91 <EOR>")
        << QStringList{"çççççç", "59", "FN42", "IO91", "EOR"} << one;
    // The exclamation mark is added by the test for an item with a problem; the value itself is
    // "hi " with its blank, all that stands before the next tag.
    QTest::newRow("a length past a value that ends nowhere is cut at the next tag")
        << QByteArray("<COMMENT:40>hi <GRIDSQUARE:4>FN42 <MY_GRIDSQUARE:4>IO91 <EOR>")
        << QStringList{"hi !", "FN42", "IO91", "EOR"} << one + "; 1 fault in the log";
}

// How a length is read: counting bytes, counting characters, or cut at a tag.
void TestGridcalcCore::adifLengthReadings()
{
    QFETCH(QByteArray, log);
    QFETCH(QStringList, items);
    QFETCH(QString, summary);
    std::istringstream in(log.toStdString());
    adif::Reader reader(in);
    adif::Item item;
    QStringList got;
    while (reader.next(item))
        if (item.kind == adif::Kind::Field)
            got << QString::fromUtf8(item.value.data(), item.value.size()) + (item.countedInCharacters ? "*" : "")
                       + (item.problem.empty() ? "" : "!");
        else if (item.kind == adif::Kind::EndOfRecord)
            got << "EOR";
    QCOMPARE(got, items);
    // The copy puts DISTANCE before the record's own <EOR>, never inside a value.
    const AdifRun r = runAdif(log);
    QCOMPARE(QString::fromStdString(SummaryLine(r.summary)), summary);
    // Holds for the logs with two records too, because the record with both locators is the last
    // one.
    QVERIFY(r.out.endsWith(" <EOR>"));
    if (r.summary.added > 0)
        QVERIFY2(r.out.contains("IO91 <DISTANCE:4>"), r.out.constData());
}

namespace {
// An endless log without <EOR> (a field and a line, again and again) that
// records, at each read, how far the copy has come.
class EndlessLog : public std::streambuf {
public:
    // out is kept by reference and looked at during reading, so it must outlive this object and be
    // the stream the copy is written to. The field text has 42 bytes, so the chunk grows to 4116,
    // the first multiple not below 4096.
    EndlessLog(const std::ostringstream& out, std::size_t chunks) : out_(out)
    {
        const std::string field = "<COMMENT:10>0123456789 <GRIDSQUARE:4>FN42\n";
        while (chunk_.size() < 4096)
            chunk_ += field;
        left_ = chunks * chunk_.size();
    }
    // read counts the bytes handed out so far, and worstLag is the largest gap seen between them
    // and the copy.
    std::size_t read = 0, worstLag = 0;

protected:
    // The stream calls this when the buffer is used up, so the gap is measured before more is
    // given out. At that moment everything read but not yet copied has to be held by the code
    // under test.
    int_type underflow() override
    {
        const std::size_t copied = out_.view().size();
        // The comparison comes first because the sizes are unsigned: were the copy ahead, the
        // difference would wrap to a huge number.
        worstLag = std::max(worstLag, read > copied ? read - copied : 0);
        if (left_ == 0)
            return traits_type::eof();
        const std::size_t n = std::min(left_, chunk_.size());
        // The same chunk is offered again and again, so the source itself needs no more memory
        // however long the log is.
        setg(chunk_.data(), chunk_.data(), chunk_.data() + n);
        left_ -= n;
        read += n;
        return traits_type::to_int_type(chunk_[0]);
    }

private:
    const std::ostringstream& out_;
    std::size_t left_;
    std::string chunk_;
};
} // namespace

// A log without <EOR> does not pile up in memory: the copy keeps up with the reading.
void TestGridcalcCore::adifMemoryIsBounded()
{
    std::ostringstream out, err;
    // The number of chunks makes the log slightly more than eight times the largest record that is
    // held, so a copy that waited for an <EOR> would fall far behind.
    EndlessLog log(out, 8 * kMaxRecordBytes / 4096);
    std::istream in(&log);
    const AdifSummary s = AddDistances(in, out, err, {});
    QCOMPARE(out.view().size(), log.read);
    // The allowance is one full record, the longest tag and 256 KiB for buffers. Without the limit
    // on records the gap would grow to almost the whole log.
    QVERIFY2(log.worstLag < kMaxRecordBytes + adif::Reader::kMaxTag + (1 << 18), qPrintable(QString::number(log.worstLag)));
    const QStringList lines = QString::fromStdString(err.str()).split('\n', Qt::SkipEmptyParts);
    // One message when the record passes the limit and one for the missing <EOR>; the size must
    // not be reported again as reading goes on.
    QVERIFY2(lines.size() == 2, qPrintable(lines.join('\n')));
    QVERIFY2(lines[0].startsWith("gridcalc: adif: byte ") && lines[0].endsWith(", record 1: longer than 1048576 bytes; "
                                                                                   "copied unchanged without DISTANCE"),
             qPrintable(lines[0]));
    QCOMPARE(s.malformed, 1L);  // and no <EOR> at the end

    // A long record that ends is counted, skipped, and copied whole.
    const QByteArray big = "<COMMENT:2000000>" + QByteArray(2000000, 'x') + "<GRIDSQUARE:4>FN42 <EOR>\n<CALL:4>K1AB <EOR>\n";
    // The first record has a GRIDSQUARE but is over the limit, so it counts as too long. The short
    // one after it is handled as usual, which shows that the reader returns to normal at the
    // <EOR>.
    const AdifRun r = runAdif(big);
    QCOMPARE(r.out, big);
    QCOMPARE(QString::fromStdString(SummaryLine(r.summary)),
             QString("2 records read, 0 distances added, 0 replaced, 0 kept, 2 skipped (1 without GRIDSQUARE, "
                     "1 too long to hold)"));
}

QTEST_APPLESS_MAIN(TestGridcalcCore)
#include "tst_gridcalc_core.moc"
