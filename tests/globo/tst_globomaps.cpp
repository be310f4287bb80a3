// Pictures of globo's maps at fixed UTC times: day and night, grid labels,
// the beam-heading map, and the screenshots of the command line.
#include "beammap.h"
#include "distazimuth.h"
#include "locator.h"
#include "globowindow.h"
#include "messages.h"
#include "options.h"
#include "palette.h"
#include "placement.h"
#include "shippedmap.h"
#include "tsphaerix.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

class TestGloboMaps : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void dayAndNight_data();
    void dayAndNight();
    void fieldLabelSitsInItsField();
    void squareLabelOnceSquaresAreWide();
    void beamMapPlacesTheDx_data();
    void beamMapPlacesTheDx();
    void beamMapReadoutAndBearingLine();
    void beamMapLandAroundTheAntipode();
    void sunTimesInThePanel();
    void screenshotCommand_data();
    void screenshotCommand();
    void takenPictureIsTheShownOne_data();
    void takenPictureIsTheShownOne();

private:
    QImage flatPicture(QSize size);
    static bool isLabel(QColor c) { return c.red() > c.green() + 40 && c.green() < 70 && c.blue() < 70; }

    GloboWindow* window = nullptr;
};

static globo::UtcSeconds at(const char* text) { return *globo::ParseUtc(text); }

void TestGloboMaps::init()
{
    messages::setHandler([](messages::Kind, const QString& text) { QFAIL(qPrintable(text)); });
    window = new GloboWindow;
    window->globe()->setLandShow(false);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->globe()->setActive(true);
}

void TestGloboMaps::cleanup()
{
    delete window;
    window = nullptr;
    messages::setHandler({});
}

QImage TestGloboMaps::flatPicture(QSize size)
{
    window->setMapAreaSize(size);
    QTest::keyClick(window->globe(), Qt::Key_F);
    return window->mapPicture();
}

void TestGloboMaps::dayAndNight_data()
{
    QTest::addColumn<QString>("utc");
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lon");
    QTest::addColumn<QString>("expected");  // day, grey (sun 0 to 6 degrees below), night
    const QString june = "2026-06-21T12:00Z", december = "2026-12-21T00:00Z";
    QTest::newRow("June: subsolar point") << june << 23.44 << 0.45 << "day";
    QTest::newRow("June: its antipode") << june << -23.44 << -179.55 << "night";
    QTest::newRow("June: midnight sun at 85 N") << june << 85.0 << 179.0 << "day";
    QTest::newRow("June: polar night at 85 S") << june << -85.0 << 1.0 << "night";
    QTest::newRow("June: 3 degrees past the terminator") << june << 0.0 << 93.5 << "grey";
    QTest::newRow("December: subsolar point") << december << -23.44 << 179.4 << "day";
    QTest::newRow("December: its antipode") << december << 23.44 << -0.6 << "night";
}

// On the flat map without land or grids, the sea shows the sun's light as it is at that time.
void TestGloboMaps::dayAndNight()
{
    QFETCH(QString, utc);
    QFETCH(double, lat);
    QFETCH(double, lon);
    QFETCH(QString, expected);
    window->setUtc(at(qPrintable(utc)));
    window->setGridShown(false);
    window->setGraticuleShown(false);
    const QImage image = flatPicture(QSize(720, 360));
    QCOMPARE(image.size(), QSize(720, 360));
    QPointF p;
    GlobeProjector(*window->globe()).toPixel({lat, lon}, p);
    const QColor c = image.pixelColor(p.toPoint());
    const QString seen = c == palette::sea ? "day" : c.blue() < 150 ? "night" : c.blue() < 200 ? "grey" : "other";
    QVERIFY2(seen == expected, qPrintable(c.name()));
    // N takes the night away.
    window->setNightShown(false);
    QCOMPARE(window->mapPicture().pixelColor(p.toPoint()), palette::sea);
}

