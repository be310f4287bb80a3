// Pixel from point and point from pixel, on the sphere and the flat map.
#include "coastfile.h"
#include "landpass.h"
#include "projection.h"

#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

using namespace sphaerix;

namespace {
struct Drawn {
    std::vector<ScreenPoint> points;
    bool white;
    bool operator==(const Drawn&) const = default;
};

class RecordingSink : public PolygonSink {
public:
    void Polygon(const ScreenPoint* points, int count, bool white) override
    {
        drawn.push_back({std::vector<ScreenPoint>(points, points + count), white});
    }
    std::vector<Drawn> drawn;
};

std::string shippedFile()
{
    return QFile::encodeName(qEnvironmentVariable("GRIDLOC_SOURCE_DIR") + "/data/SPHAERIX.DAT").toStdString();
}

QString describe(const ModelPoint& p) { return QStringLiteral("(%1, %2, %3)").arg(p.x).arg(p.y).arg(p.z); }

View sphereView(int width, int height, int zoom, int ax, int ay, int az)
{
    View v = View::Sized(width, height);
    v.radius = zoom;
    v.angleX = ax;
    v.angleY = ay;
    v.angleZ = az;
    return v;
}
} // namespace

class TestProjection : public QObject {
    Q_OBJECT
private slots:
    void sphereRoundTrip_data();
    void sphereRoundTrip();
    void flatRoundTrip_data();
    void flatRoundTrip();
    void offTheDisc();
    void placePosition();
    void initTestCase();
    void fastEqualsReference_data();
    void fastEqualsReference();
    void nearRoundingBoundary_data();
    void nearRoundingBoundary();
    void zeroCoordinates();
    void flatNearRoundingBoundary();
    void flatLongitudesFollowTheFile();
    void arcTangentOfModelCoordinates();
    void readoutEqualsReference_data();
    void readoutEqualsReference();

private:
    std::vector<ModelPoint> shipped_;  // every point of the shipped 1:50m file
};

void TestProjection::initTestCase()
{
    CoastFile file(shippedFile());
    for (std::int32_t n = 0; n < file.DataRecordCount(); ++n) {
        const CoastRecord& r = file.ReadDataRecord(n);
        if (r.Kind == FirstPoint || r.Kind == NextPoint)
            shipped_.push_back({r.X, r.Y, r.Z});
    }
    QVERIFY(shipped_.size() > 70000);
}

// Views over the whole range: every angle from -180 to 180 in the writers, zooms 20 to
// 16000, the flat map at several sizes.
void TestProjection::fastEqualsReference_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("ax");
    QTest::addColumn<int>("ay");
    QTest::addColumn<int>("az");
    QTest::addColumn<int>("stride");  // each point alone: all of them, or every 8th
    const int angles[][3] = {{0, 0, 0}, {-52, 3, 0}, {90, 0, 0}, {-90, 0, 0}, {0, 90, 0}, {0, -90, 0},
                             {0, 0, 90}, {0, 0, -90}, {180, 0, 0}, {0, 180, 0}, {0, 0, 180}, {-180, -180, -180},
                             {90, 90, 90}, {-90, 180, -90}, {17, -123, 41}, {-33, 77, -11}, {1, 1, 1},
                             {-1, 179, -179}, {45, -45, 135}, {-67, 151, 7}, {89, -91, 0}, {23, 0, -61}};
    const int zooms[] = {250, 480, 20, 4000, 16000};
    int i = 0;
    for (const auto& a : angles)
        for (int k = 0; k < 2; ++k) {
            const int zoom = zooms[(i + k * 3) % 5];
            QTest::addRow("sphere %d %d %d zoom %d", a[0], a[1], a[2], zoom)
                << false << 1000 << 1000 << zoom << a[0] << a[1] << a[2] << (i % 4 == 0 ? 1 : 8);
            ++i;
        }
    const int sizes[][2] = {{1000, 500}, {1001, 501}, {360, 180}, {4000, 2000}, {101, 77}, {2, 2}, {12, 6}, {777, 1333}};
    for (const auto& s : sizes)
        QTest::addRow("flat %dx%d", s[0], s[1]) << true << s[0] << s[1] << 250 << 0 << 0 << 0 << 1;
}

