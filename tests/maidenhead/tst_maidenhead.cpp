#include "arctangent.h"
#include "distazimuth.h"
#include "locator.h"
#include "maidenhead.h"
#include "shortcut.h"
#include "sphere.h"
#include "greatcircle.h"

#include <QtTest>
#include <cmath>
#include <numbers>
#include <random>

using namespace geodesy;
using geodesy::FastAtan2;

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
    void spherePathIsDistAzimuthBothWays();
    void wholeFiguresShortcutMatchesSpherePath();
    void wholeFiguresAtEdgesAndGuards_data();
    void wholeFiguresAtEdgesAndGuards();
    void fastArcTangent();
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

void TestMaidenhead::spherePathIsDistAzimuthBothWays()
{
    std::mt19937 random(23);
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
    for (int i = 0; i < 200000; ++i) {
        long double aLat = lat(random), aLon = lon(random), bLat = lat(random), bLon = lon(random);
        switch (i % 8) {
        case 1: bLon = aLon; break;                    // one meridian: the tangent guard
        case 2: bLat = -aLat; break;                   // opposite latitudes
        case 3: bLat = aLat, bLon = aLon; break;       // one point
        case 4: bLon = aLon + 180; break;              // opposite meridians
        case 5: aLat = std::round(aLat), bLat = std::round(bLat); break;
        default: break;
        }
        int km, az, backKm, back;
        DistAzimuth(km, az, aLat, aLon, bLat, bLon);
        DistAzimuth(backKm, back, bLat, bLon, aLat, aLon);
        const SphereFigures f = SpherePath(aLat, aLon, bLat, bLon);
        if (std::lrint(f.km) != km || f.azimuth != az || f.reverseAzimuth != back || backKm != km)
            QFAIL(qPrintable(QString("%1,%2 %3,%4").arg(double(aLat), 0, 'g', 17).arg(double(aLon), 0, 'g', 17)
                                 .arg(double(bLat), 0, 'g', 17).arg(double(bLon), 0, 'g', 17)));
    }
    QCOMPARE(std::lrint(SphereCircumferenceKm() * 1000), 40031996L);
}

void TestMaidenhead::wholeFiguresShortcutMatchesSpherePath()
{
    // Random pairs, and the places where double precision is weakest: near one
    // another, near antipodes, on one meridian, about the poles, opposite latitudes.
    std::mt19937 random(31);
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180), tiny(-0.02, 0.02);
    const long double units[] = {1, 1.609344L, 1.852L};
    long answered = 0, asked = 0;
    for (int i = 0; i < 150000; ++i) {
        long double aLat = lat(random), aLon = lon(random), bLat = lat(random), bLon = lon(random);
        switch (i % 10) {
        case 1: bLat = aLat + tiny(random), bLon = aLon + tiny(random); break;
        case 2: bLat = -aLat + tiny(random), bLon = aLon + 180 + tiny(random); break;
        case 3: bLon = aLon + tiny(random) * 1e-3; break;
        case 4: aLat = 89.9 + tiny(random), bLat = 89.9 + tiny(random); break;
        case 5: bLat = -aLat + tiny(random) * 1e-4; break;
        case 6: aLat = std::round(aLat * 24) / 24, bLat = std::round(bLat * 24) / 24; break;
        default: break;
        }
        const SphereFigures ref = SpherePath(aLat, aLon, bLat, bLon);
        const long double unit = units[i % 3];
        SphereWhole w;
        const bool plain = i % 10 == 0 || i % 10 >= 6;
        asked += plain;
        if (!SphereWholeFigures(aLat, aLon, bLat, bLon, 1 / unit, true, true, w))
            continue;
        answered += plain;
        const QString where = QString("%1,%2 %3,%4").arg(double(aLat), 0, 'g', 17).arg(double(aLon), 0, 'g', 17)
                                  .arg(double(bLat), 0, 'g', 17).arg(double(bLon), 0, 'g', 17);
        QVERIFY2(w.shortDistance == std::lrint(ref.km / unit), qPrintable(where));
        QVERIFY2(w.longDistance == std::lrint((SphereCircumferenceKm() - ref.km) / unit), qPrintable(where));
        QVERIFY2(w.azimuth == ref.azimuth && w.reverseAzimuth == ref.reverseAzimuth, qPrintable(where));
    }
    // It must answer nearly always for ordinary pairs to be worth having.
    QVERIFY2(answered > asked * 98 / 100, qPrintable(QString("%1 of %2").arg(answered).arg(asked)));
}

