// The double-precision shortcut of the distance and azimuths against the reference
// (SpherePath), the one entry that falls back on the reference, the rounding that
// decides when the shortcut may answer, and the table arc tangent under it.
#include "arctangent.h"
#include "distazimuth.h"
#include "greatcircle.h"
#include "rounding.h"
#include "shortcut.h"
#include "sphere.h"

#include <QtTest>
#include <cmath>
#include <numbers>
#include <random>

using namespace geodesy;

Q_DECLARE_METATYPE(long double)

class TestShortcut : public QObject {
    Q_OBJECT
private slots:
    void spherePathIsDistAzimuthBothWays();
    void wholeFiguresShortcutMatchesSpherePath();
    void wholeFiguresAtEdgesAndGuards_data();
    void wholeFiguresAtEdgesAndGuards();
    void wholeFiguresFallBackOnTheReference();
    void roundedUnlessNearHalf_data();
    void roundedUnlessNearHalf();
    void fastArcTangent();
};

void TestShortcut::spherePathIsDistAzimuthBothWays()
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

void TestShortcut::wholeFiguresShortcutMatchesSpherePath()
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

void TestShortcut::wholeFiguresAtEdgesAndGuards_data()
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

void TestShortcut::wholeFiguresAtEdgesAndGuards()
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

// Where the shortcut declines (guards, rounding edges, points it does not take) the
// entry gives the reference's figures, in every unit and with parts left out.
void TestShortcut::wholeFiguresFallBackOnTheReference()
{
    const long double pi = std::numbers::pi_v<long double>;
    const long double halfKm = ((1234.5L / sphere::kEarthRadiusKm) - (sphere::kQuarterTurn - pi / 2)) / sphere::kDegToRad;
    const long double pairs[][4] = {{0, 0, 0, halfKm},  {10, 20, 30, 20},   {35, 20, -35, 60},  {35, 20, 35, 20},
                                    {35, 20, -35, -160}, {170, 20, 150, 60}, {10, -180, 20, 180}, {-40, 100, 10, -70}};
    long declined = 0;
    for (const auto& p : pairs)
        for (const long double kmPerUnit : {1.0L, 1.609344L, 1.852L}) {
            const DistanceUnit unit = DistanceUnit::Of(kmPerUnit);
            SphereWhole shortcut;
            declined += !SphereWholeFigures(p[0], p[1], p[2], p[3], 1 / kmPerUnit, true, true, shortcut);
            const SphereFigures ref = SpherePath(p[0], p[1], p[2], p[3]);
            const long shortWay = std::lrint(ref.km / kmPerUnit);
            const long longWay = std::lrint((SphereCircumferenceKm() - ref.km) / kmPerUnit);
            const SphereWhole all = WholeFigures(p[0], p[1], p[2], p[3], unit);
            QCOMPARE(all.shortDistance, shortWay);
            QCOMPARE(all.longDistance, longWay);
            QCOMPARE(all.azimuth, ref.azimuth);
            QCOMPARE(all.reverseAzimuth, ref.reverseAzimuth);
            const SphereWhole distanceOnly = WholeFigures(p[0], p[1], p[2], p[3], unit, false, false);
            QCOMPARE(distanceOnly.shortDistance, shortWay);
        }
    QVERIFY(declined > 10);  // the fallback was taken
    int km, azimuth;
    QVERIFY(DistAzimuth(km, azimuth, 35, 20, -35, 60));
    const SphereFigures ref = SpherePath(35, 20, -35, 60);
    QCOMPARE(km, int(std::lrint(ref.km)));
    QCOMPARE(azimuth, ref.azimuth);
}

void TestShortcut::roundedUnlessNearHalf_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("margin");
    QTest::addColumn<long>("rounded");  // when sure
    QTest::addColumn<bool>("sure");
    QTest::newRow("whole") << 3.0 << 1e-6 << 3L << true;
    QTest::newRow("negative") << -2.3 << 1e-6 << -2L << true;
    QTest::newRow("tie to even, down") << 2.5 << 1e-6 << 2L << false;
    QTest::newRow("tie to even, up") << 3.5 << 1e-6 << 4L << false;
    QTest::newRow("within the margin below a half") << 2.5 - 5e-7 << 1e-6 << 2L << false;
    QTest::newRow("beyond the margin below a half") << 2.5 - 2e-6 << 1e-6 << 2L << true;
    QTest::newRow("beyond the margin above a half") << 2.5 + 2e-6 << 1e-6 << 3L << true;
    QTest::newRow("the projection's margin") << 2.5 - 5e-7 << 1e-8 << 2L << true;
    QTest::newRow("negative near a half") << -7.5 + 1e-9 << 1e-8 << -7L << false;
    QTest::newRow("large") << 123456789.25 << 1e-6 << 123456789L << true;
    QTest::newRow("too large") << 1e12 << 1e-6 << 0L << false;
    QTest::newRow("infinity") << double(INFINITY) << 1e-6 << 0L << false;
    QTest::newRow("NaN") << double(NAN) << 1e-6 << 0L << false;
}

void TestShortcut::roundedUnlessNearHalf()
{
    QFETCH(double, x);
    QFETCH(double, margin);
    QFETCH(long, rounded);
    QFETCH(bool, sure);
    long got = -99;
    QCOMPARE(RoundedUnlessNearHalf(x, margin, got), sure);
    if (sure)
        QCOMPARE(got, rounded);
    else if (std::fabs(x) < 1e12)
        QCOMPARE(got, std::lrint(x));
}

void TestShortcut::fastArcTangent()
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

QTEST_APPLESS_MAIN(TestShortcut)
#include "tst_shortcut.moc"