// The shipped file, fast against reference: the same pixel and the same visibility
// for its points, and the same polygons handed to the sink by the pass over all of it.
void TestProjection::fastEqualsReference()
{
    QFETCH(bool, flat);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, zoom);
    QFETCH(int, ax);
    QFETCH(int, ay);
    QFETCH(int, az);
    QFETCH(int, stride);
    View view = View::Sized(width, height);
    view.flat = flat;
    view.radius = zoom;
    view.angleX = ax;
    view.angleY = ay;
    view.angleZ = az;
    if (!flat) {
        // Each point alone (in most views every 8th: the reference costs a lot under the
        // sanitizers); the passes below then cover every point of the file.
        const SphereProjection sphere(view);
        for (std::size_t i = 0; i < shipped_.size(); i += stride) {
            const ModelPoint& p = shipped_[i];
            const TurnedPoint t = sphere.Turn(p);
            if (sphere.Facing(t) != reference::SphereFacing(view, p) || !(sphere.Pixel(t) == reference::SpherePixel(view, p)))
                QFAIL(qPrintable("point " + describe(p)));
        }
    }
    RecordingSink fast, slow;
    DrawLandPass(shippedFile(), view, fast, true);
    DrawLandPass(shippedFile(), view, slow, false);
    QVERIFY(fast.drawn.size() > (flat ? 1600u : 100u));
    QCOMPARE(fast.drawn.size(), slow.drawn.size());
    for (std::size_t i = 0; i < fast.drawn.size(); ++i)
        if (!(fast.drawn[i] == slow.drawn[i]))
            QFAIL(qPrintable(QStringLiteral("polygon %1 differs").arg(i)));
}

void TestProjection::nearRoundingBoundary_data()
{
    QTest::addColumn<int>("ax");
    QTest::addColumn<int>("ay");
    QTest::addColumn<int>("az");
    QTest::newRow("no turn") << 0 << 0 << 0;
    QTest::newRow("quarter turns") << 90 << -90 << 90;
    QTest::newRow("half turns") << 180 << 180 << -180;
}

// At Zoom 250 a model coordinate of 76k + 38 is k + 0.5 pixels exactly: each view
// coordinate of these points lies on a rounding boundary (to within 1e-9 after
// quarter and half turns), and a depth of -0.5 on the visibility boundary.
void TestProjection::nearRoundingBoundary()
{
    QFETCH(int, ax);
    QFETCH(int, ay);
    QFETCH(int, az);
    View view = View::Sized(501, 501);
    view.radius = 250;
    view.angleX = ax;
    view.angleY = ay;
    view.angleZ = az;
    const SphereProjection sphere(view);
    int onBoundary = 0;
    for (int x : {38, -38, 114, -190, 1558})
        for (int y : {38, -114, 4750})
            for (int z : {38, -38, 19000, -19000}) {
                const ModelPoint p{x, y, z};
                const TurnedPoint t = sphere.Turn(p);
                for (double v : {t.x, t.y, t.z})
                    onBoundary += std::fabs(v - std::floor(v) - 0.5) < 1e-9;
                QCOMPARE(sphere.Facing(t), reference::SphereFacing(view, p));
                QCOMPARE(sphere.Pixel(t), reference::SpherePixel(view, p));
            }
    QCOMPARE(onBoundary, 5 * 3 * 4 * 3 - 5 * 3 * 2);  // all but the depths of +-19000
}

