#include "locator.h"
#include "maidenhead.h"

#include <QtTest>
#include <cmath>
#include <numbers>
#include <random>

using namespace geodesy;

Q_DECLARE_METATYPE(long double)

class TestMaidenhead : public QObject {
    Q_OBJECT
private slots:
    void cells_data();
    void cells();
    void refusals_data();
    void refusals();
    void centresEncodeBack();
    void encodeEnds_data();
    void encodeEnds();
    void sixCharactersAsTheWindow();
};

// Exact degrees from a sum of fractions, in long double.
static long double deg(long double whole, long double num = 0, long double den = 1) { return whole + num / den; }

void TestMaidenhead::cells_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long double>("south");
    QTest::addColumn<long double>("west");
    QTest::addColumn<long double>("latStep");
    QTest::addColumn<long double>("lonStep");
    // South-west corner and cell size; the centre lies half a step in from the corner.
    QTest::newRow("AA") << "AA" << deg(-90) << deg(-180) << deg(10) << deg(20);
    QTest::newRow("RR") << "RR" << deg(80) << deg(160) << deg(10) << deg(20);
    QTest::newRow("jo") << "jo" << deg(50) << deg(0) << deg(10) << deg(20);
    QTest::newRow("JO01") << "JO01" << deg(51) << deg(0) << deg(1) << deg(2);
    QTest::newRow("RE78") << "RE78" << deg(-42) << deg(174) << deg(1) << deg(2);
    QTest::newRow("IO91wm") << "IO91wm" << deg(51, 12, 24) << deg(-2, 22, 12) << deg(0, 1, 24) << deg(0, 1, 12);
    QTest::newRow("io91WM") << "io91WM" << deg(51, 12, 24) << deg(-2, 22, 12) << deg(0, 1, 24) << deg(0, 1, 12);
    QTest::newRow("IO91wm12") << "IO91wm12" << deg(51, 12 * 10 + 2, 240) << deg(-2, 22 * 10 + 1, 120)
                              << deg(0, 1, 240) << deg(0, 1, 120);
    QTest::newRow("IO91wm12ab") << "IO91wm12ab" << deg(51, (12 * 10 + 2) * 24 + 1, 5760)
                                << deg(-2, (22 * 10 + 1) * 24 + 0, 2880) << deg(0, 1, 5760) << deg(0, 1, 2880);
    QTest::newRow("AA00aa00aa") << "AA00aa00aa" << deg(-90) << deg(-180) << deg(0, 1, 5760) << deg(0, 1, 2880);
    QTest::newRow("RR99xx99xx") << "RR99xx99xx" << deg(90, -1, 5760) << deg(180, -1, 2880) << deg(0, 1, 5760)
                                << deg(0, 1, 2880);
    QTest::newRow("rr99XX99XX") << "rr99XX99XX" << deg(90, -1, 5760) << deg(180, -1, 2880) << deg(0, 1, 5760)
                                << deg(0, 1, 2880);
}

void TestMaidenhead::cells()
{
    QFETCH(QString, text);
    QFETCH(long double, south);
    QFETCH(long double, west);
    QFETCH(long double, latStep);
    QFETCH(long double, lonStep);
    LocatorCell c;
    QVERIFY(DecodeLocator(text.toStdString(), c));
    QCOMPARE(c.chars, text.size());
    const long double tol = 1e-13L;
    QVERIFY2(std::fabs(c.south - south) < tol && std::fabs(c.west - west) < tol, qPrintable(text));
    QVERIFY(std::fabs(c.north - (south + latStep)) < tol && std::fabs(c.east - (west + lonStep)) < tol);
    QVERIFY(std::fabs(c.lat - (south + latStep / 2)) < tol && std::fabs(c.lon - (west + lonStep / 2)) < tol);
    QVERIFY(LocatorProblem(text.toStdString()).empty());
}

void TestMaidenhead::refusals_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("problem");
    const QString lengths = "characters, a locator has 2, 4, 6, 8 or 10";
    QTest::newRow("empty") << QByteArray("") << "has 0 " + lengths;
    QTest::newRow("odd") << QByteArray("JO0") << "has 3 " + lengths;
    QTest::newRow("twelve") << QByteArray("IO91wm12ab34") << "has 12 " + lengths;
    QTest::newRow("long") << QByteArray(5000, 'A') << "has 5000 " + lengths;
    QTest::newRow("field S") << QByteArray("SO01") << "character 1 is 'S', should be a letter A-R";
    QTest::newRow("field digit") << QByteArray("J001") << "character 2 is '0', should be a letter A-R";
    QTest::newRow("square letter") << QByteArray("JO0A") << "character 4 is 'A', should be a digit 0-9";
    QTest::newRow("sub-square y") << QByteArray("IO91wy") << "character 6 is 'y', should be a letter A-X";
    QTest::newRow("extended letter") << QByteArray("IO91wm1x") << "character 8 is 'x', should be a digit 0-9";
    QTest::newRow("last z") << QByteArray("IO91wm12az") << "character 10 is 'z', should be a letter A-X";
    QTest::newRow("space") << QByteArray("IO 1") << "character 3 is a space, should be a digit 0-9";
    QTest::newRow("control byte") << QByteArray("IO\x01" "1") << "character 3 is byte 0x01, should be a digit 0-9";
    QTest::newRow("utf-8 byte") << QByteArray("I\xc3\x89" "1") << "character 2 is byte 0xC3, should be a letter A-R";
    QTest::newRow("old QRA form") << QByteArray("AB12C/") << "character 6 is '/', should be a letter A-X";
}

