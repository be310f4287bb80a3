// Clicks on the map as a user makes them, with WSJT-X's decodes arriving on
// loopback: a click on a heard station's marker makes its square the DX (three
// stations share a square, one is elsewhere), a click where several markers are
// only near lists them to pick one, a click on the empty sea makes the locator
// under the pointer the DX; a double-click on a CQ caller in a fresh window
// sends exactly one Reply. The map stays where it is while the panels change,
// and the window fits a 1366x768 screen with a DX set.

#include "globowindow.h"
#include "heardlayer.h"
#include "layerstack.h"
#include "mapinput.h"
#include "onair.h"
#include "placement.h"
#include "cluster_client.h"
#include "station.h"
#include "tsphaerix.h"
#include "wsjtx_protocol.h"

#include <QDockWidget>
#include <QHeaderView>
#include <QMenu>
#include <QNetworkDatagram>
#include <QStatusBar>
#include <QTableView>
#include <QUdpSocket>
#include <QtTest>

namespace {
int freeUdpPort()
{
    QUdpSocket probe;
    return probe.bind(QHostAddress::LocalHost, 0) ? probe.localPort() : 0;
}

wsjtx::Decode decodeOf(const char* text)
{
    wsjtx::Decode d;
    d.time = {45285000};
    d.snr = -10;
    d.deltaFrequency = 1200;
    d.mode = {"~"};
    d.message = {text};
    return d;
}

HeardLayer* heardLayer(GloboWindow& window)
{
    for (MapLayer* layer : window.layers()->layers())
        if (auto* heard = qobject_cast<HeardLayer*>(layer))
            return heard;
    return nullptr;
}

// The map's place in the window.
QRect mapPlace(GloboWindow& window)
{
    return {window.globe()->mapTo(&window, QPoint(0, 0)), window.globe()->size()};
}
} // namespace

class TestMapClicks : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void clickOnAMarkerChoosesItsStation_data();
    void clickOnAMarkerChoosesItsStation();
    void clickNearSeveralMarkersAsksWhich();
    void clickOnTheSeaChoosesThePoint();
    void doubleClickOnACqCallerRepliesOnce();
    void fitsALaptopScreen();

private:
    void send(const wsjtx::Payload& payload);
    // Sends the decodes and waits until they are heard.
    void hear(std::initializer_list<const char*> messages);
    QPoint markerOf(const char* call);
    int replies();

    GloboWindow* window = nullptr;
    QUdpSocket* wsjtxSide = nullptr;
    int port = 0;
};

void TestMapClicks::init()
{
    window = new GloboWindow;
    window->resize(1280, 700);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->globe()->setLandShow(false);
    window->setGridShown(false);
    QVERIFY(window->setQth(QStringLiteral("GG66qs")));
    port = freeUdpPort();
    QVERIFY(window->onAir()->listener()->listen({}, port));
    wsjtxSide = new QUdpSocket;
    QVERIFY(wsjtxSide->bind(QHostAddress::LocalHost, 0));
}

void TestMapClicks::cleanup()
{
    delete wsjtxSide;
    delete window;
}

void TestMapClicks::send(const wsjtx::Payload& payload)
{
    const std::string bytes = wsjtx::EncodeDatagram({3, 0, {"WSJT-X"}, payload});
    wsjtxSide->writeDatagram(bytes.data(), qint64(bytes.size()), QHostAddress::LocalHost, quint16(port));
}

void TestMapClicks::hear(std::initializer_list<const char*> messages)
{
    const std::size_t before = window->onAir()->heard().Stations().size();
    for (const char* m : messages)
        send(decodeOf(m));
    QTRY_COMPARE(window->onAir()->heard().Stations().size(), before + messages.size());
}

QPoint TestMapClicks::markerOf(const char* call)
{
    const std::optional<QPointF> at = heardLayer(*window)->markerOf(GlobeProjector(*window->globe()), QString::fromLatin1(call));
    return at ? at->toPoint() : QPoint(-1, -1);
}

int TestMapClicks::replies()
{
    int n = 0;
    while (wsjtxSide->hasPendingDatagrams()) {
        const QByteArray bytes = wsjtxSide->receiveDatagram().data();
        const wsjtx::Decoded d = wsjtx::DecodeDatagram(std::string_view(bytes.constData(), std::size_t(bytes.size())));
        n += d.fault == wsjtx::Fault::None && std::holds_alternative<wsjtx::Reply>(d.message.payload);
    }
    return n;
}

void TestMapClicks::clickOnAMarkerChoosesItsStation_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("dx");
    for (const char* call : {"PY1AA", "PY1BB", "PY1CC"})
        QTest::newRow(call) << call << "GG87";
    QTest::newRow("elsewhere") << "LU1XY" << "GF05";
}

void TestMapClicks::clickOnAMarkerChoosesItsStation()
{
    QFETCH(QString, call);
    QFETCH(QString, dx);
    hear({"CQ PY1AA GG87", "CQ PY1BB GG87", "PY2XYZ PY1CC GG87", "CQ LU1XY GF05"});
    const QPoint at = markerOf(qPrintable(call));
    QVERIFY(window->globe()->rect().contains(at));
    QTest::mouseClick(window->globe(), Qt::LeftButton, {}, at);
    QCOMPARE(window->dx(), dx);
    QVERIFY(!window->globeInput()->pickMenu());
}

