// On the air, end to end on loopback: WSJT-X datagrams sent from the test
// become markers of the map's layers on a flat map, coloured by their square's
// state; a click makes a station the DX, a double-click answers its CQ with a Reply; the
// DX follows WSJT-X when asked; stations fade; a cluster node's spots fill
// the panel, newest first, by band, a click making one the DX.

#include "heardlayer.h"
#include "layerstack.h"
#include "onair.h"
#include "spotslayer.h"
#include "placement.h"
#include "spotspanel.h"

#include <QImage>
#include <QNetworkDatagram>
#include <QPainter>
#include <QSignalSpy>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>
#include <QtTest>

namespace {
int freeUdpPort()
{
    QUdpSocket probe;
    return probe.bind(QHostAddress::LocalHost, 0) ? probe.localPort() : 0;
}

// A flat map of the whole earth, 2 pixels a degree.
GlobeProjector flatMap()
{
    sphaerix::View view = sphaerix::View::Sized(720, 360);
    view.flat = true;
    view.radius = 360 / 3.14159265358979;
    return GlobeProjector(view);
}

QPointF pixelOf(double lat, double lon)
{
    QPointF at;
    flatMap().toPixel({lat, lon}, at);
    return at;
}
} // namespace

class TestOnAir : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void decodesBecomeMarkers();
    void clickChoosesDxDoubleClickAnswers();
    void followsWsjtxAndReportsItsGrid();
    void loggedSquaresTurnWorked();
    void loggedAdifRecords_data();
    void loggedAdifRecords();
    void stationsFade();
    void clusterSpotsFillThePanel();

private:
    void send(const wsjtx::Payload& payload);
    QImage picture() const;
    // A click or double-click of the map's layers at a point; false when none claims it.
    bool click(QPointF at) const;
    bool doubleClick(QPointF at) const;

    OnAir* onAir = nullptr;
    LayerStack* layers = nullptr;
    QUdpSocket* wsjtxSide = nullptr;
    int port = 0;
    std::int64_t clock = 1'800'000'000;
};

void TestOnAir::init()
{
    onAir = new OnAir;
    onAir->setClock([this] { return clock; });
    layers = new LayerStack(onAir);
    auto* spots = new SpotsLayer(onAir, nullptr, layers);
    layers->add(spots);
    layers->add(new HeardLayer(onAir, nullptr, spots, layers));
    port = freeUdpPort();
    QVERIFY(onAir->listener()->listen({}, port));
    wsjtxSide = new QUdpSocket;
    QVERIFY(wsjtxSide->bind(QHostAddress::LocalHost, 0));
}

void TestOnAir::cleanup()
{
    delete wsjtxSide;
    delete onAir;
}

void TestOnAir::send(const wsjtx::Payload& payload)
{
    const std::string bytes = wsjtx::EncodeDatagram({3, 0, {"WSJT-X"}, payload});
    wsjtxSide->writeDatagram(bytes.data(), qint64(bytes.size()), QHostAddress::LocalHost, quint16(port));
}