// The shortcut's figures for one pair in every unit, each checked against SpherePath;
// the count of units where it answered.
static int wholeFiguresAgree(long double aLat, long double aLon, long double bLat, long double bLon)
{
    const SphereFigures ref = SpherePath(aLat, aLon, bLat, bLon);
    const QString where = QString("%1,%2 %3,%4").arg(double(aLat), 0, 'g', 21).arg(double(aLon), 0, 'g', 21)
                              .arg(double(bLat), 0, 'g', 21).arg(double(bLon), 0, 'g', 21);
    int answered = 0;
    for (const long double unit : {1.0L, 1.609344L, 1.852L}) {
        SphereWhole w;
        if (!SphereWholeFigures(aLat, aLon, bLat, bLon, 1 / unit, true, true, w))
            continue;
        ++answered;
        if (w.shortDistance != std::lrint(ref.km / unit)
            || w.longDistance != std::lrint((SphereCircumferenceKm() - ref.km) / unit) || w.azimuth != ref.azimuth
            || w.reverseAzimuth != ref.reverseAzimuth)
            qWarning("differs at %s in units of %Lg km", qPrintable(where), unit);
        else
            continue;
        return -1;
    }
    return answered;
}

void TestMaidenhead::wholeFiguresAtEdgesAndGuards_data()
{
    using namespace sphere;
    QTest::addColumn<long double>("aLat");
    QTest::addColumn<long double>("aLon");
    QTest::addColumn<long double>("bLat");
    QTest::addColumn<long double>("bLon");
    QTest::addColumn<bool>("mustDecline");  // within the error of a rounding edge or a guard
    const long double pi = std::numbers::pi_v<long double>;
    // On the equator the arc is the longitude difference: B where the distance is
    // exactly 1234.5 km, and a hair either side.
    const long double halfKm = ((1234.5L / kEarthRadiusKm) - (kQuarterTurn - pi / 2)) / kDegToRad;
    QTest::newRow("distance on a half km") << 0.0L << 0.0L << 0.0L << halfKm << true;
    QTest::newRow("distance a hair below") << 0.0L << 0.0L << 0.0L << halfKm - 1e-11L << true;
    QTest::newRow("distance 1e-7 km above") << 0.0L << 0.0L << 0.0L << halfKm + 1e-7L / 111 << false;
    // From the equator the azimuth W has tan W = sin(dl) / tan(phi2): B where it is
    // exactly 47.5 of the calculator's degrees, and 1e-5 degrees off.
    auto towards = [&](long double degrees, long double phi2) {
        const long double w = degrees / kRadToDeg;
        return std::asin(std::tan(w) * std::tan(phi2)) / kDegToRad;
    };
    const long double phi2 = 0.3L;
    QTest::newRow("azimuth on a half degree") << 0.0L << 0.0L << phi2 / kDegToRad << towards(47.5L, phi2) << true;
    QTest::newRow("azimuth 1e-5 degrees off") << 0.0L << 0.0L << phi2 / kDegToRad << towards(47.50001L, phi2) << false;
    QTest::newRow("azimuth near 45 (arc tangent of 1)") << 0.0L << 0.0L << phi2 / kDegToRad << towards(45.0L, phi2)
                                                        << false;
    QTest::newRow("arc near a quarter turn / 2") << 0.0L << 0.0L << 0.0L << 45.0L << false;
    QTest::newRow("due east") << 10.0L << 20.0L << 10.0L << 25.0L << false;
    QTest::newRow("same meridian (tangent guard)") << 10.0L << 20.0L << 30.0L << 20.0L << true;
    QTest::newRow("meridian a hair apart") << 10.0L << 20.0L << 30.0L << 20.0L + 1e-9L << true;
    QTest::newRow("opposite latitudes (sin m = 0)") << 35.0L << 20.0L << -35.0L << 60.0L << true;
    QTest::newRow("opposite meridians") << 35.0L << 20.0L << 10.0L << -160.0L << false;
    QTest::newRow("same point") << 35.0L << 20.0L << 35.0L << 20.0L << true;
    QTest::newRow("300 m apart") << 35.0L << 20.0L << 35.0027L << 20.0L + 1e-3L << true;
    QTest::newRow("antipodes") << 35.0L << 20.0L << -35.0L << -160.0L << true;
    QTest::newRow("north pole to south pole") << 90.0L << 0.0L << -90.0L << 0.0L << true;
    QTest::newRow("both near the north pole") << 89.99L << 0.0L << 89.98L << 120.0L << true;
    QTest::newRow("from the pole") << 90.0L << 0.0L << 10.0L << 120.0L << false;
    QTest::newRow("ends of longitude") << 10.0L << -180.0L << 20.0L << 180.0L << true;
    QTest::newRow("across the date line") << 10.0L << -179.5L << 20.0L << 179.5L << false;
    QTest::newRow("latitudes beyond the pole") << 170.0L << 20.0L << 150.0L << 60.0L << true;
    QTest::newRow("southern mean latitude") << -40.0L << 100.0L << 10.0L << -70.0L << false;
}

