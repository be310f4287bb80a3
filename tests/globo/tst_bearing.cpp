#include "bearing.h"

#include "distazimuth.h"

#include <QtTest>

using globo::LatLon;

class TestBearing : public QObject {
    Q_OBJECT
private slots:
    void followsTheAzimuthToTheAntipode_data();
    void followsTheAzimuthToTheAntipode();
};

void TestBearing::followsTheAzimuthToTheAntipode_data()
{
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<double>("azimuth");
    QTest::newRow("GG66qs short path") << -23.229 << -46.625 << 30.0;
    QTest::newRow("GG66qs long path") << -23.229 << -46.625 << 210.0;
    QTest::newRow("east along the equator") << 0.0 << 10.0 << 90.0;
    QTest::newRow("north over the pole") << 45.0 << 7.0 << 0.0;
    QTest::newRow("across the date line") << 60.0 << 170.0 << 75.0;
    QTest::newRow("west, south") << -70.0 << -100.0 << 359.0;
}

// Checked with the calculator's own distance and azimuth from the station.
void TestBearing::followsTheAzimuthToTheAntipode()
{
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(double, azimuth);
    const int count = 37;
    const std::vector<LatLon> line = globo::BearingLine({lat, lon}, azimuth, count);
    QCOMPARE(int(line.size()), count);
    QCOMPARE(double(line.front().lat), lat);
    QCOMPARE(double(line.front().lon), lon);
    QVERIFY(std::fabs(double(line.back().lat) + lat) < 1e-9);
    const double antipodeLon = lon >= 0 ? lon - 180 : lon + 180;
    QVERIFY(std::fabs(std::remainder(double(line.back().lon) - antipodeLon, 360.0)) < 1e-6 || std::fabs(lat) > 89.999);
    const double halfRoundKm = M_PI * 6371.29;
    for (int i = 1; i + 1 < count; ++i) {
        QVERIFY(line[i].lon >= -180 && line[i].lon < 180);
        int km = 0, az = 0;
        geodesy::DistAzimuth(km, az, lat, lon, line[i].lat, line[i].lon);
        QVERIFY2(std::abs(km - halfRoundKm * i / (count - 1)) <= 1, qPrintable(QString::number(i)));
        QVERIFY2(std::abs(std::remainder(az - azimuth, 360.0)) <= 1, qPrintable(QString::number(az)));
    }
}

QTEST_APPLESS_MAIN(TestBearing)
#include "tst_bearing.moc"