QImage TestOnAir::picture() const
{
    QImage image(720, 360, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    layers->paint(painter, flatMap());
    return image;
}

bool TestOnAir::click(QPointF at) const
{
    const std::vector<MapPick> picks = layers->picksAt(flatMap(), at);
    if (picks.empty())
        return false;
    picks[ChosenPick(picks).value_or(0)].click();
    return true;
}

bool TestOnAir::doubleClick(QPointF at) const
{
    const std::vector<MapPick> picks = layers->picksAt(flatMap(), at);
    if (picks.empty())
        return false;
    const MapPick& pick = picks[ChosenPick(picks).value_or(0)];
    (pick.doubleClick ? pick.doubleClick : pick.click)();
    return true;
}

namespace {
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
wsjtx::Status statusOf(const char* deGrid, const char* dxGrid)
{
    wsjtx::Status s;
    s.dialFrequency = 14074000;
    s.deCall = {"PY2XYZ"};
    s.deGrid = {deGrid};
    s.dxGrid = {dxGrid};
    return s;
}
} // namespace

void TestOnAir::decodesBecomeMarkers()
{
    QSignalSpy changed(onAir, &OnAir::changed);
    send(statusOf("GG66", ""));
    send(decodeOf("CQ K1ABC FN42"));
    send(decodeOf("K1ABC JA1XYZ PM95"));
    send(decodeOf("K1ABC JA1XYZ RR73"));  // no square: JA1XYZ stays in PM95
    send(decodeOf("<script>alert(1)</script>"));
    QTRY_COMPARE(onAir->heard().Stations().size(), std::size_t(2));
    const QImage image = picture();
    const QColor heard = OnAirOverlay::colourOf(onair::SquareState::Heard);
    const QPoint fn42 = pixelOf(42.5, -71).toPoint(), pm95 = pixelOf(35.5, 139).toPoint();
    QCOMPARE(image.pixelColor(fn42), heard);
    QCOMPARE(image.pixelColor(pm95), heard);
    // The CQ caller is drawn larger, with its call beside it.
    QCOMPARE(image.pixelColor(fn42 + QPoint(5, 0)), QColor(Qt::white));
    QVERIFY(image.pixelColor(pm95 + QPoint(5, 0)) == QColor(Qt::black));
    QCOMPARE(onAir->heard().Find("K1ABC")->band, std::string("20m"));
}

void TestOnAir::clickChoosesDxDoubleClickAnswers()
{
    send(decodeOf("CQ DX K1ABC FN42"));
    send(decodeOf("K1ABC JA1XYZ PM95"));
    QTRY_COMPARE(onAir->heard().Stations().size(), std::size_t(2));
    QTRY_VERIFY(wsjtxSide->hasPendingDatagrams());
    wsjtxSide->receiveDatagram();  // the replay asked of a newly heard WSJT-X
    QSignalSpy dx(onAir, &OnAir::dxChosen);
    QVERIFY(click(pixelOf(35.5, 139) + QPointF(3, 2)));
    QCOMPARE(dx.last().at(0).toString(), QStringLiteral("PM95"));
    QVERIFY(!click(pixelOf(0, 0)));
    // Only a CQ caller is answered.
    QVERIFY(doubleClick(pixelOf(35.5, 139)));
    QVERIFY(!wsjtxSide->waitForReadyRead(200));
    QVERIFY(doubleClick(pixelOf(42.5, -71)));
    QCOMPARE(dx.last().at(0).toString(), QStringLiteral("FN42"));
    QTRY_VERIFY(wsjtxSide->hasPendingDatagrams());
    const QByteArray bytes = wsjtxSide->receiveDatagram().data();
    const wsjtx::Decoded reply = wsjtx::DecodeDatagram(std::string_view(bytes.constData(), bytes.size()));
    QCOMPARE(reply.fault, wsjtx::Fault::None);
    const auto& r = std::get<wsjtx::Reply>(reply.message.payload);
    QCOMPARE(r.message.value, std::string("CQ DX K1ABC FN42"));
    QCOMPARE(r.deltaFrequency, 1200u);
    // Once WSJT-X clears its window the old decode cannot be answered.
    send(wsjtx::Clear{});
    QTRY_VERIFY(!onAir->heard().Find("K1ABC")->answerable);
    QSignalSpy said(onAir, &OnAir::statusMessage);
    QVERIFY(!onAir->answer(QStringLiteral("K1ABC")));
    QCOMPARE(said.size(), 1);
    QVERIFY(said.at(0).at(0).toString().contains(QStringLiteral("K1ABC")));
}

void TestOnAir::followsWsjtxAndReportsItsGrid()
{
    QSignalSpy dx(onAir, &OnAir::dxChosen);
    QSignalSpy qth(onAir, &OnAir::qthReported);
    send(statusOf("GG66", "FN42"));
    QTRY_COMPARE(qth.size(), 1);
    QCOMPARE(qth.at(0).at(0).toString(), QStringLiteral("GG66"));
    QCOMPARE(dx.size(), 0);  // not following
    onAir->setFollowWsjtx(true);
    send(statusOf("GG66", "KP20"));
    QTRY_COMPARE(dx.size(), 1);
    QCOMPARE(dx.at(0).at(0).toString(), QStringLiteral("KP20"));
    send(statusOf("GG66", "KP20"));  // the same DX again: nothing new
    send(statusOf("not a grid", "<b>x</b>"));
    QTRY_COMPARE(qth.size(), 3);
    QCOMPARE(dx.size(), 1);
}

void TestOnAir::loggedSquaresTurnWorked()
{
    send(statusOf("GG66", ""));  // on 20 m
    send(decodeOf("CQ K1ABC FN42"));
    send(decodeOf("CQ W9XYZ EN61"));
    QTRY_COMPARE(onAir->heard().Stations().size(), std::size_t(2));
    wsjtx::QsoLogged qso;
    qso.dxCall = {"K1ABC"};
    qso.dxGrid = {"FN42"};
    qso.txFrequency = 14075500;
    QSignalSpy status(onAir, &OnAir::statusMessage);
    send(qso);
    QTRY_COMPARE(onAir->squares().StateOf("FN42", "20m"), onair::SquareState::Worked);
    QVERIFY(status.last().at(0).toString().contains(QStringLiteral("K1ABC")));
    // Logged ADIF alone does the same.
    send(wsjtx::LoggedAdif{{"<adif_ver:5>3.1.0<EOH><call:5>W9XYZ<band:3>20M<gridsquare:6>EN61ab<EOR>"}});
    QTRY_COMPARE(onAir->squares().StateOf("EN61", "20m"), onair::SquareState::Worked);
    const QImage image = picture();
    QCOMPARE(image.pixelColor(pixelOf(42.5, -71).toPoint()), OnAirOverlay::colourOf(onair::SquareState::Worked));

    // The worked-grid log answers instead, when one is loaded.
    struct AllNew : onair::SquareStates {
        onair::SquareState StateOf(std::string_view, std::string_view) const override { return onair::SquareState::New; }
        void AddWorked(std::string_view, std::string_view) override {}
    } log;
    onAir->setSquareStates(&log);
    QCOMPARE(picture().pixelColor(pixelOf(42.5, -71).toPoint()), OnAirOverlay::colourOf(onair::SquareState::New));
    onAir->setSquareStates(nullptr);
}

void TestOnAir::loggedAdifRecords_data()
{
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("worked");  // "square band", or empty
    QTest::newRow("tags in any case") << "<CALL:5>W9XYZ<Band:3>15M<GridSquare:4>en61<EOR>" << "EN61 15m";
    QTest::newRow("a type indicator") << "<band:3:E>40m<gridsquare:6:G>EN61ab<eor>" << "EN61 40m";
    QTest::newRow("the station's own square is not the contact's") << "<my_gridsquare:4>GG66<band:3>20m<eor>" << "";
    QTest::newRow("a tag inside a comment is no field")
        << "<comment:20><gridsquare:4>EN61 x<band:3>20m<eor>" << "";
    QTest::newRow("no locator") << "<gridsquare:4>ZZ99<band:3>20m<eor>" << "";
}

// Each record alone: the squares of earlier rows are gone with the OnAir of init.
void TestOnAir::loggedAdifRecords()
{
    QFETCH(QString, record);
    QFETCH(QString, worked);
    send(wsjtx::LoggedAdif{{record.toStdString()}});
    send(wsjtx::LoggedAdif{{"<gridsquare:4>AA00<band:3>20m<eor>"}});  // a mark that both have been read
    QTRY_COMPARE(onAir->squares().StateOf("AA00", "20m"), onair::SquareState::Worked);
    if (worked.isEmpty()) {
        for (const char* square : {"EN61", "GG66", "ZZ99"})
            QCOMPARE(onAir->squares().StateOf(square, "20m"), onair::SquareState::Heard);
    } else {
        const QStringList parts = worked.split(u' ');
        QCOMPARE(onAir->squares().StateOf(parts[0].toStdString(), parts[1].toStdString()), onair::SquareState::Worked);
    }
}

void TestOnAir::stationsFade()
{
    onAir->setFadeMinutes(15);
    send(decodeOf("CQ K1ABC FN42"));
    QTRY_COMPARE(onAir->heard().Stations().size(), std::size_t(1));
    const QPoint fn42 = pixelOf(42.5, -71).toPoint();
    const QColor fresh = picture().pixelColor(fn42);
    clock += 10 * 60;
    const QColor faded = picture().pixelColor(fn42);
    QVERIFY(faded != fresh);
    QVERIFY(faded.value() < fresh.value());
    clock += 5 * 60;
    onAir->setFadeMinutes(15);  // expires what is due
    QVERIFY(onAir->heard().Stations().empty());
    QCOMPARE(picture().pixelColor(fn42), QColor(Qt::black));
}

void TestOnAir::clusterSpotsFillThePanel()
{
    QTcpServer node;
    QVERIFY(node.listen(QHostAddress::LocalHost, 0));
    logbook::CountryFile countries;
    QVERIFY(countries.Parse("Japan: 25: 45: AS: 36.40: -138.38: -9.0: JA:\n    JA;\n"));
    onAir->setCountryFile(std::make_shared<logbook::CountryFile>(countries));
    SpotsPanel panel;
    connect(onAir, &OnAir::spotsChanged, &panel, [&] { panel.showSpots(onAir->spots(), globo::LatLon{-23.5, -46.5}); });
    QVERIFY(onAir->cluster()->start(QStringLiteral("127.0.0.1"), node.serverPort(), QStringLiteral("PY2XYZ")));
    QTRY_VERIFY(node.hasPendingConnections());
    QTcpSocket* peer = node.nextPendingConnection();
    peer->write("login: ");
    QTRY_VERIFY(peer->bytesAvailable() > 0 || peer->waitForReadyRead(50));
    QCOMPARE(peer->readAll(), QByteArray("PY2XYZ\r\n"));
    peer->write("DX de W3LPL:     14025.0  JA1ABC       CW 599                      1234Z\r\n"
                "DX de K1TTT:      7074.0  K1ABC        FT8 <i>FN42</i>             1240Z\r\n"
                "DX de EA5WU-#:   14074.0  W1AW         FT8 FN31                    1241Z\r\n");
    QAbstractItemModel* t = panel.table()->model();
    QTRY_COMPARE(t->rowCount(), 3);
    const auto cell = [&](int row, int column, int role = Qt::DisplayRole) { return t->index(row, column).data(role).toString(); };
    QCOMPARE(cell(0, 2), QStringLiteral("W1AW"));
    QCOMPARE(cell(0, 0), QStringLiteral("1241Z"));
    QCOMPARE(cell(0, 1), QStringLiteral("14074.0"));
    QCOMPARE(cell(2, 2), QStringLiteral("JA1ABC"));
    QVERIFY(cell(2, 3).endsWith(QStringLiteral(" km")));
    QVERIFY(cell(2, 4).endsWith(QStringLiteral("°")));
    // The comment is shown as typed, never as markup.
    QVERIFY(cell(1, 2, Qt::ToolTipRole).contains(QStringLiteral("&lt;i&gt;FN42&lt;/i&gt;")));
    panel.setBand(QStringLiteral("20m"));
    QCOMPARE(t->rowCount(), 2);
    QSignalSpy chosen(&panel, &SpotsPanel::spotChosen);
    emit panel.table()->clicked(t->index(1, 2));
    QCOMPARE(chosen.last().at(0).toString(), QStringLiteral("JA1ABC"));
    QCOMPARE(chosen.last().at(1).toString().left(4), QStringLiteral("PM96"));
    // Spots are drawn too; a click on W1AW's makes it the DX.
    QSignalSpy dx(onAir, &OnAir::dxChosen);
    QVERIFY(click(pixelOf(41.5, -73)));
    QCOMPARE(dx.last().at(0).toString(), QStringLiteral("FN31"));
    onAir->cluster()->stop();
}

QTEST_MAIN(TestOnAir)
#include "tst_onair.moc"