void TestGloboMaps::fieldLabelSitsInItsField()
{
    window->setNightShown(false);
    window->setGraticuleShown(false);
    QImage image = flatPicture(QSize(1440, 720));
    // Field GG: 60 W to 40 W, 30 S to 20 S, 4 pixels a degree.
    const QRect field(720 - 60 * 4, 360 + 20 * 4, 20 * 4, 10 * 4);
    const QRect around = field.adjusted(-10, -10, 10, 10);  // the neighbours' labels lie farther out
    int inside = 0;
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            if (isLabel(image.pixelColor(x, y))) {
                QVERIFY2(field.adjusted(1, 1, -1, -1).contains(x, y), qPrintable(QString("%1,%2").arg(x).arg(y)));
                ++inside;
            }
    QVERIFY(inside > 20);
    // G hides the grid and its labels.
    QTest::keyClick(window->globe(), Qt::Key_G);
    QVERIFY(!window->gridShown());
    image = window->mapPicture();
    for (int y = field.top(); y <= field.bottom(); ++y)
        for (int x = field.left(); x <= field.right(); ++x)
            QVERIFY(!isLabel(image.pixelColor(x, y)));
}

// Zoomed in on GG66 the square's label sits in the square's outline; zoomed out it goes.
void TestGloboMaps::squareLabelOnceSquaresAreWide()
{
    window->setNightShown(false);
    window->setGraticuleShown(false);
    window->setMapAreaSize(QSize(600, 500));
    TSphaerix* globe = window->globe();
    QVERIFY(window->setQth("GG66ll"));
    window->centreOnQth();
    globe->setZoom(2000);
    QImage image = window->mapPicture();
    const GlobeProjector projector(*globe);
    QPolygonF square;
    for (globo::LatLon corner : {globo::LatLon{-24, -48}, {-24, -46}, {-23, -46}, {-23, -48}}) {
        QPointF p;
        QVERIFY(projector.toPixel(corner, p));
        square << p;
    }
    const QRect box = square.boundingRect().toAlignedRect();
    QVERIFY(box.width() > 50);
    int inside = 0;
    for (int y = box.top() - 20; y <= box.bottom() + 20; ++y)
        for (int x = box.left() - 20; x <= box.right() + 20; ++x)
            if (isLabel(image.pixelColor(x, y)) && square.containsPoint(QPointF(x, y), Qt::OddEvenFill))
                ++inside;
    QVERIFY(inside > 5);  // the darkest pixels of its glyphs
    // At 600 a square is about 21 pixels wide: its lines, but no label.
    globe->setZoom(600);
    image = window->mapPicture();
    QPointF centre;
    GlobeProjector(*globe).toPixel({-23.5, -47}, centre);
    for (int y = -4; y <= 4; ++y)
        for (int x = -8; x <= 8; ++x)
            QVERIFY(!isLabel(image.pixelColor(centre.toPoint() + QPoint(x, y))));
}

void TestGloboMaps::beamMapPlacesTheDx_data()
{
    QTest::addColumn<QString>("dx");
    QTest::newRow("Lisbon") << "IM58kr";
    QTest::newRow("Tokyo") << "PM95vq";
    QTest::newRow("Sydney") << "QF56od";
    QTest::newRow("Reykjavik") << "HP94ad";
    QTest::newRow("near the antipode") << "PL63ej";
}

