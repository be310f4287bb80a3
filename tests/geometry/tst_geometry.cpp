#include "geometry.h"

#include <QtTest>
#include <cmath>

using namespace sphaerix;

class TestGeometry : public QObject {
    Q_OBJECT
private slots:
    void latLongToXYZ_data();
    void latLongToXYZ();
    void rotateXYZ_data();
    void rotateXYZ();
    void unrotateXYZ_data();
    void unrotateXYZ();
    void unrotateUndoesRotate();
    void planeToSphere_data();
    void planeToSphere();
    void xyzToLatLong_data();
    void xyzToLatLong();
    void isFrontFacing_data();
    void isFrontFacing();
};

void TestGeometry::latLongToXYZ_data()
{
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("colatitude");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("z");
    QTest::newRow("52N 3E") << 3.0 << 38.0 << 612 << 14972 << 11682;
    QTest::newRow("north pole") << -180.0 << 0.0 << 0 << 19000 << 0;
    QTest::newRow("0N 0E") << 0.0 << 90.0 << 0 << 0 << 19000;
    QTest::newRow("0N 90E") << 90.0 << 90.0 << 19000 << 0 << 0;
    QTest::newRow("0N 180") << -180.0 << 90.0 << 0 << 0 << -19000;
    QTest::newRow("south pole") << 0.0 << 180.0 << 0 << -19000 << 0;
}

void TestGeometry::latLongToXYZ()
{
    QFETCH(double, longitude);
    QFETCH(double, colatitude);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, z);
    long double fx, fy, fz;
    LatLongToXYZ(longitude, colatitude, ModelRadius, fx, fy, fz);
    QVERIFY(fx == std::trunc(fx) && fy == std::trunc(fy) && fz == std::trunc(fz));
    QCOMPARE(int(fx), x);
    QCOMPARE(int(fy), y);
    QCOMPARE(int(fz), z);
}

void TestGeometry::rotateXYZ_data()
{
    QTest::addColumn<int>("ax");
    QTest::addColumn<int>("ay");
    QTest::addColumn<int>("az");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<int>("ex");
    QTest::addColumn<int>("ey");
    QTest::addColumn<int>("ez");
    QTest::newRow("default view centre") << -52 << 3 << 0 << 612.0 << 14972.0 << 11682.0 << 0 << 0 << 19000;
    QTest::newRow("no turn rounds only") << 0 << 0 << 0 << 2.5 << -3.5 << 0.4 << 2 << -4 << 0;
    QTest::newRow("exact zero stays near zero") << 0 << 0 << 0 << 0.0 << 0.0 << 0.0 << 0 << 0 << 0;
    // RotateZ turns clockwise: a point straight above the centre moves to the right.
    QTest::newRow("z turn clockwise") << 0 << 0 << 90 << 0.0 << 100.0 << 0.0 << 100 << 0 << 0;
    // RotateY 90 brings longitude 90 E to the centre.
    QTest::newRow("y turn") << 0 << 90 << 0 << 250.0 << 0.0 << 0.0 << 0 << 0 << 250;
    // RotateX -90 brings the north pole to the centre.
    QTest::newRow("x turn") << -90 << 0 << 0 << 0.0 << 250.0 << 0.0 << 0 << 0 << 250;
}

void TestGeometry::rotateXYZ()
{
    QFETCH(int, ax);
    QFETCH(int, ay);
    QFETCH(int, az);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(int, ex);
    QFETCH(int, ey);
    QFETCH(int, ez);
    int rx = -7, ry = -7, rz = -7;
    RotateXYZ(ax, ay, az, x, y, z, rx, ry, rz);
    QCOMPARE(rx, ex);
    QCOMPARE(ry, ey);
    QCOMPARE(rz, ez);
}

void TestGeometry::unrotateXYZ_data()
{
    QTest::addColumn<int>("ax");
    QTest::addColumn<int>("ay");
    QTest::addColumn<int>("az");
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("z");
    QTest::addColumn<int>("ex");
    QTest::addColumn<int>("ey");
    QTest::addColumn<int>("ez");
    QTest::newRow("default view centre") << -52 << 3 << 0 << 0 << 0 << 250 << 8 << 197 << 154;
    QTest::newRow("no turn") << 0 << 0 << 0 << 5 << -6 << 7 << 5 << -6 << 7;
    QTest::newRow("z turn back") << 0 << 0 << 90 << 100 << 0 << 0 << 0 << 100 << 0;
}

void TestGeometry::unrotateXYZ()
{
    QFETCH(int, ax);
    QFETCH(int, ay);
    QFETCH(int, az);
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, z);
    QFETCH(int, ex);
    QFETCH(int, ey);
    QFETCH(int, ez);
    UnrotateXYZ(x, y, z, ax, ay, az);
    QCOMPARE(x, ex);
    QCOMPARE(y, ey);
    QCOMPARE(z, ez);
}