void TestMaidenhead::refusals()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, problem);
    const std::string_view view(text.constData(), static_cast<std::size_t>(text.size()));
    QCOMPARE(QString::fromStdString(LocatorProblem(view)), problem);
    LocatorCell c;
    c.lat = 12;
    QVERIFY(!DecodeLocator(view, c));
    QCOMPARE(c.lat, 12.0L);
}

void TestMaidenhead::centresEncodeBack()
{
    // Every field, and a spread of finer cells, for every length.
    std::mt19937 random(12);
    std::string got;
    int checked = 0;
    for (int chars = 2; chars <= 10; chars += 2) {
        for (int i = 0; i < 20000; ++i) {
            const char pattern[] = "RR99XX99XX";
            std::string text(static_cast<std::size_t>(chars), ' ');
            for (int k = 0; k < chars; ++k) {
                const char first = (k / 2 == 1 || k / 2 == 3) ? '0' : 'A';
                const int count = pattern[k] - first + 1;
                const int pick = i < count * count ? (k % 2 == 0 ? i / count : i % count) % count
                                                   : static_cast<int>(random() % count);
                text[k] = static_cast<char>(first + pick);
                if ((k / 2 == 2 || k / 2 == 4) && random() % 2)
                    text[k] = static_cast<char>(text[k] - 'A' + 'a');
            }
            LocatorCell c;
            QVERIFY2(DecodeLocator(text, c), text.c_str());
            QVERIFY(EncodeLocator(got, c.lat, c.lon, chars));
            std::string expected = text;
            for (int k = 4; k < chars; ++k)
                if (k / 2 == 2 || k / 2 == 4)
                    expected[k] = static_cast<char>(std::tolower(expected[k]));
            QCOMPARE(got, expected);
            // Just inside the corners is still the same cell.
            QVERIFY(EncodeLocator(got, c.south + 1e-9L, c.west + 1e-9L, chars));
            QCOMPARE(got, expected);
            QVERIFY(EncodeLocator(got, c.north - 1e-9L, c.east - 1e-9L, chars));
            QCOMPARE(got, expected);
            ++checked;
        }
    }
    QCOMPARE(checked, 100000);
}

void TestMaidenhead::encodeEnds_data()
{
    QTest::addColumn<long double>("lat");
    QTest::addColumn<long double>("lon");
    QTest::addColumn<int>("chars");
    QTest::addColumn<QString>("locator");
    QTest::addColumn<bool>("ok");
    QTest::newRow("south-west 2") << -90.0L << -180.0L << 2 << "AA" << true;
    QTest::newRow("north-east 2") << 90.0L << 180.0L << 2 << "RR" << true;
    QTest::newRow("north-east 10") << 90.0L << 180.0L << 10 << "RR99xx99xx" << true;
    QTest::newRow("south-west 10") << -90.0L << -180.0L << 10 << "AA00aa00aa" << true;
    QTest::newRow("just south-west of origin 8") << -1e-7L << -1e-7L << 8 << "II99xx99" << true;
    QTest::newRow("origin 4") << 0.0L << 0.0L << 4 << "JJ00" << true;
    QTest::newRow("London 10") << 51.5074L << -0.1278L << 10 << "IO91wm41ps" << true;
    QTest::newRow("latitude over") << 90.0001L << 0.0L << 8 << "????????" << false;
    QTest::newRow("longitude under") << 0.0L << -180.5L << 2 << "??" << false;
    QTest::newRow("not a number") << static_cast<long double>(NAN) << 0.0L << 4 << "????" << false;
    QTest::newRow("odd length") << 0.0L << 0.0L << 5 << "??????" << false;
    QTest::newRow("twelve") << 0.0L << 0.0L << 12 << "??????" << false;
}

void TestMaidenhead::encodeEnds()
{
    QFETCH(long double, lat);
    QFETCH(long double, lon);
    QFETCH(int, chars);
    QFETCH(QString, locator);
    QFETCH(bool, ok);
    std::string got;
    QCOMPARE(EncodeLocator(got, lat, lon, chars), ok);
    QCOMPARE(QString::fromStdString(got), locator);
}

void TestMaidenhead::sixCharactersAsTheWindow()
{
    // Random positions and positions on the cell edges, where the cut decides.
    std::mt19937 random(6);
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
    std::string ours, window;
    for (int i = 0; i < 200000; ++i) {
        long double a = lat(random), o = lon(random);
        if (i % 2) {
            a = std::round(a * 24) / 24;
            o = std::round(o * 12) / 12;
        }
        EncodeLocator(ours, a, o, 6);
        LatLongToLocator(window, a, o);
        QCOMPARE(ours, window);
        // The window's centre and the exact one are a few centimetres apart, in the same sub-square.
        long double wLat, wLon;
        LocatorCell c;
        QVERIFY(LocatorToLatLong(window, wLat, wLon) && DecodeLocator(window, c));
        QVERIFY(std::fabs(wLat - c.lat) < 4e-7L && std::fabs(wLon - c.lon) < 4e-7L);
    }
}

QTEST_APPLESS_MAIN(TestMaidenhead)
#include "tst_maidenhead.moc"