// The DX lies at the distance and bearing the calculator gives (gridcalc distance), within a pixel
// and the half degree to which the bearing is rounded; the QTH's antipode is on the rim.
void TestGloboMaps::beamMapPlacesTheDx()
{
    QFETCH(QString, dx);
    QVERIFY(window->setQth("GG66qs"));
    QVERIFY(window->setDx(dx));
    window->setMapAreaSize(QSize(600, 600));
    window->setNightShown(false);
    QTest::keyClick(window->globe(), Qt::Key_A);
    QVERIFY(window->beamMapShown());
    const QImage image = window->mapPicture();
    const sphaerix::AzimuthalView v = window->beamMap()->view();
    long double qLat, qLon, dLat, dLon;
    geodesy::LocatorToLatLong("GG66qs", qLat, qLon);
    geodesy::LocatorToLatLong(dx.toStdString(), dLat, dLon);
    int km = 0, azimuth = 0;
    geodesy::DistAzimuth(km, azimuth, qLat, qLon, dLat, dLon);
    const double r = km * v.pixelsPerKm(), a = azimuth * M_PI / 180;
    const QPointF expected(v.centreX + r * std::sin(a), v.centreY - r * std::cos(a));
    double x, y;
    v.toPixel(dLat, dLon, x, y);
    const double tolerance = 1 + r * 0.5 * M_PI / 180;
    QVERIFY2(std::hypot(x - expected.x(), y - expected.y()) <= tolerance,
             qPrintable(QString("%1,%2 for %3,%4").arg(x).arg(y).arg(expected.x()).arg(expected.y())));
    QCOMPARE(image.pixelColor(QPointF(x, y).toPoint()), palette::dx);
    QCOMPARE(image.pixelColor(QPoint(int(v.centreX), int(v.centreY))), palette::qth);
    v.toPixel(-qLat, qLon + 180, x, y);
    QVERIFY(std::fabs(std::hypot(x - v.centreX, y - v.centreY) - v.rimPixels) < 0.5);
}

void TestGloboMaps::beamMapReadoutAndBearingLine()
{
    QVERIFY(window->setQth("GG66qs"));
    QVERIFY(window->setDx("IM58kr"));
    window->setNightShown(false);
    window->setMapAreaSize(QSize(600, 600));
    window->findChild<QPushButton*>("beamButton")->click();
    QVERIFY(window->beamMapShown());
    QCOMPARE(window->focusWidget(), window->beamMap());
    BeamMap* map = window->beamMap();
    const sphaerix::AzimuthalView v = map->view();
    double x, y;
    v.toPixel(38.7291663333, -9.1249996667, x, y);
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), map->mapToGlobal(QPointF(x, y)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(map, &move);
    const QString text = window->findChild<QLabel*>("readoutLabel")->text();
    QVERIFY2(text.startsWith("IM58k") && text.contains(" km do QTH, azimute 30°"), qPrintable(text));
    QVERIFY(text.contains("79"));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(map, &leave);
    QCOMPARE(window->findChild<QLabel*>("readoutLabel")->text(), QString("Mova o ponteiro sobre o mapa de azimutes"));
    // The extra bearing line (a rotator's azimuth) from the centre, due east.
    const QPoint east(int(v.centreX + v.rimPixels * 0.6), int(v.centreY));
    QVERIFY(window->mapPicture().pixelColor(east) != palette::rotator);
    map->setExtraBearing(90);
    QCOMPARE(window->mapPicture().pixelColor(east), palette::rotator);
    // A goes back to the globe with the focus.
    QTest::keyClick(map, Qt::Key_A);
    QVERIFY(!window->beamMapShown());
    QCOMPARE(window->focusWidget(), window->globe());
}

// Centred by the North Pole, Antarctica holds the antipode: it runs all round the rim, and the
// oceans between stay sea (a polygon filled across the antipode would flood them).
void TestGloboMaps::beamMapLandAroundTheAntipode()
{
    BeamMap map;
    map.resize(400, 400);
    map.setDataFile(QFile::decodeName(sphaerix::FindShippedMap().found.c_str()));
    map.setCentre(globo::LatLon{89.9, 0});
    const QImage image = map.grab().toImage();
    const sphaerix::AzimuthalView v = map.view();
    // Near the rim (about 86 S) nearly all round: the coastline file's Weddell Sea reaches further south.
    int land = 0;
    for (double bearing = 7.5; bearing < 360; bearing += 15) {  // between the spokes
        const double a = bearing * M_PI / 180, r = v.rimPixels - 4;
        const QColor c = image.pixelColor(QPointF(v.centreX + r * std::sin(a), v.centreY - r * std::cos(a)).toPoint());
        land += c == palette::ice || c == palette::land || c == palette::outline;
    }
    QVERIFY2(land >= 22, qPrintable(QString::number(land)));
    for (double lon : {-15.0, -25.0, -100.0, -140.0, 80.0}) {  // 5 S: between the rings and the spokes
        double x, y;
        v.toPixel(-5, lon, x, y);
        QCOMPARE(image.pixelColor(QPointF(x, y).toPoint()), palette::sea);
    }
}