void TestGeometry::unrotateUndoesRotate()
{
    // Points of the default view come back to within rounding.
    const int angles[][3] = {{-52, 3, 0}, {17, -120, 45}, {180, -180, 180}, {0, 90, -90}};
    for (const auto& a : angles) {
        for (int lon = -180; lon < 180; lon += 30) {
            for (int colat = 0; colat <= 180; colat += 30) {
                long double x, y, z;
                LatLongToXYZ(lon, colat, 250, x, y, z);
                int rx, ry, rz;
                RotateXYZ(a[0], a[1], a[2], x, y, z, rx, ry, rz);
                UnrotateXYZ(rx, ry, rz, a[0], a[1], a[2]);
                QVERIFY2(std::abs(rx - int(x)) <= 1 && std::abs(ry - int(y)) <= 1 && std::abs(rz - int(z)) <= 1,
                         qPrintable(QStringLiteral("lon %1 colat %2").arg(lon).arg(colat)));
            }
        }
    }
}

void TestGeometry::planeToSphere_data()
{
    QTest::addColumn<int>("x");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("ez");
    QTest::newRow("3 4 5") << 3 << 4 << 5 << 0;
    QTest::newRow("centre") << 0 << 0 << 250 << 250;
    QTest::newRow("near rim") << 249 << 0 << 250 << 22;
    QTest::newRow("no 32-bit overflow") << 40000 << 0 << 50000 << 30000;
}

void TestGeometry::planeToSphere()
{
    QFETCH(int, x);
    QFETCH(int, y);
    QFETCH(int, radius);
    QFETCH(int, ez);
    int z = -7;
    PlaneToSphere(x, y, radius, z);
    QCOMPARE(z, ez);
}

void TestGeometry::xyzToLatLong_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<double>("latitude");
    QTest::newRow("north pole") << 0.0 << 19000.0 << 0.0 << 0.0 << 90.0;
    QTest::newRow("south pole") << 0.0 << -19000.0 << 0.0 << 0.0 << -90.0;
    QTest::newRow("beyond north pole") << 0.0 << 19500.0 << 0.0 << 0.0 << 90.0;
    QTest::newRow("beyond south pole") << 0.0 << -19500.0 << 0.0 << 0.0 << -90.0;
    QTest::newRow("date line") << 0.0 << 0.0 << -19000.0 << -180.0 << 0.0000057;
    QTest::newRow("90 E") << 19000.0 << 0.0 << 0.0 << 89.99999997 << 0.0000057;
    QTest::newRow("90 W") << -19000.0 << 0.0 << 0.0 << -89.99999997 << 0.0000057;
    QTest::newRow("30 N") << 0.0 << 9500.0 << 16454.0 << 0.0 << 30.0;
    QTest::newRow("135 E") << 13435.0 << 0.0 << -13435.0 << 135.0 << 0.0000057;
    QTest::newRow("135 W") << -13435.0 << 0.0 << -13435.0 << -135.0 << 0.0000057;
}

void TestGeometry::xyzToLatLong()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(double, longitude);
    QFETCH(double, latitude);
    long double lon = 99, lat = 99;
    XYZToLatLong(x, y, z, ModelRadius, lon, lat);
    QVERIFY2(std::abs(double(lon) - longitude) < 1e-6, qPrintable(QString::number(double(lon), 'f', 10)));
    QVERIFY2(std::abs(double(lat) - latitude) < 1e-6, qPrintable(QString::number(double(lat), 'f', 10)));
}

void TestGeometry::isFrontFacing_data()
{
    QTest::addColumn<int>("ax");
    QTest::addColumn<int>("ay");
    QTest::addColumn<int>("az");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<bool>("front");
    QTest::newRow("facing") << 0 << 0 << 0 << 0.0 << 0.0 << 19000.0 << true;
    QTest::newRow("behind") << 0 << 0 << 0 << 0.0 << 0.0 << -19000.0 << false;
    QTest::newRow("rim") << 0 << 0 << 0 << 19000.0 << 0.0 << 0.0 << true;
    // Depth -0.5 rounds to 0 (visible), -1.5 to -2 (hidden): 38 units are 0.5 pixels at Zoom 250.
    QTest::newRow("depth -0.5") << 0 << 0 << 0 << 19000.0 << 0.0 << -38.0 << true;
    QTest::newRow("depth -1.5") << 0 << 0 << 0 << 19000.0 << 0.0 << -114.0 << false;
    QTest::newRow("default view, 52N 3E") << -52 << 3 << 0 << 612.0 << 14972.0 << 11682.0 << true;
    QTest::newRow("default view, antipode") << -52 << 3 << 0 << -612.0 << -14972.0 << -11682.0 << false;
}

void TestGeometry::isFrontFacing()
{
    QFETCH(int, ax);
    QFETCH(int, ay);
    QFETCH(int, az);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(bool, front);
    QCOMPARE(IsFrontFacing(x, y, z, 250, ModelRadius, ax, ay, az), front);
}

QTEST_APPLESS_MAIN(TestGeometry)
#include "tst_geometry.moc"