// A coordinate that is exactly 0 as a plane step begins meets that step's guard.
void TestProjection::zeroCoordinates()
{
    const int views[][3] = {{-52, 3, 0}, {90, 90, 90}, {17, -123, 41}, {0, 45, 0}, {45, 0, 0}, {0, 0, 45}, {-180, 1, -1}};
    const ModelPoint points[] = {{0, 0, 19000}, {19000, 0, 0}, {0, 19000, 0}, {0, -19000, 0}, {0, 0, -19000},
                                 {0, 0, 0}, {13435, 0, 13435}, {0, 13435, -13435}, {-13435, 13435, 0}, {1, 0, 0}};
    for (const auto& a : views)
        for (int zoom : {20, 250, 16000}) {
            View view = View::Sized(400, 300);
            view.radius = zoom;
            view.angleX = a[0];
            view.angleY = a[1];
            view.angleZ = a[2];
            for (const ModelPoint& p : points) {
                QCOMPARE(SphereFacing(view, p), reference::SphereFacing(view, p));
                QCOMPARE(SpherePixel(view, p), reference::SpherePixel(view, p));
            }
        }
    // The flat map's guards: latitude ratio 0, longitude z 0, the poles.
    View flatView = View::Sized(400, 300);
    flatView.flat = true;
    const FlatProjection flat(flatView);
    for (const ModelPoint& p : points) {
        double lon;
        ScreenPoint pixel;
        QCOMPARE(flat.Locate(p, lon, pixel), p.y != 0 && p.z != 0 && std::abs(p.y) < ModelRadius);
    }
}

// Longitudes of exactly +-45 degrees on a map whose quarter width is odd lie on a
// column boundary; the reference gives their column.
void TestProjection::flatNearRoundingBoundary()
{
    View view = View::Sized(12, 6);
    view.flat = true;
    for (const ModelPoint& p : {ModelPoint{1000, 500, 1000}, ModelPoint{-1000, 500, 1000}, ModelPoint{3000, -7, -3000}}) {
        long double lon, lat;
        XYZToLatLong(p.x, p.y, p.z, ModelRadius, lon, lat);
        const long double column = lon / 90 * 3;
        QVERIFY(std::fabs(column - std::floor(column) - 0.5) < 1e-9);
        double fastLon;
        ScreenPoint pixel;
        QVERIFY(!FlatProjection(view).Locate(p, fastLon, pixel));
    }
    // The pass as a whole, on a polygon of such points.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("HALF.DAT")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const std::int16_t records[][4] = {{88, 1, 0, 0}, {1, 1000, 500, 1000}, {2, -1000, 500, 1000}, {2, 3000, -7, -3000},
                                       {2, 0, 100, -3000}, {3, 0, 0, 0}};
    for (const auto& r : records)
        for (std::int16_t v : r) {
            const char bytes[2] = {char(v & 0xff), char((v >> 8) & 0xff)};
            file.write(bytes, 2);
        }
    file.close();
    RecordingSink fast, slow;
    DrawLandPass(QFile::encodeName(file.fileName()).toStdString(), view, fast, true);
    DrawLandPass(QFile::encodeName(file.fileName()).toStdString(), view, slow, false);
    QCOMPARE(fast.drawn.size(), 1u);
    QVERIFY(fast.drawn == slow.drawn);
}

