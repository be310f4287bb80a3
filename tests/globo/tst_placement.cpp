// globo's overlay projection against the control's own: the same pixels, within a pixel,
// both ways, on the sphere and the flat map.
#include "gridlines.h"
#include "nightoverlay.h"
#include "palette.h"
#include "placement.h"

#include <QtTest>
#include <cmath>
#include <random>

class TestPlacement : public QObject {
    Q_OBJECT
private slots:
    void sameAsTheControl_data();
    void sameAsTheControl();
    void nightShadeOfTheView_data();
    void nightShadeOfTheView();
    void nightSpansAreTheShade();
    void keptTrigGivesTheSameLines();
};

namespace {
// The columns of a view: flat, zoom, the three angles and the picture size.
void addViewColumns()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("angleX");
    QTest::addColumn<int>("angleY");
    QTest::addColumn<int>("angleZ");
    QTest::addColumn<QSize>("size");
}

// The view of the present data row.
sphaerix::View viewOfRow()
{
    QFETCH(bool, flat);
    QFETCH(int, zoom);
    QFETCH(int, angleX);
    QFETCH(int, angleY);
    QFETCH(int, angleZ);
    QFETCH(QSize, size);
    sphaerix::View view = sphaerix::View::Sized(size.width(), size.height());
    view.flat = flat;
    view.radius = zoom;
    view.angleX = angleX, view.angleY = angleY, view.angleZ = angleZ;
    return view;
}
} // namespace

void TestPlacement::sameAsTheControl_data()
{
    addViewColumns();
    QTest::newRow("default view") << false << 250 << -52 << 3 << 0 << QSize(501, 501);
    QTest::newRow("over GG66, zoomed") << false << 900 << 23 << -47 << 0 << QSize(700, 500);
    QTest::newRow("tilted") << false << 300 << 40 << 170 << 30 << QSize(640, 480);
    QTest::newRow("flat") << true << 250 << -52 << 3 << 0 << QSize(720, 360);
    QTest::newRow("flat, odd size") << true << 250 << -52 << 3 << 0 << QSize(1001, 503);
}

void TestPlacement::sameAsTheControl()
{
    const sphaerix::View view = viewOfRow();
    const bool flat = view.flat;
    const int zoom = view.radius;
    const QSize size(view.width, view.height);
    const GlobeProjector fine(view);
    int compared = 0;
    for (int lat = -89; lat <= 89; lat += 4)
        for (int lon = -180; lon < 180; lon += 7) {
            const sphaerix::Placed placed = sphaerix::PlacePosition(view, lon, lat);
            QPointF p;
            const bool visible = fine.toPixel({static_cast<long double>(lat), static_cast<long double>(lon)}, p);
            const QPointF c(view.halfWidth, view.halfHeight);
            const bool nearRim = !flat && std::fabs(std::hypot(p.x() - c.x(), p.y() - c.y()) - zoom) < 1.5;
            if (!nearRim)
                QCOMPARE(visible, placed.visible);
            if (visible && placed.visible) {
                QVERIFY2(std::hypot(p.x() - placed.pixel.x, p.y() - placed.pixel.y) <= 1.0,
                         qPrintable(QString("%1 %2: %3,%4 vs %5,%6").arg(lat).arg(lon).arg(p.x()).arg(p.y())
                                        .arg(placed.pixel.x).arg(placed.pixel.y)));
                ++compared;
            }
        }
    QVERIFY(compared > 300);
    if (flat)
        return;
    // Back from the pixel: on the disc exactly where the control finds a point under the pointer,
    // and there the position goes forward to the same pixel again. (The control's own point is
    // only as fine as its readout, which takes the latitude from the height alone.)
    for (int y = 0; y < size.height(); y += 9)
        for (int x = 0; x < size.width(); x += 9) {
            if (std::fabs(std::hypot(x - view.halfWidth, y - view.halfHeight) - zoom) < 1.5)
                continue;
            sphaerix::ModelPoint m;
            const std::optional<globo::LatLon> back = fine.fromPixel(QPointF(x, y));
            QCOMPARE(back.has_value(), sphaerix::SpherePoint(view, {x, y}, m));
            QPointF again;
            if (back)
                QVERIFY(fine.toPixel(*back, again) && std::hypot(again.x() - x, again.y() - y) < 1e-6);
        }
}

