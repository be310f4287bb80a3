// What globo does with what a user types and clicks: a refused locator marked with
// its reason, a new QTH brought into view, a click that picks the DX on every map,
// the long path and its key, the status bar's hint naming the map shown.
#include "beammap.h"
#include "globowindow.h"
#include "longpath.h"
#include "messages.h"
#include "palette.h"
#include "placement.h"
#include "station.h"
#include "tsphaerix.h"

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QtTest>

namespace {
globo::LatLon centreOf(const char* locator) { return globo::ReadStation(locator)->centre; }

bool isLongPathColour(QColor c)
{
    return c.red() > 200 && c.green() > 80 && c.green() < 170 && c.blue() < 110;
}

// The long path is dashed: some of the points along a stretch of it are on a dash.
bool longPathNear(const QImage& image, const std::vector<QPointF>& stretch)
{
    for (QPointF at : stretch)
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const QPoint p = at.toPoint() + QPoint(dx, dy);
                if (image.rect().contains(p) && isLongPathColour(image.pixelColor(p)))
                    return true;
            }
    return false;
}
} // namespace

class TestGloboInput : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void refusedLocatorIsMarkedWithItsReason_data();
    void refusedLocatorIsMarkedWithItsReason();
    void newQthIsBroughtIntoView();
    void clickPicksTheDx_data();
    void clickPicksTheDx();
    void dragIsNoClick();
    void longPathDrawnAndToggled_data();
    void longPathDrawnAndToggled();

private:
    QWidget* showMap(const QString& map);
    QPointF pixelOf(const QString& map, globo::LatLon p);
    QLineEdit* field(const char* name) { return window->findChild<QLineEdit*>(name); }
    QLabel* label(const char* name) { return window->findChild<QLabel*>(name); }

    GloboWindow* window = nullptr;
    QStringList shown;
};

void TestGloboInput::init()
{
    shown.clear();
    messages::setHandler([this](messages::Kind, const QString& text) { shown << text; });
    window = new GloboWindow;
    window->resize(1000, 720);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->globe()->setActive(true);
}

void TestGloboInput::cleanup()
{
    delete window;
    window = nullptr;
    messages::setHandler({});
    QVERIFY(shown.isEmpty());
}

QWidget* TestGloboInput::showMap(const QString& map)
{
    if (map == "flat")
        QTest::keyClick(window->globe(), Qt::Key_F);
    if (map == "beam") {
        window->setBeamMapShown(true);
        return window->beamMap();
    }
    return window->globe();
}

QPointF TestGloboInput::pixelOf(const QString& map, globo::LatLon p)
{
    if (map == "beam") {
        double x, y;
        window->beamMap()->view().toPixel(p.lat, p.lon, x, y);
        return {x, y};
    }
    QPointF at;
    if (!GlobeProjector(*window->globe()).toPixel(p, at))
        return {-1, -1};
    return at;
}

void TestGloboInput::refusedLocatorIsMarkedWithItsReason_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("reason");
    QTest::newRow("bad field letter") << "ZZ99" << "“ZZ99”: o caractere 1 é “Z”, deveria ser uma letra de A a R";
    QTest::newRow("letter for a digit") << "IM5x" << "“IM5x”: o caractere 4 é “x”, deveria ser um algarismo de 0 a 9";
    QTest::newRow("sub-square past X") << "IM58ky" << "“IM58ky”: o caractere 6 é “y”, deveria ser uma letra de A a X";
    QTest::newRow("odd length") << "IM58k" << "“IM58k”: um locator tem 2, 4, 6, 8 ou 10 caracteres, não 5";
    QTest::newRow("a space") << "IM 8kr" << "“IM 8kr”: o caractere 3 é um espaço, deveria ser um algarismo de 0 a 9";
}

void TestGloboInput::refusedLocatorIsMarkedWithItsReason()
{
    QFETCH(QString, typed);
    QFETCH(QString, reason);
    QVERIFY(window->setQth("GG66qs"));
    QVERIFY(window->setDx("KP20"));
    QLineEdit* dx = field("dxEdit");
    const QString plainTip = dx->toolTip();
    dx->setFocus();
    dx->selectAll();
    QTest::keyClicks(dx, typed);
    QTest::keyClick(dx, Qt::Key_Return);
    QCOMPARE(window->dx(), QString("KP20"));  // the old station stays
    QCOMPARE(label("shortPathLabel")->text(), QString("11295 km, 28°"));
    QCOMPARE(dx->text(), typed);  // left to be mended
    QCOMPARE(dx->toolTip(), reason);
    QCOMPARE(window->statusBar()->currentMessage(), reason);
    QVERIFY(dx->styleSheet().contains("border"));
    // The red frame shows on the field.
    const QImage image = dx->grab().toImage();
    const QColor edge = image.pixelColor(0, image.height() / 2);
    QVERIFY2(edge.red() > 150 && edge.green() < 90, qPrintable(edge.name()));

    QVERIFY(window->setDx("IM58kr"));
    QCOMPARE(dx->toolTip(), plainTip);
    QVERIFY(dx->styleSheet().isEmpty());
    QCOMPARE(window->statusBar()->currentMessage(), QString());
}

