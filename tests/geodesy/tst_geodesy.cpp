#include "distazimuth.h"
#include "locator.h"

#include <QtTest>
#include <cmath>

using namespace geodesy;

class TestGeodesy : public QObject {
    Q_OBJECT
private slots:
    void checkLocator_data();
    void checkLocator();
    void locatorToLatLong_data();
    void locatorToLatLong();
    void refusedLocatorLeavesOutputs();
    void latLongToLocator_data();
    void latLongToLocator();
    void everyLocatorRoundTrips();
    void distAzimuth_data();
    void distAzimuth();
    void distAzimuthAgreesWithHaversine();
    void distAzimuthNearRoundingBoundary_data();
    void distAzimuthNearRoundingBoundary();
    void distAzimuthEqualsReference();
};

void TestGeodesy::checkLocator_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    for (auto t : {"GG66qs", "gg66QS", "AA00aa", "RR99xx"})
        QTest::newRow(t) << t << 0;
    for (auto t : {"AB12C/", "ab12c/", "AB00A/", "AB80J ", "ZZ79H/"})
        QTest::newRow(t) << t << 1;
    for (auto t : {"GG66qs1", "SS00aa", "AB12C", "AB81A/", "AB12I/", "", "GG66qy", "GG6Aqs", "AB90A/"})
        QTest::newRow(t) << t << 2;
}

void TestGeodesy::checkLocator()
{
    QFETCH(QString, text);
    QFETCH(int, kind);
    QCOMPARE(CheckLocator(text.toStdString()), kind);
}

void TestGeodesy::locatorToLatLong_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<long double>("lat");
    QTest::addColumn<long double>("lon");
    QTest::newRow("GG66qs") << "GG66qs" << -23.229167L << -46.625L + 1.0L / 3000000;
    QTest::newRow("gg66qs") << "gg66qs" << -23.229167L << -46.625L + 1.0L / 3000000;
    QTest::newRow("JJ00aa") << "JJ00aa" << 0.020833L << 0.041667L;
    QTest::newRow("AA00aa") << "AA00aa" << -89.979167L << -179.958333L;
    QTest::newRow("RR99xx") << "RR99xx" << 89.97916633333333L << 179.95833366666667L;
}

void TestGeodesy::locatorToLatLong()
{
    QFETCH(QString, text);
    QFETCH(long double, lat);
    QFETCH(long double, lon);
    long double gotLat = 0, gotLon = 0;
    QVERIFY(LocatorToLatLong(text.toStdString(), gotLat, gotLon));
    QVERIFY2(std::fabs(gotLat - lat) < 1e-12L, qPrintable(QString::number(double(gotLat), 'g', 17)));
    QVERIFY2(std::fabs(gotLon - lon) < 1e-12L, qPrintable(QString::number(double(gotLon), 'g', 17)));
}

void TestGeodesy::refusedLocatorLeavesOutputs()
{
    long double lat = 1.5L, lon = -2.5L;
    for (auto t : {"GG66qs1", "SS00aa", "AB12C/", ""}) {
        QVERIFY(!LocatorToLatLong(t, lat, lon));
        QVERIFY(lat == 1.5L && lon == -2.5L);
    }
}

void TestGeodesy::latLongToLocator_data()
{
    QTest::addColumn<long double>("lat");
    QTest::addColumn<long double>("lon");
    QTest::addColumn<QString>("locator");
    QTest::addColumn<bool>("ok");
    QTest::newRow("GG66qs") << -23.213888888888889L << -46.633333333333333L << "GG66qs" << true;
    QTest::newRow("south-west corner") << -90.0L << -180.0L << "AA00aa" << true;
    QTest::newRow("near north-east corner") << 89.99972L << 179.99972L << "RR99xx" << true;
    QTest::newRow("origin") << 0.0L << 0.0L << "JJ00aa" << true;
    QTest::newRow("just south-west of origin") << -0.0000001L << -0.0000001L << "II99xx" << true;
    // The end values belong to the last sub-square.
    QTest::newRow("north-east corner") << 90.0L << 180.0L << "RR99xx" << true;
    QTest::newRow("north pole") << 90.0L << 0.0L << "JR09ax" << true;
    QTest::newRow("too far north") << 90.0001L << 0.0L << "??????" << false;
    QTest::newRow("too far west") << 0.0L << -180.5L << "??????" << false;
    QTest::newRow("not a number") << static_cast<long double>(NAN) << 0.0L << "??????" << false;
    QTest::newRow("infinite") << 0.0L << static_cast<long double>(INFINITY) << "??????" << false;
}

void TestGeodesy::latLongToLocator()
{
    QFETCH(long double, lat);
    QFETCH(long double, lon);
    QFETCH(QString, locator);
    QFETCH(bool, ok);
    std::string text = "xxxxxx";
    QCOMPARE(LatLongToLocator(text, lat, lon), ok);
    QCOMPARE(QString::fromStdString(text), locator);
    if (ok)
        QCOMPARE(CheckLocator(text), 0);
}

