// The azimuthal equidistant projection: there and back, distances and bearings
// as the calculator gives them, the centre and the antipode.
#include "distazimuth.h"
#include "projection_azimuthal.h"

#include <QtTest>
#include <cmath>

using namespace sphaerix;

class TestAzimuthal : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void distanceAndBearingAsTheCalculator();
    void centreAndAntipode();
    void beyondTheRimIsRefused();
    void pixelsOfTheView();
};

void TestAzimuthal::roundTrip_data()
{
    QTest::addColumn<double>("centreLat");
    QTest::addColumn<double>("centreLon");
    QTest::newRow("Sao Paulo") << -23.229167 << -46.625;
    QTest::newRow("equator, date line") << 0.0 << 180.0;
    QTest::newRow("north pole") << 90.0 << 0.0;
    QTest::newRow("near south pole") << -89.5 << 120.0;
}

// Every point of a 5-degree net (but the antipode itself) comes back to where it was.
void TestAzimuthal::roundTrip()
{
    QFETCH(double, centreLat);
    QFETCH(double, centreLon);
    int checked = 0;
    for (int lat = -85; lat <= 85; lat += 5)
        for (int lon = -180; lon < 180; lon += 5) {
            const PlaneKm p = AzimuthalForward(centreLat, centreLon, lat, lon);
            if (std::hypot(p.x, p.y) > AzimuthalRimKm - 1)
                continue;  // at the antipode every bearing meets
            long double backLat, backLon;
            QVERIFY(AzimuthalInverse(centreLat, centreLon, p, backLat, backLon));
            long double dLon = std::fabs(backLon - lon);
            dLon = std::min(dLon, 360 - dLon);
            QVERIFY2(std::fabs(backLat - lat) < 1e-9 && dLon * std::cos(lat * M_PI / 180) < 1e-9,
                     qPrintable(QString("%1 %2 -> %3 %4").arg(lat).arg(lon).arg(double(backLat)).arg(double(backLon))));
            ++checked;
        }
    QVERIFY(checked > 2000);
}

// The plane's radius is the calculator's distance, its direction the calculator's azimuth.
void TestAzimuthal::distanceAndBearingAsTheCalculator()
{
    const long double qthLat = -23.229167L, qthLon = -46.6249996667L;
    const std::pair<long double, long double> places[] = {{38.7291663333L, -9.1249996667L}, {64.1L, -21.9L},
                                                          {-33.9L, 151.2L}, {35.7L, 139.7L}, {-77.8L, 166.7L}};
    for (const auto& [lat, lon] : places) {
        int km = 0, azimuth = 0;
        geodesy::DistAzimuth(km, azimuth, qthLat, qthLon, lat, lon);
        const PlaneKm p = AzimuthalForward(qthLat, qthLon, lat, lon);
        QVERIFY(std::fabs(std::hypot(p.x, p.y) - km) < 1.5);
        long double bearing = std::atan2(p.x, p.y) * 180 / M_PI;
        if (bearing < 0)
            bearing += 360;
        const long double off = std::fabs(bearing - azimuth);
        QVERIFY2(std::min(off, 360 - off) <= 0.51L, qPrintable(QString::number(double(bearing))));
    }
}

void TestAzimuthal::centreAndAntipode()
{
    const PlaneKm centre = AzimuthalForward(40, -75, 40, -75);
    QCOMPARE(double(centre.x), 0.0);
    QCOMPARE(double(centre.y), 0.0);
    const PlaneKm antipode = AzimuthalForward(40, -75, -40, 105);
    QVERIFY(std::fabs(std::hypot(antipode.x, antipode.y) - AzimuthalRimKm) < 1e-6);
    QVERIFY(std::fabs(double(AzimuthalRimKm) - 20015) < 2);
    long double lat, lon;
    QVERIFY(AzimuthalInverse(40, -75, {0, 0}, lat, lon));
    QCOMPARE(double(lat), 40.0);
    QCOMPARE(double(lon), -75.0);
    // Any point of the rim is the antipode.
    QVERIFY(AzimuthalInverse(40, -75, {AzimuthalRimKm, 0}, lat, lon));
    QVERIFY(std::fabs(lat + 40) < 1e-9 && std::fabs(lon - 105) < 1e-9);
}

void TestAzimuthal::beyondTheRimIsRefused()
{
    long double lat = 7, lon = 8;
    QVERIFY(!AzimuthalInverse(0, 0, {AzimuthalRimKm + 1, 0}, lat, lon));
    QVERIFY(!AzimuthalInverse(0, 0, {-20000, -20000}, lat, lon));
    QCOMPARE(double(lat), 7.0);
    QCOMPARE(double(lon), 8.0);
}

void TestAzimuthal::pixelsOfTheView()
{
    AzimuthalView v;
    v.centreLat = 0;
    v.centreLon = 0;
    v.centreX = 300;
    v.centreY = 200;
    v.rimPixels = 150;
    double x, y;
    v.toPixel(0, 90, x, y);  // a quarter of the great circle to the east: half way to the rim
    QVERIFY(std::fabs(x - 375) < 1e-9 && std::fabs(y - 200) < 1e-9);
    v.toPixel(45, 0, x, y);
    QVERIFY(std::fabs(x - 300) < 1e-9 && std::fabs(y - 162.5) < 1e-9);
    long double lat, lon;
    QVERIFY(v.fromPixel(300, 162.5, lat, lon));
    QVERIFY(std::fabs(lat - 45) < 1e-9 && std::fabs(lon) < 1e-9);
    QVERIFY(!v.fromPixel(300 + 151, 200, lat, lon));
}

QTEST_APPLESS_MAIN(TestAzimuthal)
#include "tst_projection_azimuthal.moc"
