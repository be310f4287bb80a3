/*
 * Drives a real, shown GloboWindow through its public calls and synthetic mouse, wheel and key
 * events, then checks label texts, view angles, widget geometry and painted pixels. Qt Test calls
 * init and cleanup around each test and each data row, so no test inherits another's stations or
 * view. Texts sent to the messages handler are collected in a shared list, which lets a test prove
 * that an action raised no message. Expected figures assume the view a new window opens with:
 * RotateY 3, RotateX -52, zoom 250.
 */
#include "feedindicator.h"
#include "globeframe.h"
#include "globowindow.h"
#include "logfollower.h"
#include "messages.h"
#include "navigation.h"
#include "onair.h"
#include "palette.h"
#include "placement.h"
#include "pointerstatus.h"
#include "tsphaerix.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

class TestGloboWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void figuresForAListedPair();
    void figuresForAFourCharacterDx();
    void refusedLocatorKeepsStation();
    void qthBecomesHome();
    void dragTurnsTheGlobe();
    void wheelAndKeysZoomWithinRange();
    void keysTurnFlattenAndRestore();
    void movementUpdatesStatusBar();
    void readoutWords_data();
    void readoutWords();
    void markersAndPathOnTheSphere();
    void pathSplitsAtTheDateLineOnTheFlatMap();
    void stationsOfEveryLength_data();
    void stationsOfEveryLength();
    void globeHasTheFocusAtStartAndAfterEnter();
    void flatMapKeepsItsShape_data();
    void flatMapKeepsItsShape();
    void homeRestoresTheStartingView();
    void statusBarFollowsEveryViewChange();
    void wheelZoomsAboutThePointer();
    void calmPaletteOnTheWindowOnly();
    void findsTheShippedMap();
    void withoutAMapTheGlobeHasNoLand();
    void firstFrameIsComplete();
    void feedStateOutlastsMessagesAndThePointer();

private:
    // Returns null when no label has that object name, and the callers dereference the result at
    // once, so the names here must match those set in the window.
    QLabel* label(const char* name) { return window->findChild<QLabel*>(name); }
    void sendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons);
    QImage picture();

    GloboWindow* window = nullptr;
    // Texts received since the last clear. An empty list after an action means that it reported
    // nothing through the handler.
    QStringList shown;
};

void TestGloboWindow::init()
{
    shown.clear();
    // Installed before the window exists, so that what its constructor reports lands in the list
    // too.
    messages::setHandler([this](messages::Kind, const QString& text) { shown << text; });
    window = new GloboWindow;
    window->resize(900, 640);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Drops whatever building and showing the window reported, so a test sees only its own
    // messages.
    shown.clear();
}

void TestGloboWindow::cleanup()
{
    delete window;
    window = nullptr;
    // The handler captures this object, so it must not outlive the test. It goes after the window,
    // which may still report something while it is destroyed.
    messages::setHandler({});
}