void TestMaidenhead::wholeFiguresAtEdgesAndGuards()
{
    QFETCH(long double, aLat);
    QFETCH(long double, aLon);
    QFETCH(long double, bLat);
    QFETCH(long double, bLon);
    QFETCH(bool, mustDecline);
    const int answered = wholeFiguresAgree(aLat, aLon, bLat, bLon);
    QVERIFY(answered >= 0);
    if (mustDecline)
        QCOMPARE(answered, 0);
    // And both ways round.
    QVERIFY(wholeFiguresAgree(bLat, bLon, aLat, aLon) >= 0);
}

void TestMaidenhead::fastArcTangent()
{
    // Every octant, its edges (0, 1, signed zeros) and the table's half steps, then
    // random directions of every size.
    std::vector<std::pair<double, double>> cases;
    for (double y : {0.0, -0.0, 1.0, -1.0, 0.5, 1 / 512.0, 3 / 512.0, 255.5 / 256, 1e-300, 1e300})
        for (double x : {0.0, -0.0, 1.0, -1.0, 0.25, 1e-300, 1e300})
            if (y != 0 || x != 0)
                cases.emplace_back(y, x), cases.emplace_back(x, y);
    std::mt19937_64 random(5);
    std::uniform_real_distribution<double> unit(-1, 1), exponent(-30, 30);
    for (int i = 0; i < 200000; ++i)
        cases.emplace_back(unit(random) * std::pow(10.0, exponent(random)), unit(random));
    long double worst = 0;
    for (const auto& [y, x] : cases)
        worst = std::max(worst, std::fabs(FastAtan2(y, x) - std::atan2(static_cast<long double>(y), static_cast<long double>(x))));
    QVERIFY2(worst <= 1e-15L, qPrintable(QString::number(double(worst))));
    // Outside its domain some value, but no read outside the table (the sanitizers watch).
    FastAtan2(0, 0);
    FastAtan2(std::nan(""), 1);
    FastAtan2(1, std::numeric_limits<double>::infinity());
}

QTEST_APPLESS_MAIN(TestMaidenhead)
#include "tst_maidenhead.moc"