void TestGloboMaps::sunTimesInThePanel()
{
    window->setUtc(at("2026-06-21T12:00Z"));
    QVERIFY(window->setQth("GG66qs"));
    QVERIFY(window->setDx("JP99ll"));  // 69.5 N: midnight sun
    QCOMPARE(window->findChild<QLabel*>("qthSunLabel")->text(),
             QString("Dia local 21/06/2026\nNascer 09:47 UTC\nPôr 20:30 UTC"));
    QCOMPARE(window->findChild<QLabel*>("dxSunLabel")->text(),
             QString("Dia local 21/06/2026\nsol sempre acima do horizonte"));
    QVERIFY(window->setDx("PM95vq"));  // Tokyo: the local day began on the 20th's UTC evening
    QCOMPARE(window->findChild<QLabel*>("dxSunLabel")->text(),
             QString("Dia local 21/06/2026\nNascer 19:25 UTC (20/06)\nPôr 10:00 UTC"));
    window->setUtc(at("2026-12-21T12:00Z"));
    QVERIFY(window->setDx("JP99ll"));
    QCOMPARE(window->findChild<QLabel*>("dxSunLabel")->text(),
             QString("Dia local 21/12/2026\nsol sempre abaixo do horizonte"));
}

void TestGloboMaps::screenshotCommand_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<QSize>("size");
    QTest::newRow("sphere") << "sphere" << QSize(700, 600);
    QTest::newRow("flat, letterboxed to 2:1") << "flat" << QSize(500, 300);
    QTest::newRow("azimuthal") << "azimuthal" << QSize(320, 320);
}

void TestGloboMaps::screenshotCommand()
{
    QFETCH(QString, view);
    QFETCH(QSize, size);
    QTemporaryDir dir;
    const QString file = dir.filePath("map.png");
    QProcess globo;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove("DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    globo.setProcessEnvironment(env);
    globo.start(GLOBO, {"--utc", "2026-06-21T12:00Z", "--view", view, "--size",
                        QString("%1x%2").arg(size.width()).arg(size.height()), "--screenshot", file, "GG66qs", "IM58kr"});
    QVERIFY(globo.waitForFinished(120000));
    QCOMPARE(globo.exitCode(), 0);
    const QImage image(file);
    QCOMPARE(image.size(), size);
    if (view == "flat") {
        // 480 x 240 in the middle, bands of the background above and below.
        QCOMPARE(image.pixelColor(250, 10), palette::background);
        QCOMPARE(image.pixelColor(250, 289), palette::background);
        QVERIFY(image.pixelColor(250, 40) != palette::background);
        QVERIFY(image.pixelColor(250, 260) != palette::background);
    } else {
        QCOMPARE(image.pixelColor(2, 2), palette::background);
        QVERIFY(image.pixelColor(size.width() / 2 + 3, size.height() / 2 + 3) != palette::background);
    }
}

void TestGloboMaps::takenPictureIsTheShownOne_data()
{
    QTest::addColumn<bool>("flat");
    QTest::newRow("sphere: the globe's own picture, drawn on") << false;
    QTest::newRow("flat map: the frame around it, grabbed") << true;
}

// The picture handed over for a screenshot is the one the window shows, and the globe
// shows the same again after giving its picture away.
void TestGloboMaps::takenPictureIsTheShownOne()
{
    QFETCH(bool, flat);
    window->globe()->setLandShow(true);
    window->setUtc(at("2026-06-21T20:30Z"));
    window->setQth("GG66qs");
    window->setDx("IM58kr");
    window->setMapAreaSize(QSize(500, 400));
    if (flat)
        QTest::keyClick(window->globe(), Qt::Key_F);
    const QImage shown = window->mapPicture();
    const QImage taken = window->takeMapPicture();
    QCOMPARE(taken.size(), shown.size());
    QCOMPARE(taken.convertToFormat(QImage::Format_RGB32), shown.convertToFormat(QImage::Format_RGB32));
    QCOMPARE(window->mapPicture(), shown);
}

QTEST_MAIN(TestGloboMaps)
#include "tst_globomaps.moc"