// The position is in the globe's own coordinates. The button argument is the one that changed and
// buttons are those held, so a drag move passes NoButton with LeftButton held. sendEvent returns
// only after the globe has handled the event, so checks can follow at once.
void TestGloboWindow::sendMouse(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    TSphaerix* globe = window->globe();
    QMouseEvent e(type, QPointF(at), globe->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(globe, &e);
}

// Renders the widget into an image without reading the screen. Tests index it with widget
// coordinates, which match image pixels at a device pixel ratio of 1.
QImage TestGloboWindow::picture() { return window->globe()->grab().toImage(); }

void TestGloboWindow::figuresForAFourCharacterDx()
{
    QVERIFY(window->setQth("GG66qs"));
    QVERIFY(window->setDx("KP20"));
    QCOMPARE(label("shortPathLabel")->text(), QString("11295 km, 28°"));
    QCOMPARE(label("reversePathLabel")->text(), QString("243°"));
    // The long path is the rest of the same great circle: 11295 + 28737 = 40032 km, and its
    // heading is 28 + 180 = 208. The listed pair below adds up to the same 40032 km.
    QCOMPARE(label("longPathLabel")->text(), QString("28737 km, 208°"));
    QVERIFY(shown.isEmpty());
}

void TestGloboWindow::figuresForAListedPair()
{
    QVERIFY(window->setQth("gg66qs"));
    QVERIFY(window->setDx("IM58kr"));
    QCOMPARE(label("shortPathLabel")->text(), QString("7919 km, 30°"));
    // The heading back is not the outward one plus 180 (that would be 210), because a great circle
    // changes its bearing along the way.
    QCOMPARE(label("reversePathLabel")->text(), QString("216°"));
    QCOMPARE(label("longPathLabel")->text(), QString("32113 km, 210°"));
    // Typed as gg66qs: the field is rewritten with capitals for the first pair and small letters
    // for the last.
    QCOMPARE(window->findChild<QLineEdit*>("qthEdit")->text(), QString("GG66qs"));
    QVERIFY(shown.isEmpty());
}

void TestGloboWindow::refusedLocatorKeepsStation()
{
    QVERIFY(window->setQth("GG66qs"));
    QVERIFY(window->setDx("IM58kr"));
    // Locator fields run from A to R, so S is out of range. The field keeps the refused text while
    // dx() and the figures stay with the last accepted station.
    QVERIFY(!window->setDx("SS00aa"));
    QVERIFY(shown.isEmpty());  // no dialog: the field shows what is wrong
    QCOMPARE(window->findChild<QLineEdit*>("dxEdit")->text(), QString("SS00aa"));
    QCOMPARE(window->dx(), QString("IM58kr"));
    QCOMPARE(label("shortPathLabel")->text(), QString("7919 km, 30°"));
    // Empty text is accepted, unlike a malformed locator: it clears the station, and the figures
    // become a dash.
    QVERIFY(window->setDx(""));
    QCOMPARE(label("shortPathLabel")->text(), QString("—"));
}

void TestGloboWindow::qthBecomesHome()
{
    QVERIFY(window->setQth("GG66qs"));
    // These are the program's own figures for the cell centre. Exact arithmetic gives
    // -23.2291666... and -46.625, about 3e-7 away, so the 1e-9 tolerance would reject the exact
    // values.
    QVERIFY(std::fabs(window->globe()->MyLat() - -23.229167) < 1e-9);
    QVERIFY(std::fabs(window->globe()->MyLong() - -46.6249996667) < 1e-9);
    window->centreOnQth();
    // The view turns in whole degrees: longitude -46.625 rounds to -47, and RotateX takes the
    // latitude with its sign reversed, so -23.23 becomes 23.
    QCOMPARE(window->globe()->RotateY(), -47);
    QCOMPARE(window->globe()->RotateX(), 23);
}

void TestGloboWindow::dragTurnsTheGlobe()
{
    TSphaerix* globe = window->globe();
    globe->setZoom(200);
    globe->setActive(true);
    const QPoint start(globe->width() / 2, globe->height() / 2);
    sendMouse(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // 200 px at zoom 200 spans 180/pi = 57.3 degrees.
    sendMouse(QEvent::MouseMove, start + QPoint(100, 0), Qt::NoButton, Qt::LeftButton);
    // 100 px is half of that span, 28.6 degrees, rounded to 29. Dragging right lowers RotateY.
    QCOMPARE(globe->RotateY(), 3 - 29);
    QCOMPARE(globe->RotateX(), -52);
    // A diagonal step turns both angles with one composition, and the paint that
    // follows only shows it.
    const int before = globe->Compositions();
    // The turn is rounded over the whole drag from the press point: 130 px is 37.2 degrees, so 37,
    // whereas rounding each step would give 29 + 9 = 38. The 70 px upwards are 20.05 degrees, so
    // 20.
    sendMouse(QEvent::MouseMove, start + QPoint(130, -70), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(globe->RotateX(), -52 + 20);
    QCOMPARE(globe->RotateY(), 3 - 37);
    QCOMPARE(globe->Compositions(), before + 1);
    // repaint paints at once and processEvents runs what is still queued, so a composition caused
    // by painting would show in the count.
    globe->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(globe->Compositions(), before + 1);
    sendMouse(QEvent::MouseMove, start + QPoint(100, -70), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(globe->RotateX(), -52 + 20);
    sendMouse(QEvent::MouseButtonRelease, start + QPoint(100, -70), Qt::LeftButton, Qt::NoButton);
    // With the button released, a move back to the start must leave the angle where the drag
    // ended.
    sendMouse(QEvent::MouseMove, start, Qt::NoButton, Qt::NoButton);
    QCOMPARE(globe->RotateY(), 3 - 29);
}

void TestGloboWindow::wheelAndKeysZoomWithinRange()
{
    TSphaerix* globe = window->globe();
    // One notch of a common wheel is 120 units of angle delta; positive values zoom in.
    auto wheel = [&](int notches) {
        const QPointF at(globe->width() / 2, globe->height() / 2);
        QWheelEvent e(at, globe->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(globe, &e);
    };
    wheel(1);
    QVERIFY(globe->Zoom() > 250);
    wheel(-2);
    QVERIFY(globe->Zoom() < 250);
    // Far more steps than the range needs, so the zoom must stop at its limit, 20 below and 16000
    // above, and not run past it.
    for (int i = 0; i < 100; ++i)
        wheel(-1);
    QCOMPARE(globe->Zoom(), 20);
    for (int i = 0; i < 100; ++i)
        QTest::keyClick(globe, Qt::Key_Plus);
    QCOMPARE(globe->Zoom(), 16000);
    // A step back from the upper limit must still work, so the limit does not trap the zoom.
    QTest::keyClick(globe, Qt::Key_Minus);
    QVERIFY(globe->Zoom() < 16000);
}

void TestGloboWindow::keysTurnFlattenAndRestore()
{
    TSphaerix* globe = window->globe();
    QTest::keyClick(globe, Qt::Key_Left);
    QCOMPARE(globe->RotateY(), 8);
    QTest::keyClick(globe, Qt::Key_Up);
    QCOMPARE(globe->RotateX(), -47);
    QTest::keyClick(globe, Qt::Key_F);
    QVERIFY(globe->Flat());
    QTest::keyClick(globe, Qt::Key_L);
    // One press switches the land off, which presumes it was on at the start, as it is when the
    // map file is found.
    QVERIFY(!globe->LandShow());
    QTest::keyClick(globe, Qt::Key_F);
    QTest::keyClick(globe, Qt::Key_Home);
    QCOMPARE(globe->RotateY(), 3);
    QCOMPARE(globe->RotateX(), -52);
    QCOMPARE(globe->Zoom(), 250);
}

void TestGloboWindow::movementUpdatesStatusBar()
{
    TSphaerix* globe = window->globe();
    globe->setLandShow(false);
    globe->setActive(true);
    QVERIFY(window->setQth("GG66qs"));
    const QPoint centre(globe->width() / 2, globe->height() / 2);
    sendMouse(QEvent::MouseMove, centre, Qt::NoButton, Qt::NoButton);
    const QString text = label("readoutLabel")->text();
    // The locator is compared with what the globe itself reports for the pointer, so this checks
    // that the label follows the globe, not that the position is right.
    QVERIFY2(text.startsWith(globe->MouseLocator()) && globe->MouseLocator().size() == 6, qPrintable(text));
    QVERIFY2(text.contains(QString("%1 km do QTH").arg(globe->MouseDistance())), qPrintable(text));
    // The corner of the widget lies outside the disc, where there is no position to read out.
    sendMouse(QEvent::MouseMove, QPoint(1, 1), Qt::NoButton, Qt::NoButton);
    QCOMPARE(label("readoutLabel")->text(), QString("Fora do globo"));
}

// The status bar's words for a point, on the globe and on the beam-heading map alike.
void TestGloboWindow::readoutWords_data()
{
    QTest::addColumn<QString>("locator");
    QTest::addColumn<bool>("fromQth");
    QTest::addColumn<QString>("expected");
    // 0.7291666667 of a degree is 43.75 minutes, hence 43:45, and 0.125 is 7.5 minutes, hence
    // 07:30. The sign is written before the padded degrees.
    QTest::newRow("with a QTH") << "IM58kr" << true << "IM58kr   Lat 38:43:45   Long -09:07:30   7919 km do QTH, azimute 30°";
    QTest::newRow("without a QTH") << "IM58kr" << false << "IM58kr   Lat 38:43:45   Long -09:07:30";
    // An empty locator becomes six dots, so the columns after it keep their place.
    QTest::newRow("off the locator grid") << "" << false << "......   Lat 38:43:45   Long -09:07:30";
}

void TestGloboWindow::readoutWords()
{
    QFETCH(QString, locator);
    QFETCH(bool, fromQth);
    QFETCH(QString, expected);
    // The distance and azimuth are filled in for each row, so it is fromQth alone that must keep
    // them out of the text.
    const sphaerix::PointReadout point{38.7291666667, -9.125, locator.toStdString(), 7919, 30};
    QCOMPARE(globo::ReadoutText(point, fromQth), expected);
}

void TestGloboWindow::markersAndPathOnTheSphere()
{
    TSphaerix* globe = window->globe();
    globe->setLandShow(false);
    globe->setActive(true);
    QVERIFY(window->setQth("GG66qs"));
    QVERIFY(window->setDx("IM58kr"));
    window->centreOnQth();
    const QImage image = picture();
    globo::LatLon qth, dx;
    globe->LocatorToLatLong("GG66qs", qth.lat, qth.lon);
    globe->LocatorToLatLong("IM58kr", dx.lat, dx.lon);
    const Projected q = projectOnGlobe(*globe, qth), d = projectOnGlobe(*globe, dx);
    QVERIFY(q.visible && d.visible);
    // QTH near the centre of the view (the turn is in whole degrees), blue; DX red.
    QVERIFY((q.pixel - QPoint(globe->width() / 2, globe->height() / 2)).manhattanLength() <= 6);
    QCOMPARE(image.pixelColor(q.pixel), QColor(40, 120, 255));
    QCOMPARE(image.pixelColor(d.pixel), QColor(255, 60, 60));
    // The middle of the path is drawn in the path colour.
    const auto path = globo::GreatCirclePath(qth, dx, 3);
    const Projected mid = projectOnGlobe(*globe, path[1]);
    QVERIFY(mid.visible);
    const QColor c = image.pixelColor(mid.pixel);
    // The bounds also exclude both marker colours: the QTH's blue fails on red, and the DX's red
    // fails on green.
    QVERIFY2(c.red() > 200 && c.green() > 150 && c.blue() < 100, qPrintable(c.name()));
    // The far side of the globe hides the DX once it has turned away.
    globe->setRotateY(130);
    QVERIFY(!projectOnGlobe(*globe, dx).visible);
    const QImage turned = picture();
    QVERIFY(turned.pixelColor(projectOnGlobe(*globe, dx).pixel) != QColor(255, 60, 60));
}

void TestGloboWindow::pathSplitsAtTheDateLineOnTheFlatMap()
{
    TSphaerix* globe = window->globe();
    globe->setLandShow(false);
    globe->setFlat(true);
    globe->setActive(true);
    QVERIFY(window->setQth("RP50aa"));  // 170 E, 60 N
    QVERIFY(window->setDx("AP50aa"));   // 170 W, 60 N
    window->setLongPathShown(false);    // this is the short path's test
    const QImage image = picture();
    const int halfW = globe->width() / 2, halfH = globe->height() / 2;
    auto isPath = [&](int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c.red() > 200 && c.green() > 150 && c.blue() < 100;
    };
    // Rows count downwards from the north edge: with halfH 300, latitude 60 gives 300 - 200 = 100.
    // This is why the loops below start at the higher latitude.
    auto rowOf = [&](double lat) { return halfH - int(std::lrint(lat / 90 * halfH)); };
    auto colOf = [&](double lon) { return halfW + int(std::lrint(lon / 90 * (halfW / 2))); };
    // Near both edges of the map the path is drawn; across the middle it is not.
    bool nearEast = false, nearWest = false;
    // Between the two stations the great circle rises only from 60 to about 60.4 degrees north,
    // well inside this band.
    for (int y = rowOf(66); y <= rowOf(58); ++y) {
        nearEast |= isPath(colOf(178), y);
        nearWest |= isPath(colOf(-178), y);
    }
    QVERIFY(nearEast && nearWest);
    // A path joined straight across the map would cross this band near 60 north. Stopping at 150
    // leaves 20 degrees clear of each station's marker.
    for (int x = colOf(-150); x <= colOf(150); ++x)
        for (int y = rowOf(70); y <= rowOf(55); ++y)
            QVERIFY2(!isPath(x, y), qPrintable(QString("%1,%2").arg(x).arg(y)));
}

void TestGloboWindow::findsTheShippedMap()
{
    // The test's environment points GRIDLOC_DATA at the build tree's share/gridloc/.
    const QString expected = qEnvironmentVariable("GRIDLOC_DATA") + QStringLiteral("/SPHAERIX.DAT");
    QCOMPARE(window->globe()->Datafilename(), expected);
    QVERIFY(window->globe()->LandShow());
}

void TestGloboWindow::withoutAMapTheGlobeHasNoLand()
{
    const QByteArray saved = qgetenv("GRIDLOC_DATA");
    qputenv("GRIDLOC_DATA", "/nonexistent/maps");
    shown.clear();
    GloboWindow lonely;
    // Restored as soon as the constructor has looked for the map. A failed check returns from the
    // function, so restoring later could leave the wrong folder set for the tests that follow.
    qputenv("GRIDLOC_DATA", saved);
    const QString exeDir = QCoreApplication::applicationDirPath();
    QCOMPARE(shown, QStringList{"Cannot find SPHAERIX.DAT; looked at /nonexistent/maps, " + exeDir +
                                "/SPHAERIX.DAT, " + QFileInfo(exeDir + "/../share/gridloc").absoluteFilePath() +
                                "/SPHAERIX.DAT"});
    QVERIFY(!lonely.globe()->LandShow());
    QVERIFY(lonely.setQth("GG66qs"));  // the stations and paths still work
}

void TestGloboWindow::stationsOfEveryLength_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("lat");  // cell centre
    QTest::addColumn<double>("lon");
    QTest::newRow("two") << "kp" << "KP" << 65.0 << 30.0;
    QTest::newRow("four") << " kp20 " << "KP20" << 60.5 << 25.0;
    // Eight characters make cells of 1/240 degree by 1/120. Latitude: M is 12 and the digit 2, so
    // 12 * 10 + 2 = 122 cells above 51. Longitude: W is 22 and the digit 1, so 221 cells east of
    // -2. The added half reaches the centre.
    QTest::newRow("eight") << "IO91WM12" << "IO91wm12" << 51 + 122.5 / 240 << -2 + 221.5 / 120;
    // The last pair divides each cell by 24: 122 * 24 + 1 for b = 2929, and 221 * 24 + 0 for a =
    // 5304, again plus a half.
    QTest::newRow("ten") << "io91wm12ab" << "IO91wm12ab" << 51 + 2929.5 / 5760 << -2 + 5304.5 / 2880;
}

void TestGloboWindow::stationsOfEveryLength()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, lat);
    QFETCH(double, lon);
    TSphaerix* globe = window->globe();
    globe->setLandShow(false);
    globe->setActive(true);
    QVERIFY(window->setQth("GG66qs"));
    QVERIFY(window->setDx(typed));
    // The fetched column hides the member of the same name, so the message list needs this-> here.
    QVERIFY(shown.isEmpty() == false && this->shown.isEmpty());
    QCOMPARE(window->findChild<QLineEdit*>("dxEdit")->text(), shown);
    // The DX marker sits on the cell's centre; as QTH the centre becomes home.
    globe->setRotateY(static_cast<int>(std::lrint(lon)));
    globe->setRotateX(static_cast<int>(-std::lrint(lat)));
    const Projected d = projectOnGlobe(*globe, globo::LatLon{lat, lon});
    QVERIFY(d.visible);
    QCOMPARE(picture().pixelColor(d.pixel), QColor(255, 60, 60));
    // Done only after the picture is checked: with both stations in one cell, their markers would
    // share the same pixel.
    QVERIFY(window->setQth(typed));
    QVERIFY(std::fabs(globe->MyLat() - lat) < 1e-9 && std::fabs(globe->MyLong() - lon) < 1e-9);
    QCOMPARE(window->findChild<QLineEdit*>("qthEdit")->text(), shown);
    // Ten characters is the longest; more is refused and changes no station.
    QVERIFY(!window->setDx("IO91wm12ab34"));
    QCOMPARE(window->dx(), shown);
}

void TestGloboWindow::globeHasTheFocusAtStartAndAfterEnter()
{
    TSphaerix* globe = window->globe();
    // focusWidget names the window's focus child even when the window is not the active one, so
    // the check does not depend on the desktop.
    QCOMPARE(window->focusWidget(), globe);
    auto* qthEdit = window->findChild<QLineEdit*>("qthEdit");
    qthEdit->setFocus();
    QCOMPARE(window->focusWidget(), qthEdit);
    QTest::keyClicks(qthEdit, "GG66qs");
    QTest::keyClick(qthEdit, Qt::Key_Return);
    QCOMPARE(window->focusWidget(), globe);
    QCOMPARE(qthEdit->text(), QString("GG66qs"));
    QCOMPARE(globe->RotateY(), -47);  // a new QTH is brought into view
    // Keys reach the globe at once.
    QTest::keyClick(window->focusWidget(), Qt::Key_Left);
    QCOMPARE(globe->RotateY(), -42);
}

void TestGloboWindow::flatMapKeepsItsShape_data()
{
    QTest::addColumn<QSize>("windowSize");
    QTest::newRow("wide") << QSize(1200, 560);
    QTest::newRow("landscape") << QSize(900, 640);
    QTest::newRow("tall") << QSize(700, 900);
}

void TestGloboWindow::flatMapKeepsItsShape()
{
    QFETCH(QSize, windowSize);
    window->resize(windowSize);
    QCoreApplication::processEvents();
    TSphaerix* globe = window->globe();
    auto* frame = window->findChild<GlobeFrame*>();
    QVERIFY(frame);
    QCOMPARE(globe->geometry(), frame->rect());
    QTest::keyClick(globe, Qt::Key_F);
    // 360 degrees of longitude by 180 of latitude at one scale gives a map twice as wide as it is
    // high.
    QCOMPARE(globe->width(), 2 * globe->height());
    QCOMPARE(globe->height() % 2, 0);
    // As large as fits, in the middle of the area.
    QVERIFY(globe->width() > frame->width() - 4 || globe->height() > frame->height() - 4);
    QVERIFY(std::abs(globe->geometry().center().x() - frame->rect().center().x()) <= 1);
    QVERIFY(std::abs(globe->geometry().center().y() - frame->rect().center().y()) <= 1);
    // Resized while flat: the map must be fitted again, not just when F is pressed.
    window->resize(windowSize + QSize(37, -23));
    QCoreApplication::processEvents();
    QCOMPARE(globe->width(), 2 * globe->height());
    QTest::keyClick(globe, Qt::Key_F);
    QCOMPARE(globe->geometry(), frame->rect());
}

void TestGloboWindow::homeRestoresTheStartingView()
{
    TSphaerix* globe = window->globe();
    QVERIFY(window->setQth("GG66qs"));
    window->centreOnQth();
    // Home returns to the view held at this call. Without it, Home gives 3, -52 and 250, as in
    // keysTurnFlattenAndRestore.
    window->rememberStartingView();
    const GlobeView start = viewOf(*globe);
    QCOMPARE(start.rotateY, -47);
    // Changes both angles, the zoom and the projection, so Home has to restore each of them.
    for (int key : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Plus, Qt::Key_Plus, Qt::Key_F})
        QTest::keyClick(globe, Qt::Key(key));
    QVERIFY(globe->Flat());
    QTest::keyClick(globe, Qt::Key_Home);
    QVERIFY(!globe->Flat());
    QVERIFY(viewOf(*globe) == start);
    QCOMPARE(globe->geometry(), window->findChild<GlobeFrame*>()->rect());
}

void TestGloboWindow::statusBarFollowsEveryViewChange()
{
    TSphaerix* globe = window->globe();
    globe->setLandShow(false);
    globe->setActive(true);
    QVERIFY(window->setQth("GG66qs"));
    const QPoint at(globe->width() / 2 + 40, globe->height() / 2 - 30);
    auto readout = [&] { return label("readoutLabel")->text(); };
    // Sends a new move at the same point. If the text then equals the one read before it, the view
    // change alone had already brought the status bar up to date.
    auto freshReadout = [&] {
        sendMouse(QEvent::MouseMove, globe->mapFrom(window, globe->mapTo(window, at)), Qt::NoButton, Qt::NoButton);
        return readout();
    };
    const QString first = freshReadout();
    QVERIFY(first.contains(" km do QTH"));
    QTest::keyClick(globe, Qt::Key_Left);
    const QString turned = readout();
    QVERIFY(turned != first);
    QCOMPARE(freshReadout(), turned);
    QTest::keyClick(globe, Qt::Key_Plus);
    QVERIFY(readout() != turned);
    const QString zoomed = readout();
    QCOMPARE(freshReadout(), zoomed);
    window->findChild<QPushButton*>("centreButton")->click();
    QVERIFY(readout() != zoomed);
    // The flat map moves the globe in its frame; the pointer stays where it was on the screen.
    const QPointF global = globe->mapToGlobal(QPointF(at));
    QTest::keyClick(globe, Qt::Key_F);
    const QPoint local = globe->mapFromGlobal(global).toPoint();
    const QString flat = readout();
    sendMouse(QEvent::MouseMove, local, Qt::NoButton, Qt::NoButton);
    QCOMPARE(readout(), flat);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(globe, &leave);
    QCOMPARE(readout(), QString("Mova o ponteiro sobre o mapa plano"));
    // A view change after the pointer left does not bring the old readout back.
    QTest::keyClick(globe, Qt::Key_F);
    QCOMPARE(readout(), QString("Mova o ponteiro sobre o globo"));
    QTest::keyClick(globe, Qt::Key_A);
    QCOMPARE(readout(), QString("Mova o ponteiro sobre o mapa de azimutes"));
}

void TestGloboWindow::wheelZoomsAboutThePointer()
{
    TSphaerix* globe = window->globe();
    const QPointF at(globe->width() / 2 + 130, globe->height() / 2 - 70);
    const std::optional<globo::LatLon> target = GlobeProjector(*globe).fromPixel(at);
    QVERIFY(target);
    // The target is measured against the first pointer position after each event, so small errors
    // may not add up. The notches sum to 4 inwards, which leaves the zoom above 250.
    for (int notches : {1, 2, 3, -2}) {
        QWheelEvent e(at, globe->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
        QApplication::sendEvent(globe, &e);
        QPointF now;
        QVERIFY(GlobeProjector(*globe).toPixel(*target, now));
        // Within the reach of a whole-degree turn (0.6 degree at the centre).
        const double reach = 0.6 * globe->Zoom() * M_PI / 180;
        QVERIFY2(std::hypot(now.x() - at.x(), now.y() - at.y()) <= reach,
                 qPrintable(QString("zoom %1: %2,%3").arg(globe->Zoom()).arg(now.x()).arg(now.y())));
    }
    QVERIFY(globe->Zoom() > 250);
    // Zooming alone holds the centre still, so keeping an off-centre point under the pointer
    // requires a turn.
    QVERIFY(globe->RotateY() != 3 || globe->RotateX() != -52);
}

void TestGloboWindow::calmPaletteOnTheWindowOnly()
{
    TSphaerix* globe = window->globe();
    QCOMPARE(globe->SeaColor(), palette::sea);
    QCOMPARE(globe->LandColor(), palette::land);
    QCOMPARE(globe->BackGroundColor(), palette::background);
    // A globe made without the window keeps its cyan and green, which shows that the window sets
    // the palette and not the class.
    const TSphaerix plain;
    QCOMPARE(plain.SeaColor(), QColor(Qt::cyan));
    QCOMPARE(plain.LandColor(), QColor(Qt::green));
}

namespace {
// What the globe's paint events found: whether the first showed a composed picture, how many came.
class PaintWatch : public QObject {
public:
    // An event filter runs before the globe handles the event, so the first paint is judged on
    // what was ready beforehand.
    explicit PaintWatch(TSphaerix* globe) : globe_(globe) { globe->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            if (paints++ == 0)
                firstComplete = globe_->Active() && !globe_->PaintBusy() && globe_->Compositions() > 0
                                && !globe_->NeedsRender() && globe_->GlobeBitmap().size() == globe_->size();
        }
        // False passes the event on to the globe; true would swallow its painting.
        return false;
    }
    int paints = 0;
    bool firstComplete = false;

private:
    TSphaerix* globe_;
};
} // namespace

// The globe is composed before the window reaches the screen: its first paint shows the map,
// composed once, and nothing paints the window over again as it settles.
void TestGloboWindow::firstFrameIsComplete()
{
    GloboWindow fresh;
    fresh.setQth(QStringLiteral("GG66qs"));
    fresh.setDx(QStringLiteral("IM58kr"));
    fresh.resize(900, 640);
    // Watching must begin before show, or the first paint would be missed. Declared after the
    // window, the watch is also destroyed before it.
    PaintWatch watch(fresh.globe());
    fresh.show();
    fresh.globe()->setActive(true);  // as globo's start does; already so
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    // Gives late repaints time to arrive, so that a count of one means the window has settled.
    QTest::qWait(50);
    QVERIFY(watch.paints >= 1);
    QVERIFY(watch.firstComplete);
    QCOMPARE(fresh.globe()->Compositions(), 1);
    QCOMPARE(watch.paints, 1);
}

// A feed's state stays in the status bar whatever passes through it: a
// message, the pointer over the map.
void TestGloboWindow::feedStateOutlastsMessagesAndThePointer()
{
    auto* wsjtx = window->findChild<FeedIndicator*>("wsjtxFeed");
    QVERIFY(wsjtx);
    QCOMPARE(wsjtx->name(), QString("WSJT-X"));
    QCOMPARE(wsjtx->stateText(), QString("WSJT-X: desligado"));
    QUdpSocket probe;
    // Port 0 lets the system pick a free port. Its number is read before close, which resets it,
    // and the probe must let go before the listener can bind it.
    QVERIFY(probe.bind(QHostAddress::LocalHost, 0));
    const int port = probe.localPort();
    probe.close();
    QVERIFY(window->onAir()->listener()->listen({}, port));
    QCOMPARE(wsjtx->stateText(), QString("WSJT-X: à escuta, nada ouvido\n127.0.0.1:%1").arg(port));

    const std::string heartbeat = wsjtx::EncodeDatagram({wsjtx::kNewestSchema, 0, {"WSJT-X"}, wsjtx::Heartbeat{3, {"2.6.1"}, {"x"}}});
    QUdpSocket wsjtxSide;
    wsjtxSide.writeDatagram(heartbeat.data(), qint64(heartbeat.size()), QHostAddress::LocalHost, quint16(port));
    // The datagram arrives through the event loop, so the check is repeated until it has been
    // handled or time runs out.
    QTRY_COMPARE(wsjtx->state().kind, FeedState::Kind::Heard);
    const qint64 heardAt = wsjtx->state().at;
    // Pins the indicator's clock 12 seconds after the heartbeat. With a running clock the text and
    // tooltip compared further down could change between checks.
    wsjtx->setClock([heardAt] { return heardAt + 12; });
    const QString heard = QString("WSJT-X: ouvido há 12 s\n127.0.0.1:%1").arg(port);
    QCOMPARE(wsjtx->stateText(), heard);
    QVERIFY(wsjtx->toolTip().contains("ouvido há 12 s<br>127.0.0.1:"));
    const QString tip = wsjtx->toolTip();

    // A temporary message hides a status bar's ordinary widgets but not its permanent ones. At
    // 8000 ms it is still up during the checks that follow.
    window->statusBar()->showMessage(QStringLiteral("Cluster: a ligar a dx.example:7300…"), 8000);
    sendMouse(QEvent::MouseMove, QPoint(window->globe()->width() / 2, window->globe()->height() / 2), Qt::NoButton, Qt::NoButton);
    QVERIFY(wsjtx->isVisible());
    QCOMPARE(wsjtx->stateText(), heard);
    QCOMPARE(wsjtx->toolTip(), tip);

    // One indicator a feed, each with its name.
    QStringList names;
    for (const char* id : {"wsjtxFeed", "clusterFeed", "rotatorFeed", "logFeed"}) {
        auto* indicator = window->findChild<FeedIndicator*>(id);
        QVERIFY2(indicator && indicator->isVisible(), id);
        names << indicator->name();
    }
    QCOMPARE(names, QStringList({"WSJT-X", "Cluster", "Rotor", "Log"}));

    // A feed's words are shown as the text they are, never as markup.
    QTemporaryDir dir;
    // Nothing exists at this path in the new folder, so opening fails, and the refusal carries a
    // name full of markup characters into the tooltip. The tooltip is rich text, so they must
    // arrive there escaped.
    QVERIFY(!window->logFollower()->open(dir.filePath("<b>log</b>.adi")));
    auto* log = window->findChild<FeedIndicator*>("logFeed");
    QCOMPARE(log->state().kind, FeedState::Kind::Refused);
    QVERIFY2(log->toolTip().contains("&lt;b&gt;log&lt;/b&gt;.adi"), qPrintable(log->toolTip()));
    QVERIFY(!log->toolTip().contains("<b>log"));
}

// Supplies main with the application object that widgets need. The .moc include must stay below,
// because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TestGloboWindow)
#include "tst_globowindow.moc"