// All 18*18*10*10*24*24 = 18,662,400 locators come back from their centres.
void TestGeodesy::everyLocatorRoundTrips()
{
    std::string loc = "AA00aa", back;
    long long count = 0;
    for (char f1 = 'A'; f1 <= 'R'; ++f1)
        for (char f2 = 'A'; f2 <= 'R'; ++f2)
            for (char s1 = '0'; s1 <= '9'; ++s1)
                for (char s2 = '0'; s2 <= '9'; ++s2)
                    for (char u1 = 'a'; u1 <= 'x'; ++u1)
                        for (char u2 = 'a'; u2 <= 'x'; ++u2) {
                            loc = {f1, f2, s1, s2, u1, u2};
                            long double lat, lon;
                            if (!LocatorToLatLong(loc, lat, lon) || !LatLongToLocator(back, lat, lon) || back != loc)
                                QFAIL(loc.c_str());
                            ++count;
                        }
    QCOMPARE(count, 18LL * 18 * 10 * 10 * 24 * 24);
}

void TestGeodesy::distAzimuth_data()
{
    QTest::addColumn<long double>("fromLat");
    QTest::addColumn<long double>("fromLon");
    QTest::addColumn<long double>("toLat");
    QTest::addColumn<long double>("toLon");
    QTest::addColumn<int>("distance");
    QTest::addColumn<int>("azimuth");
    auto row = [](const char* name, long double a, long double b, long double c, long double d, int km, int az) {
        QTest::newRow(name) << a << b << c << d << km << az;
    };
    row("Lisbon to Sao Paulo", 38.72L, -9.14L, -23.55L, -46.63L, 7949, 216);
    row("Sao Paulo to Lisbon", -23.55L, -46.63L, 38.72L, -9.14L, 7949, 30);
    row("Sao Paulo to Buenos Aires", -23.55L, -46.63L, -34.60L, -58.38L, 1675, 220);
    row("Buenos Aires to Sao Paulo", -34.60L, -58.38L, -23.55L, -46.63L, 1675, 46);
    row("10N east", 10, 0, 10, 30, 3284, 87);
    row("10S west", -10, 30, -10, 0, 3284, 267);
    row("across the date line westward", 45, -179, 45, 179, 157, 271);
    row("across the date line eastward", 45, 179, 45, -179, 157, 89);
    row("nearly antipodal", 10, 20, -10.5L, -160, 19960, 180);
    row("same point north", 38.72L, -9.14L, 38.72L, -9.14L, 0, 270);
    row("same point south", -23.55L, -46.63L, -23.55L, -46.63L, 0, 270);
    row("meridian northward", 10, 20, 30, 20, 2224, 0);
    row("meridian southward", -10, 20, -30, 20, 2224, 180);
    row("over the north pole", 10, 0, 20, 180, 16680, 0);
    row("over the south pole", -10, 0, -20, 180, 16680, 180);
    // Opposite latitudes: the limiting azimuth, no failure.
    row("equator eastward", 0, 0, 0, 30, 3336, 90);
    row("equator westward", 0, 30, 0, 0, 3336, 270);
    row("opposite latitudes", 10, 0, -10, 30, 3995, 123);
    row("same point on the equator", 0, 0, 0, 0, 0, 270);
}

void TestGeodesy::distAzimuth()
{
    QFETCH(long double, fromLat);
    QFETCH(long double, fromLon);
    QFETCH(long double, toLat);
    QFETCH(long double, toLon);
    QFETCH(int, distance);
    QFETCH(int, azimuth);
    int km = -7, az = -7;
    QVERIFY(DistAzimuth(km, az, fromLat, fromLon, toLat, toLon));
    QCOMPARE(km, distance);
    QCOMPARE(az, azimuth);
}

// Against an independent formula: haversine distance and atan2 initial
// bearing on the same sphere, away from identical and antipodal pairs.
void TestGeodesy::distAzimuthAgreesWithHaversine()
{
    QRandomGenerator rng(2026);
    const double r = 6371.29, rad = M_PI / 180;
    int checked = 0;
    while (checked < 20000) {
        const double lat1 = rng.bounded(180.0) - 90, lon1 = rng.bounded(360.0) - 180;
        const double lat2 = rng.bounded(180.0) - 90, lon2 = rng.bounded(360.0) - 180;
        const double p1 = lat1 * rad, p2 = lat2 * rad, dl = (lon2 - lon1) * rad;
        const double hav = std::pow(std::sin((p2 - p1) / 2), 2) + std::cos(p1) * std::cos(p2) * std::pow(std::sin(dl / 2), 2);
        const double dist = 2 * r * std::asin(std::sqrt(hav));
        if (dist < 50 || dist > M_PI * r - 50 || std::fabs(std::fabs(lat1) - 90) < 0.5 || std::fabs(std::fabs(lat2) - 90) < 0.5)
            continue;
        double bearing = std::atan2(std::sin(dl) * std::cos(p2),
                                    std::cos(p1) * std::sin(p2) - std::sin(p1) * std::cos(p2) * std::cos(dl)) / rad;
        bearing = std::fmod(bearing + 360, 360);
        int km, az;
        DistAzimuth(km, az, lat1, lon1, lat2, lon2);
        const QString where = QString("%1,%2 -> %3,%4: %5 km %6 deg, expected %7 km %8 deg")
                                  .arg(lat1).arg(lon1).arg(lat2).arg(lon2).arg(km).arg(az).arg(dist).arg(bearing);
        QVERIFY2(std::fabs(km - dist) <= 1 + 1e-4 * dist, qPrintable(where));
        double diff = std::fabs(az - bearing);
        diff = std::min(diff, 360 - diff);
        QVERIFY2(diff <= 1.0, qPrintable(where));
        QVERIFY(az >= 0 && az <= 359);
        ++checked;
    }
}