// A flat pass takes back the longitudes of the pass before by record number; another
// file, or the same file changed, in those records must not get them.
void TestProjection::flatLongitudesFollowTheFile()
{
    QTemporaryDir dir;
    const QString mirrored = dir.filePath(QStringLiteral("MIRRORED.DAT"));
    {
        QFile in(QString::fromStdString(shippedFile())), out(mirrored);
        QVERIFY(in.open(QIODevice::ReadOnly) && out.open(QIODevice::WriteOnly));
        QByteArray bytes = in.readAll();
        for (qsizetype at = 0; at + 8 <= bytes.size(); at += 8) {
            const auto kind = std::int16_t(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
            if (kind != FirstPoint && kind != NextPoint)
                continue;
            const auto x = std::int16_t(quint8(bytes[at + 2]) | quint8(bytes[at + 3]) << 8);
            const auto mirroredX = std::uint16_t(-x);  // east for west: every longitude changes sign
            bytes[at + 2] = char(mirroredX & 0xff);
            bytes[at + 3] = char(mirroredX >> 8);
        }
        QCOMPARE(out.write(bytes), bytes.size());
    }
    View view = View::Sized(1000, 500);
    view.flat = true;
    for (const std::string& file : {shippedFile(), QFile::encodeName(mirrored).toStdString(), shippedFile()}) {
        RecordingSink fast, slow;
        DrawLandPass(file, view, fast, true);
        DrawLandPass(file, view, slow, false);
        QVERIFY(fast.drawn.size() > 1600u);
        QVERIFY(fast.drawn == slow.drawn);
    }
}

// The table arc tangent on the flat map's inputs, whole-number model coordinates,
// against the extended-precision one: every sign and octant, quotients on and beside
// the table's steps and the midpoints between them (where the series reaches
// furthest), and a spread of coordinate pairs of model size and beyond.
void TestProjection::arcTangentOfModelCoordinates()
{
    std::vector<std::pair<int, int>> pairs;
    for (int k = 0; k <= 512; ++k)  // k / 512: steps and midpoints, and one unit beside them
        for (int scale : {1, 37, 64})
            for (int nudge : {-1, 0, 1})
                if (k * scale + nudge >= 0)
                    pairs.push_back({k * scale + nudge, 512 * scale});
    for (int n = 0; n <= 32767; n += 97)
        for (int d = 1; d <= 32767; d += 1013)
            pairs.push_back({n, d});
    pairs.push_back({32767, 1});
    pairs.push_back({1, 32767});
    pairs.push_back({ModelRadius, ModelRadius});
    long double worst = 0;
    for (const auto& [n0, d0] : pairs)
        for (const auto& [x, z] : {std::pair{n0, d0}, {d0, n0}, {-n0, d0}, {n0, -d0}, {-d0, -n0}}) {
            if (x == 0 && z == 0)
                continue;
            const long double exact = std::atan2(static_cast<long double>(x), static_cast<long double>(z));
            const long double error = std::fabs(geodesy::FastAtan2(x, z) - exact);
            worst = std::max(worst, error);
            if (error > 1e-15L)
                QFAIL(qPrintable(QStringLiteral("atan2(%1, %2) off by %3").arg(x).arg(z).arg(double(error))));
        }
    QVERIFY(worst > 0);  // the comparison is not vacuous
}

void TestProjection::readoutEqualsReference_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("ax");
    QTest::addColumn<int>("ay");
    QTest::addColumn<int>("az");
    QTest::newRow("default view") << 250 << -52 << 3 << 0;
    QTest::newRow("no turn") << 120 << 0 << 0 << 0;
    QTest::newRow("quarter turns") << 120 << 90 << -90 << 90;
    QTest::newRow("half turns") << 100 << 180 << -180 << 180;
    QTest::newRow("odd angles") << 150 << 17 << -123 << 41;
    QTest::newRow("small disc") << 20 << -1 << 179 << -179;
}

// The readout's inverse, fast against reference, for every pixel of the disc.
void TestProjection::readoutEqualsReference()
{
    QFETCH(int, zoom);
    QFETCH(int, ax);
    QFETCH(int, ay);
    QFETCH(int, az);
    View view = View::Sized(2 * zoom + 3, 2 * zoom + 3);
    view.radius = zoom;
    view.angleX = ax;
    view.angleY = ay;
    view.angleZ = az;
    for (int py = 0; py < view.height; ++py)
        for (int px = 0; px < view.width; ++px) {
            ModelPoint fast, slow;
            const bool on = SpherePoint(view, {px, py}, fast);
            QCOMPARE(reference::SpherePoint(view, {px, py}, slow), on);
            if (on && !(fast == slow))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2: ").arg(px).arg(py) + describe(fast) + " against " + describe(slow)));
        }
}

