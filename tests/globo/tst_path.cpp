#include "path.h"

#include "distazimuth.h"
#include "locator.h"
#include "measure.h"
#include "station.h"

#include <QtTest>
#include <cmath>
#include <random>

using globo::LatLon;

class TestPath : public QObject {
    Q_OBJECT
private slots:
    void figuresForAListedPair();
    void figuresAreGridcalcs();
    void pathEndsAtBothStations_data();
    void pathEndsAtBothStations();
};

void TestPath::figuresForAListedPair()
{
    LatLon qth, dx;
    QVERIFY(geodesy::LocatorToLatLong("GG66qs", qth.lat, qth.lon));
    QVERIFY(geodesy::LocatorToLatLong("IM58kr", dx.lat, dx.lon));
    const globo::PathFigures f = globo::PathBetween(qth, dx);
    QCOMPARE(f.shortKm, 7919);
    QCOMPARE(f.shortAzimuth, 30);
    QCOMPARE(f.reverseAzimuth, 216);
    QCOMPARE(f.longKm, 32113);
    QCOMPARE(f.longAzimuth, 210);
}

// Every figure of the side panel is the one `gridcalc distance --all` prints for the
// same two locators; the long path too, which comes from the exact short path
// (ED60fc DO87ab: 26946 km, where the rounded short path would give 26947).
void TestPath::figuresAreGridcalcs()
{
    auto figures = [](const std::string& a, const std::string& b) {
        const globo::PathFigures f = globo::PathBetween(globo::ReadStation(a)->centre, globo::ReadStation(b)->centre);
        return QString("%1 %2 %3 %4 %5").arg(f.shortKm).arg(f.shortAzimuth).arg(f.reverseAzimuth).arg(f.longKm).arg(f.longAzimuth);
    };
    auto gridcalcs = [](const std::string& a, const std::string& b) {
        const gridcalc::MeasureOptions km;
        std::string out;
        gridcalc::AppendAllFigures(out, gridcalc::Measure(gridcalc::ParsePosition(a), gridcalc::ParsePosition(b), km), km);
        return QString::fromStdString(out);
    };
    QCOMPARE(figures("ED60fc", "DO87ab"), QString("13085 350 171 26946 170"));
    QCOMPARE(gridcalcs("ED60fc", "DO87ab"), figures("ED60fc", "DO87ab"));
    std::mt19937 random(19);
    auto locator = [&](int chars) {
        std::string t;
        for (int i = 0; i < chars; ++i) {
            const int radix = i < 2 ? 18 : (i / 2) % 2 ? 10 : 24;
            t += static_cast<char>(((i / 2) % 2 ? '0' : i < 2 ? 'A' : 'a') + random() % radix);
        }
        return t;
    };
    for (int i = 0; i < 40000; ++i) {
        const std::string a = locator(6), b = locator(i % 10 == 0 ? 2 + 2 * int(random() % 5) : 6);
        const QString ours = figures(a, b), theirs = gridcalcs(a, b);
        if (ours != theirs)
            QFAIL(qPrintable(QString("%1 %2: %3, gridcalc %4").arg(a.c_str(), b.c_str(), ours, theirs)));
    }
}

void TestPath::pathEndsAtBothStations_data()
{
    QTest::addColumn<double>("lat1");
    QTest::addColumn<double>("lon1");
    QTest::addColumn<double>("lat2");
    QTest::addColumn<double>("lon2");
    QTest::newRow("Sao Paulo to Lisbon") << -23.2 << -46.6 << 38.7 << -9.1;
    QTest::newRow("across the date line") << 60.0 << 170.0 << 55.0 << -160.0;
    QTest::newRow("same point") << 10.0 << 20.0 << 10.0 << 20.0;
    QTest::newRow("along the equator") << 0.0 << -10.0 << 0.0 << 50.0;
}

void TestPath::pathEndsAtBothStations()
{
    QFETCH(double, lat1);
    QFETCH(double, lon1);
    QFETCH(double, lat2);
    QFETCH(double, lon2);
    const auto path = globo::GreatCirclePath({lat1, lon1}, {lat2, lon2}, 101);
    QCOMPARE(path.size(), std::size_t(101));
    auto near = [](LatLon p, double lat, double lon) {
        double dl = std::fabs(double(p.lon) - lon);
        dl = std::min(dl, 360 - dl);
        return std::fabs(double(p.lat) - lat) < 1e-9 && dl < 1e-9;
    };
    QVERIFY(near(path.front(), lat1, lon1));
    QVERIFY(near(path.back(), lat2, lon2));
    // Evenly spaced along the arc: neighbouring steps are equally long.
    int km0 = -1;
    for (std::size_t i = 1; i < path.size(); ++i) {
        int km, az;
        geodesy::DistAzimuth(km, az, path[i - 1].lat, path[i - 1].lon, path[i].lat, path[i].lon);
        if (km0 < 0)
            km0 = km;
        QVERIFY(std::abs(km - km0) <= 1);
        QVERIFY(path[i].lon >= -180 && path[i].lon < 180);
    }
}

QTEST_APPLESS_MAIN(TestPath)
#include "tst_path.moc"