void TestMapClicks::clickNearSeveralMarkersAsksWhich()
{
    hear({"PY2XYZ PY1AA GG87", "PY2XYZ PY1BB GG87", "PY2XYZ PY1CC GG87"});
    // A pixel near two markers and on none.
    const GlobeProjector projector(*window->globe());
    const QPoint centre = markerOf("PY1AA");
    std::optional<QPoint> between;
    for (int dy = -16; dy <= 16 && !between; ++dy)
        for (int dx = -16; dx <= 16 && !between; ++dx) {
            const std::vector<MapPick> picks = window->layers()->picksAt(projector, centre + QPoint(dx, dy));
            if (picks.size() >= 2 && !ChosenPick(picks))
                between = centre + QPoint(dx, dy);
        }
    QVERIFY(between);
    QTest::mouseClick(window->globe(), Qt::LeftButton, {}, *between);
    QCOMPARE(window->dx(), QString());
    QMenu* menu = window->globeInput()->pickMenu();
    QVERIFY(menu);
    QVERIFY(menu->actions().size() >= 2);
    for (QAction* action : menu->actions())
        QVERIFY2(action->text().startsWith(QLatin1String("PY1")) && action->text().endsWith(QLatin1String("GG87")),
                 qPrintable(action->text()));
    menu->actions().at(1)->trigger();
    QCOMPARE(window->dx(), QStringLiteral("GG87"));
}

void TestMapClicks::clickOnTheSeaChoosesThePoint()
{
    hear({"CQ PY1AA GG87"});
    const GlobeProjector projector(*window->globe());
    QPointF sea;
    QVERIFY(projector.toPixel({-35, -20}, sea));  // the South Atlantic, far from the marker
    const QPoint at = sea.toPoint();
    QTest::mouseClick(window->globe(), Qt::LeftButton, {}, at);
    QCOMPARE(window->dx(), QString::fromStdString(globo::LocatorAt(*projector.fromPixel(at), 6)));
}

void TestMapClicks::doubleClickOnACqCallerRepliesOnce()
{
    QCOMPARE(window->dx(), QString());
    hear({"CQ PY1AA GG87", "PY2XYZ PY1CC GG87"});
    const QRect before = mapPlace(*window);
    QTest::mouseDClick(window->globe(), Qt::LeftButton, {}, markerOf("PY1AA"));
    QCOMPARE(window->dx(), QStringLiteral("GG87"));
    QTRY_VERIFY(wsjtxSide->hasPendingDatagrams());
    QTest::qWait(100);  // a second Reply, if one were sent, arrives meanwhile
    QCOMPARE(replies(), 1);
    // The panels' new figures and a status message move nothing.
    window->statusBar()->showMessage(QStringLiteral("WSJT-X: a responder a PY1AA"));
    QApplication::processEvents();
    QCOMPARE(mapPlace(*window), before);
}

void TestMapClicks::fitsALaptopScreen()
{
    hear({"CQ PY1AA GG87"});  // the on-air panel is shown
    QVERIFY(window->onAirDock()->isVisible());
    for (const char* dx : {"", "IM58kr"}) {
        QVERIFY(window->setDx(QString::fromLatin1(dx)));
        QApplication::processEvents();
        const QSize least = window->minimumSizeHint().expandedTo(window->minimumSize());
        QVERIFY2(least.width() <= 1280 && least.height() <= 700, qPrintable(QStringLiteral("%1x%2 with DX “%3”").arg(least.width()).arg(least.height()).arg(dx)));
    }
    window->resize(1366, 740);
    QApplication::processEvents();
    QVERIFY2(window->globe()->parentWidget()->width() >= 0.6 * window->width(),
             qPrintable(QString::number(window->globe()->parentWidget()->width())));
    // Every column of the spots table shows at its width, without scrolling, with its widest values.
    cluster::Spot spot;
    spot.spotter = "W3LPL";
    spot.frequencyKHz = 144174;
    spot.call = "EA8/DL1ABC";
    spot.minuteOfDay = 0;
    spot.dxGrid = "RF80";
    emit window->onAir()->cluster()->spotReceived(spot);
    QApplication::processEvents();
    auto* table = window->onAirDock()->findChild<QTableView*>();
    QVERIFY(table);
    QHeaderView* header = table->horizontalHeader();
    int sum = 0;
    for (int i = 0; i < header->count(); ++i) {
        const QString title = table->model()->headerData(i, Qt::Horizontal).toString();
        QVERIFY2(header->sectionSize(i) >= header->fontMetrics().horizontalAdvance(title) + 8, qPrintable(title));
        sum += header->sectionSize(i);
    }
    QVERIFY2(sum <= table->viewport()->width(), qPrintable(QStringLiteral("%1 > %2").arg(sum).arg(table->viewport()->width())));
}

QTEST_MAIN(TestMapClicks)
#include "tst_mapclicks.moc"
