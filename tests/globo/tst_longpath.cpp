// The long path: from the QTH away from the DX round to the DX, on the great circle of the short path.
#include "longpath.h"
#include "path.h"

#include <QtTest>
#include <cmath>

namespace {
struct Vec {
    long double x, y, z;
};
Vec unit(globo::LatLon p)
{
    const long double rad = std::acos(-1.0L) / 180;
    return {std::cos(p.lat * rad) * std::cos(p.lon * rad), std::cos(p.lat * rad) * std::sin(p.lon * rad),
            std::sin(p.lat * rad)};
}
long double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec cross(Vec a, Vec b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
long double angle(globo::LatLon a, globo::LatLon b) { return std::acos(std::clamp(dot(unit(a), unit(b)), -1.0L, 1.0L)); }
} // namespace

class TestLongPath : public QObject {
    Q_OBJECT
private slots:
    void followsTheRestOfTheCircle_data();
    void followsTheRestOfTheCircle();
    void noneWithoutOneCircle();
};

void TestLongPath::followsTheRestOfTheCircle_data()
{
    QTest::addColumn<double>("qthLat");
    QTest::addColumn<double>("qthLon");
    QTest::addColumn<double>("dxLat");
    QTest::addColumn<double>("dxLon");
    QTest::newRow("GG66qs to IM58kr") << -23.229 << -46.625 << 38.729 << -9.125;
    QTest::newRow("across the date line") << 35.0 << 139.0 << 21.0 << -157.0;
    QTest::newRow("near neighbours") << 51.5 << -0.1 << 51.6 << 0.2;
    QTest::newRow("nearly antipodal") << 10.0 << 20.0 << -9.0 << -161.0;
    QTest::newRow("near the pole to the equator") << 89.99 << 0.0 << 0.0 << 45.0;  // locators end short of the poles
}

void TestLongPath::followsTheRestOfTheCircle()
{
    QFETCH(double, qthLat);
    QFETCH(double, qthLon);
    QFETCH(double, dxLat);
    QFETCH(double, dxLon);
    const globo::LatLon qth{qthLat, qthLon}, dx{dxLat, dxLon};
    const std::vector<globo::LatLon> path = globo::LongPath(qth, dx, 721);
    QVERIFY(std::abs(int(path.size()) - 721) <= 3);
    QVERIFY(angle(path.front(), qth) < 1e-9);
    QVERIFY(angle(path.back(), dx) < 1e-9);
    const Vec normal = cross(unit(qth), unit(dx));
    const long double norm = std::sqrt(dot(normal, normal));
    long double total = 0, longest = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        QVERIFY(path[i].lon >= -180 && path[i].lon < 180);
        QVERIFY2(std::abs(dot(normal, unit(path[i])) / norm) < 1e-9, qPrintable(QString::number(i)));
        if (i > 0) {
            const long double step = angle(path[i - 1], path[i]);
            total += step;
            longest = std::max(longest, step);
        }
    }
    const long double pi = std::acos(-1.0L);
    QVERIFY(std::abs(total - (2 * pi - angle(qth, dx))) < 1e-6);  // the rest of the circle, not the short arc
    QVERIFY(longest < 2 * pi / 721 * 1.5);                         // evenly spaced
    // It leaves the QTH away from the DX: its first step is nearer the DX's antipode than the QTH is.
    const globo::LatLon far{-dx.lat, dx.lon + 180};
    QVERIFY(angle(path[5], far) < angle(qth, far));
}

void TestLongPath::noneWithoutOneCircle()
{
    QVERIFY(globo::LongPath({10, 20}, {10, 20}, 100).empty());
    QVERIFY(globo::LongPath({10, 20}, {-10, -160}, 100).empty());
}

QTEST_APPLESS_MAIN(TestLongPath)
#include "tst_longpath.moc"