void TestProjection::sphereRoundTrip_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("ax");
    QTest::addColumn<int>("ay");
    QTest::addColumn<int>("az");
    QTest::newRow("default view") << 501 << 501 << 250 << -52 << 3 << 0;
    QTest::newRow("straight on") << 300 << 300 << 140 << 0 << 0 << 0;
    QTest::newRow("poles and date line") << 400 << 300 << 140 << 90 << 180 << -90;
    QTest::newRow("odd angles") << 333 << 222 << 100 << -17 << 123 << 41;
    QTest::newRow("south pole up") << 200 << 200 << 95 << 90 << -37 << 180;
    QTest::newRow("large disc") << 300 << 300 << 480 << -52 << 3 << 7;
}

// Pixel -> model point -> pixel. The readout turns the point back in whole pixels
// and scales it to the model afterwards, so the point may stand up to one pixel off
// its pixel; most (over 80 % in these views) land on it exactly.
void TestProjection::sphereRoundTrip()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, zoom);
    QFETCH(int, ax);
    QFETCH(int, ay);
    QFETCH(int, az);
    const View view = sphereView(width, height, zoom, ax, ay, az);
    int inside = 0, exact = 0;
    for (int py = 0; py < height; py += 3) {
        for (int px = 0; px < width; px += 3) {
            ModelPoint p;
            if (!SpherePoint(view, {px, py}, p))
                continue;
            ++inside;
            QVERIFY(SphereFacing(view, p));
            const ScreenPoint back = SpherePixel(view, p);
            if (std::abs(back.x - px) > 1 || std::abs(back.y - py) > 1)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 came back at %3,%4").arg(px).arg(py).arg(back.x).arg(back.y)));
            exact += back == ScreenPoint{px, py};
        }
    }
    QVERIFY(inside > 1000);
    QVERIFY2(exact > inside * 3 / 4, qPrintable(QStringLiteral("%1 of %2 exact").arg(exact).arg(inside)));
}

void TestProjection::flatRoundTrip_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("360 x 180") << 360 << 180;
    QTest::newRow("1000 x 500") << 1000 << 500;
    QTest::newRow("400 x 400") << 400 << 400;
    QTest::newRow("84 x 42") << 84 << 42;
}

// On a map whose width is a multiple of 4 and height even, every pixel comes back to itself.
void TestProjection::flatRoundTrip()
{
    QFETCH(int, width);
    QFETCH(int, height);
    View view = View::Sized(width, height);
    view.flat = true;
    for (int py = 0; py < height; ++py) {
        for (int px = 0; px < width; px += 7) {
            long double lon, lat;
            FlatPosition(view, {px, py}, lon, lat);
            QVERIFY(lon >= -180 && lon < 180 && lat <= 90 && lat > -90);
            const ScreenPoint back = FlatPixel(view, lon, lat);
            QCOMPARE(back.x, px);
            QCOMPARE(back.y, py);
        }
    }
}

void TestProjection::offTheDisc()
{
    const View view = sphereView(501, 501, 250, -52, 3, 0);
    ModelPoint p;
    QVERIFY(!SpherePoint(view, {500, 250}, p));
    QVERIFY(SpherePoint(view, {499, 250}, p));
    QVERIFY(SpherePoint(view, {250, 250}, p));
    QCOMPARE(p, (ModelPoint{608, 14972, 11704}));
}

void TestProjection::placePosition()
{
    // 52 N 3 E is the centre of the default view, 52 S 177 W is straight behind it.
    const View view = sphereView(501, 501, 250, -52, 3, 0);
    const Placed centre = PlacePosition(view, 3, 52);
    QVERIFY(centre.visible);
    QCOMPARE(centre.pixel, (ScreenPoint{250, 250}));
    QVERIFY(!PlacePosition(view, -177, -52).visible);
    View flat = View::Sized(400, 200);
    flat.flat = true;
    const Placed onMap = PlacePosition(flat, 90, 45);
    QVERIFY(onMap.visible);
    QCOMPARE(onMap.pixel, (ScreenPoint{300, 50}));
}

QTEST_APPLESS_MAIN(TestProjection)
#include "tst_projection.moc"