void TestGloboInput::newQthIsBroughtIntoView()
{
    TSphaerix* globe = window->globe();
    for (const char* qth : {"PF95", "GG66qs", "RE78ir"}) {
        QVERIFY(window->setQth(qth));
        const globo::LatLon c = centreOf(qth);
        QCOMPARE(globe->RotateY(), int(std::lrint(c.lon)));
        QCOMPARE(globe->RotateX(), int(-std::lrint(c.lat)));
        const Projected p = projectOnGlobe(*globe, c);
        QVERIFY(p.visible);
        QVERIFY((p.pixel - globe->rect().center()).manhattanLength() < 10);  // turned by whole degrees
    }
}

void TestGloboInput::clickPicksTheDx_data()
{
    QTest::addColumn<QString>("map");
    QTest::newRow("globe") << "globe";
    QTest::newRow("flat") << "flat";
    QTest::newRow("beam") << "beam";
}

void TestGloboInput::clickPicksTheDx()
{
    QFETCH(QString, map);
    QVERIFY(window->setQth("GG66qs"));
    QVERIFY(window->setDx("IM58"));
    const QString before = label("shortPathLabel")->text();
    QWidget* target = showMap(map);
    const globo::LatLon square = centreOf("HI07");  // in view on every map, on the QTH's side
    const QPointF at = pixelOf(map, square);
    QVERIFY(target->rect().contains(at.toPoint()));
    QTest::mouseClick(target, Qt::LeftButton, {}, at.toPoint());
    QCOMPARE(window->dx(), QString("HI07"));  // as long as the DX field's locator
    QVERIFY(label("shortPathLabel")->text() != before);
    QVERIFY(window->setDx("HI07"));  // the path is the one of the locator typed
    const QString typedPath = label("shortPathLabel")->text();

    QVERIFY(window->setDx(""));
    QTest::mouseClick(target, Qt::LeftButton, {}, at.toPoint());
    QCOMPARE(window->dx().size(), 6);  // six characters when the field was empty
    QVERIFY(window->dx().startsWith("HI07"));
    QVERIFY(window->setDx("HI07"));
    QCOMPARE(label("shortPathLabel")->text(), typedPath);
}

void TestGloboInput::dragIsNoClick()
{
    QVERIFY(window->setQth("GG66qs"));
    QVERIFY(window->setDx("IM58kr"));
    TSphaerix* globe = window->globe();
    const QPoint from = globe->rect().center();
    QTest::mousePress(globe, Qt::LeftButton, {}, from);
    QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(40, 10)), globe->mapToGlobal(QPointF(from + QPoint(40, 10))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(globe, &move);
    QTest::mouseRelease(globe, Qt::LeftButton, {}, from + QPoint(40, 10));
    QCOMPARE(window->dx(), QString("IM58kr"));
    // The right button picks nothing either.
    QTest::mouseClick(globe, Qt::RightButton, {}, from);
    QCOMPARE(window->dx(), QString("IM58kr"));
}

void TestGloboInput::longPathDrawnAndToggled_data()
{
    QTest::addColumn<QString>("map");
    QTest::newRow("globe") << "globe";
    QTest::newRow("flat") << "flat";
    QTest::newRow("beam") << "beam";
}

void TestGloboInput::longPathDrawnAndToggled()
{
    QFETCH(QString, map);
    TSphaerix* globe = window->globe();
    globe->setLandShow(false);
    window->setGridShown(false);
    window->setGraticuleShown(false);
    window->setNightShown(false);
    QVERIFY(window->setQth("GG66qs"));
    QVERIFY(window->setDx("IM58kr"));
    QWidget* target = showMap(map);
    // A point of the long path in view: on the globe, beside the QTH away from the DX;
    // on the flat map, on the far side; on the beam-heading map, half way to the rim behind the DX.
    const std::vector<globo::LatLon> path = globo::LongPath(centreOf("GG66qs"), centreOf("IM58kr"), 721);
    std::vector<QPointF> at;
    const std::size_t from = map == "globe" ? 25 : path.size() / 2;
    for (std::size_t i = from; i < from + 10; ++i)
        at.push_back(pixelOf(map, path[i]));
    if (map == "beam") {
        const sphaerix::AzimuthalView v = window->beamMap()->view();
        const QPointF c(v.centreX, v.centreY);
        const QPointF dx = pixelOf(map, centreOf("IM58kr"));
        const QPointF away = (c - dx) / std::hypot(dx.x() - c.x(), dx.y() - c.y());
        at.clear();
        for (double f = 0.45; f < 0.55; f += 0.01)
            at.push_back(c + away * v.rimPixels * f);
    }
    QVERIFY(longPathNear(target->grab().toImage(), at));
    window->setFocus();
    target->setFocus();
    QTest::keyClick(target, Qt::Key_O);
    QVERIFY(!window->longPathShown());
    QVERIFY(!longPathNear(target->grab().toImage(), at));
    QTest::keyClick(target, Qt::Key_O);
    QVERIFY(longPathNear(target->grab().toImage(), at));
}

QTEST_MAIN(TestGloboInput)
#include "tst_globoinput.moc"