void TestPlacement::nightShadeOfTheView_data()
{
    addViewColumns();
    QTest::addColumn<double>("sunLat");
    QTest::addColumn<double>("sunLon");
    QTest::newRow("default view, June evening") << false << 250 << -52 << 3 << 0 << QSize(640, 520) << 23.44 << -127.5;
    QTest::newRow("tilted, December noon") << false << 300 << 40 << 170 << 30 << QSize(640, 480) << -23.44 << 0.0;
    QTest::newRow("zoomed past the window") << false << 2000 << 23 << -47 << -90 << QSize(500, 400) << 3.2 << 61.0;
    QTest::newRow("pole on, equinox") << false << 180 << 90 << 0 << 0 << QSize(401, 399) << 0.0 << 90.0;
    QTest::newRow("flat, June evening") << true << 250 << 0 << 0 << 0 << QSize(1000, 500) << 23.44 << -127.5;
    QTest::newRow("flat, odd size") << true << 250 << 0 << 0 << 0 << QSize(1001, 503) << -11.0 << 179.9;
}

// The quicker shade of the globe's own view is the per-pixel one of any map.
void TestPlacement::nightShadeOfTheView()
{
    QFETCH(double, sunLat);
    QFETCH(double, sunLon);
    const sphaerix::View view = viewOfRow();
    const QSize size(view.width, view.height);
    const GlobeProjector projector(view);
    const globo::LatLon sun{sunLat, sunLon};
    const QImage quick = nightShade(projector, sun);
    const QImage perPixel =
        nightShade(size, [&](double x, double y) { return projector.unitFromPixel(QPointF(x, y)); }, sun);
    QCOMPARE(quick.size(), size);
    int shaded = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            if (quick.pixel(x, y) != perPixel.pixel(x, y))
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 differs").arg(x).arg(y)));
            shaded += qAlpha(quick.pixel(x, y)) != 0;
        }
    QVERIFY(shaded > size.width() * size.height() / 20);  // night and grey line are there
}

// The runs along the rows cover exactly the shaded pixels of the image, over random views
// and suns, the sun over a pole and over the view's centre among them.
void TestPlacement::nightSpansAreTheShade()
{
    std::mt19937 random(20);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(random); };
    auto integer = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(random); };
    std::vector<ShadeSpan> spans;
    for (int round = 0; round < 300; ++round) {
        sphaerix::View view = sphaerix::View::Sized(integer(2, 260), integer(2, 200));
        view.flat = round % 3 == 0;
        view.radius = integer(1, 4) == 1 ? integer(1, 3000) : integer(20, 200);
        view.angleX = integer(-180, 180), view.angleY = integer(-180, 180), view.angleZ = integer(-180, 180);
        globo::LatLon sun{uniform(-90, 90), uniform(-180, 180)};
        if (round % 7 == 1)
            sun = {round % 2 ? 90.0L : -90.0L, 0};
        if (round % 7 == 2)
            view.angleX = view.angleY = view.angleZ = 0, sun = {0, 0};
        const GlobeProjector projector(view);
        const QImage image = nightShade(projector, sun);
        nightSpans(projector, sun, spans);
        QImage fromSpans(image.size(), image.format());
        fromSpans.fill(Qt::transparent);
        for (const ShadeSpan& s : spans) {
            QVERIFY2(s.y >= 0 && s.y < image.height() && s.x0 >= 0 && s.x0 < s.x1 && s.x1 <= image.width(), qPrintable(QStringLiteral("round %1 span %2 %3-%4 of %5x%6").arg(round).arg(s.y).arg(s.x0).arg(s.x1).arg(image.width()).arg(image.height())));
            for (int x = s.x0; x < s.x1; ++x)
                fromSpans.setPixel(x, s.y, qPremultiply((s.shade == Shade::Night ? palette::night : palette::greyLine).rgba()));
        }
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixel(x, y) != fromSpans.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("round %1: pixel %2,%3 differs").arg(round).arg(x).arg(y)));
    }
}

// Lines projected from their points' kept sines and cosines are the lines projected
// from the points, to the last bit, on views turned every way.
void TestPlacement::keptTrigGivesTheSameLines()
{
    std::vector<globo::Polyline> lines = globo::GridLines(2, 1, 0.5);
    const std::vector<globo::Polyline> fields = globo::GridLines(20, 10, 0.25);
    lines.insert(lines.end(), fields.begin(), fields.end());
    std::vector<std::vector<LatLonTrig>> trig;
    for (const globo::Polyline& line : lines)
        trig.push_back(trigOf(line));
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> angle(-180, 180), zoom(100, 3000);
    for (int round = 0; round < 40; ++round) {
        sphaerix::View view = sphaerix::View::Sized(1000, 800);
        view.flat = round % 8 == 7;
        view.radius = zoom(random);
        view.angleX = angle(random), view.angleY = angle(random), view.angleZ = angle(random);
        const GlobeProjector projector(view);
        for (std::size_t i = 0; i < lines.size(); i += 7)
            for (double maxStep : {6.0, std::numeric_limits<double>::infinity()})
                QVERIFY(projector.polylines(lines[i], maxStep, &trig[i]) == projector.polylines(lines[i], maxStep));
    }
}

QTEST_APPLESS_MAIN(TestPlacement)
#include "tst_placement.moc"