void TestGeodesy::distAzimuthNearRoundingBoundary_data()
{
    QTest::addColumn<long double>("fromLat");
    QTest::addColumn<long double>("fromLon");
    QTest::addColumn<long double>("toLat");
    QTest::addColumn<long double>("toLon");
    QTest::addColumn<int>("moving");  // 2: toLat moves, 3: toLon moves
    QTest::addColumn<long double>("to");  // ... from its value above to this one
    QTest::addColumn<bool>("kilometres");  // the figure that flips: kilometres or degrees
    auto row = [](const char* name, long double a, long double b, long double c, long double d, int moving,
                  long double to, bool km) { QTest::newRow(name) << a << b << c << d << moving << to << km; };
    row("km along a meridian", 10, 20, 19, 20, 2, 19.1L, true);
    row("km, points 600 m apart", 45, 7, 45.005L, 7, 2, 45.02L, true);
    row("km, nearly antipodal", 30, 10, -29.6L, -170, 2, -29.7L, true);
    row("km across the date line", 45, 179, 45, -179.5L, 3, -179.4L, true);
    row("degrees, Lisbon to Sao Paulo", 38.72L, -9.14L, -23.55L, -46.63L, 3, -44, false);
    row("degrees, near the pole", 89.9L, 0, 88, 100, 3, 101, false);
    row("degrees, near opposite meridians", 10, 0, 20, 179.5L, 3, 179.9L, false);
    row("degrees, along a parallel", -33, 151, -33, 152, 3, 160, false);
}

// Bisects the moving input down to two neighbouring values between which the
// reference's figure flips: there the unrounded figure is within far less than
// 1e-9 of a half. Both values, and a few neighbours, give the reference's figures.
void TestGeodesy::distAzimuthNearRoundingBoundary()
{
    QFETCH(long double, fromLat);
    QFETCH(long double, fromLon);
    QFETCH(long double, toLat);
    QFETCH(long double, toLon);
    QFETCH(int, moving);
    QFETCH(long double, to);
    QFETCH(bool, kilometres);
    long double args[4] = {fromLat, fromLon, toLat, toLon};
    auto figure = [&](long double v) {
        long double a[4] = {args[0], args[1], args[2], args[3]};
        a[moving] = v;
        int km, az;
        reference::DistAzimuth(km, az, a[0], a[1], a[2], a[3]);
        return kilometres ? km : az;
    };
    long double lo = args[moving], hi = to;
    QVERIFY(figure(lo) != figure(hi));
    while (std::nextafter(lo, hi) != hi) {
        const long double mid = lo + (hi - lo) / 2;
        if (mid == lo || mid == hi)
            break;
        (figure(mid) == figure(lo) ? lo : hi) = mid;
    }
    QCOMPARE(std::abs(figure(hi) - figure(lo)), 1);
    long double v = lo;
    for (int i = 0; i < 4; ++i)
        v = std::nextafter(v, -to);
    for (int i = 0; i < 10; ++i, v = std::nextafter(v, to)) {
        args[moving] = v;
        int km = -7, az = -7, refKm = -8, refAz = -8;
        DistAzimuth(km, az, args[0], args[1], args[2], args[3]);
        reference::DistAzimuth(refKm, refAz, args[0], args[1], args[2], args[3]);
        QCOMPARE(km, refKm);
        QCOMPARE(az, refAz);
    }
}

// Random pairs, and the special ones: same point, same meridian, opposite
// latitudes and meridians. (Ten million pairs: bench/geodesy/check_distazimuth.)
void TestGeodesy::distAzimuthEqualsReference()
{
    QRandomGenerator rng(9);
    for (int i = 0; i < 20000; ++i) {
        long double a = rng.bounded(180.0) - 90, b = rng.bounded(360.0) - 180, c = rng.bounded(180.0) - 90,
                    d = rng.bounded(360.0) - 180;
        switch (i % 5) {
        case 1: c = a, d = b; break;
        case 2: d = b; break;
        case 3: c = -a; break;
        case 4: d = b + 180; break;
        default: break;
        }
        int km = -7, az = -7, refKm = -8, refAz = -8;
        DistAzimuth(km, az, a, b, c, d);
        reference::DistAzimuth(refKm, refAz, a, b, c, d);
        if (km != refKm || az != refAz)
            QFAIL(qPrintable(QString("%1,%2 -> %3,%4").arg(double(a)).arg(double(b)).arg(double(c)).arg(double(d))));
    }
}

QTEST_APPLESS_MAIN(TestGeodesy)
#include "tst_geodesy.moc"
