// The rig, the beam and the GPS in the window, as the user meets them: a click
// on a spot in the list tunes a (fake) rigctld; the band of the spots and the
// log follows the rig's; the antenna's wedge on the sphere, the flat map and the
// beam-heading map at a known heading; a GPS fix sets the QTH.

#include "beammap.h"
#include "beamwedgelayer.h"
#include "cluster_client.h"
#include "globowindow.h"
#include "gps_client.h"
#include "gpspanel.h"
#include "navigation.h"
#include "onair.h"
#include "placement.h"
#include "rig_client.h"
#include "rigpanel.h"
#include "rosterfeature.h"
#include "rosterpanel.h"
#include "spotspanel.h"
#include "tsphaerix.h"

#include <QComboBox>
#include <QDockWidget>
#include <QStatusBar>
#include "rigdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>

#include <QtTest>

namespace {
class FakeRigctld : public QObject {
public:
    QTcpServer server;
    QStringList heard;
    QByteArray frequency = "14074000\n";

    FakeRigctld()
    {
        server.listen(QHostAddress::LocalHost, 0);
        connect(&server, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = server.nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, this, [this, s] {
                while (s->canReadLine()) {
                    const QString line = QString::fromLatin1(s->readLine()).trimmed();
                    heard << line;
                    s->write(line == "f" ? frequency : line == "m" ? QByteArray("USB\n2400\n") : line == "t" ? QByteArray("0\n") : QByteArray("RPRT 0\n"));
                }
            });
        });
    }
};

// The same pixel with the wedge off and on differ by this much (sum of the channels).
int difference(QRgb a, QRgb b) { return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)); }
} // namespace

class TestRigWindow : public QObject {
    Q_OBJECT
private slots:
    void clickOnSpotTunesTheRig();
    void bandFollowsTheRig();
    void wedgeAtKnownHeading_data();
    void wedgeAtKnownHeading();
    void gpsFixSetsTheQth();
    void dialogTestAsksTheRig();
};

void TestRigWindow::clickOnSpotTunesTheRig()
{
    FakeRigctld fake;
    GloboWindow window;
    window.resize(1366, 740);
    window.show();
    window.setQth("GG66qs");
    RigClient* rig = window.rigPanel()->client();
    rig->setEndpoint("127.0.0.1", fake.server.serverPort());
    rig->setOn(true);
    QTRY_VERIFY(rig->frequency() == 14074000);
    cluster::Spot spot;
    spot.spotter = "W3LPL";
    spot.frequencyKHz = 14025.5;
    spot.call = "K1ABC";
    spot.comment = "CW 22 dB 25 WPM CQ";
    spot.minuteOfDay = 600;
    spot.dxGrid = "FN42";
    emit window.onAir()->cluster()->spotReceived(spot);
    QApplication::processEvents();
    window.onAirDock()->show();
    window.onAirDock()->raise();
    QTableView* table = window.spotsPanel()->table();
    QTRY_COMPARE(table->model()->rowCount(), 1);
    QApplication::processEvents();
    const QRect row = table->visualRect(table->model()->index(0, 2));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row.center());
    QTRY_VERIFY(fake.heard.contains("F 14025500"));
    QTRY_VERIFY(fake.heard.contains("M CW 0"));
    QCOMPARE(window.dx(), QString("FN42"));
    QTRY_VERIFY(window.statusBar()->currentMessage().startsWith("Rádio: sintonizado em"));
    for (const QString& line : fake.heard)
        QVERIFY2(!line.startsWith('T'), qPrintable(line));
}

void TestRigWindow::bandFollowsTheRig()
{
    FakeRigctld fake;
    GloboWindow window;
    RigClient* rig = window.rigPanel()->client();
    rig->setEndpoint("127.0.0.1", fake.server.serverPort());
    rig->setPollInterval(100);
    rig->setOn(true);
    QTRY_COMPARE(window.rigPanel()->band(), QString("20m"));
    QCOMPARE(window.spotsPanel()->band(), QString());  // not following yet
    window.rigPanel()->setFollowBand(true);
    QCOMPARE(window.spotsPanel()->band(), QString("20m"));
    QCOMPARE(window.onAir()->spotsBand(), QString("20m"));
    auto* logBand = window.findChild<QComboBox*>("logBand");
    QVERIFY(logBand);
    QCOMPARE(logBand->currentText(), QString("20 m"));
    QCOMPARE(window.roster()->panel()->filter().band, std::string("20m"));
    fake.frequency = "7074000\n";
    QTRY_COMPARE(window.spotsPanel()->band(), QString("40m"));
    QCOMPARE(logBand->currentText(), QString("40 m"));
    QCOMPARE(window.roster()->panel()->filter().band, std::string("40m"));
}

void TestRigWindow::wedgeAtKnownHeading_data()
{
    QTest::addColumn<QString>("view");
    QTest::newRow("sphere") << "sphere";
    QTest::newRow("flat") << "flat";
    QTest::newRow("beam-heading map") << "azimuthal";
}

// QTH on the equator at 0°, heading east, 60°: 30° east is inside, 30° north and west outside.
void TestRigWindow::wedgeAtKnownHeading()
{
    QFETCH(QString, view);
    GloboWindow window;
    window.setMapAreaSize(QSize(600, 600));
    window.setQth("JJ00aa");
    window.beamWedge()->setHeading(90);
    window.show();
    window.centreOnQth();
    window.navigator()->setFlat(view == "flat");
    window.setBeamMapShown(view == "azimuthal");
    QApplication::processEvents();
    const globo::LatLon qth{0.02, 0.04};  // the square's centre
    const globo::LatLon inside{0.02, 30}, north{30, 0.04}, west{0.02, -30};
    const auto pixelOf = [&](globo::LatLon p) {
        if (view == "azimuthal") {
            const sphaerix::AzimuthalView v = window.beamMap()->view();
            double x = 0, y = 0;
            v.toPixel(p.lat, p.lon, x, y);
            return QPoint(int(x), int(y));
        }
        QPointF pixel;
        GlobeProjector(*window.globe()).toPixel(p, pixel);
        return pixel.toPoint() + window.globe()->pos();  // the flat map sits inside the map's frame
    };
    window.beamWedge()->setShown(false);
    const QImage off = window.mapPicture();
    window.beamWedge()->setShown(true);
    const QImage on = window.mapPicture();
    QCOMPARE(on.size(), off.size());
    if (qEnvironmentVariableIsSet("RIG_TEST_PICTURES"))
        on.save(QStringLiteral("/tmp/wedge-%1.png").arg(view));
    Q_UNUSED(qth);
    const QPoint in = pixelOf(inside);
    QVERIFY2(difference(on.pixel(in), off.pixel(in)) > 20, qPrintable(QString("%1,%2").arg(in.x()).arg(in.y())));
    const QColor tint(on.pixel(in));
    QVERIFY(tint.green() > tint.red());  // toward the beam's teal
    for (const globo::LatLon& p : {north, west}) {
        const QPoint out = pixelOf(p);
        QCOMPARE(on.pixel(out), off.pixel(out));
    }
    // The rotator turns: the beam goes with it.
    window.beamWedge()->setHeading(0);
    const QImage turned = window.mapPicture();
    QVERIFY(difference(turned.pixel(pixelOf(north)), off.pixel(pixelOf(north))) > 20);
    QCOMPARE(turned.pixel(in), off.pixel(in));
}

void TestRigWindow::gpsFixSetsTheQth()
{
    QTcpServer gpsd;
    QVERIFY(gpsd.listen(QHostAddress::LocalHost, 0));
    QTcpSocket* peer = nullptr;
    connect(&gpsd, &QTcpServer::newConnection, this, [&] {
        peer = gpsd.nextPendingConnection();
        peer->write("{\"class\":\"VERSION\",\"release\":\"3.22\"}\n");
    });
    GloboWindow window;
    window.setQth("GG66qs");
    GpsClient* gps = window.gpsPanel()->client();
    gps->setEndpoint("127.0.0.1", gpsd.serverPort());
    gps->setOn(true);
    QTRY_VERIFY(peer);
    QByteArray asked;
    QTRY_VERIFY((asked += peer->readAll()).contains("?WATCH={\"enable\":true,\"json\":true}"));
    // No fix: the QTH stays.
    peer->write("{\"class\":\"TPV\",\"mode\":1}\n");
    QTRY_COMPARE(gps->fix(), gps::Fix::None);
    QCOMPARE(window.qth(), QString("GG66qs"));
    // An absurd latitude is shown, never used.
    peer->write("{\"class\":\"TPV\",\"mode\":3,\"lat\":200.0,\"lon\":-46.6}\n");
    QTRY_VERIFY(window.statusBar()->currentMessage().startsWith("GPS: resposta inesperada"));
    QCOMPARE(window.qth(), QString("GG66qs"));
    // São Paulo, then a step into the next square west.
    peer->write("{\"class\":\"TPV\",\"mode\":3,\"lat\":-23.5505,\"lon\":-46.6333}\n");
    QTRY_COMPARE(window.qth(), QString("GG66qk"));
    QCOMPARE(window.gpsPanel()->locator().left(6), QString("GG66qk"));
    QCOMPARE(window.gpsPanel()->locator().size(), 10);
    peer->write("{\"class\":\"TPV\",\"mode\":2,\"lat\":-23.5505,\"lon\":-48.1}\n");
    QTRY_COMPARE(window.qth().left(4), QString("GG56"));
    QTRY_VERIFY(window.statusBar()->currentMessage().startsWith("GPS: novo quadrado GG56"));
    // gpsd gone: the last QTH stays, and the state says why.
    const QString last = window.qth();
    peer->close();
    QTRY_VERIFY(gps->state().kind != FeedState::Kind::Connected);
    QCOMPARE(window.qth(), last);
}

// "Testar" asks the daemon at the address typed, and says what it answered or why not.
void TestRigWindow::dialogTestAsksTheRig()
{
    FakeRigctld fake;
    RigDialog dialog("localhost", 4532, 30);
    QCOMPARE(dialog.windowTitle(), QString("Rádio"));
    dialog.findChild<QLineEdit*>("hostEdit")->setText(" 127.0.0.1 ");
    dialog.findChild<QSpinBox*>("portSpin")->setValue(fake.server.serverPort());
    auto* test = dialog.findChild<QPushButton*>("testButton");
    QLabel* answer = dialog.findChild<QLabel*>("answerLabel");
    QTest::mouseClick(test, Qt::LeftButton);
    QTRY_COMPARE(answer->text(), QString("O rádio responde: %1").arg(RigPanel::frequencyText(14074000)));
    QVERIFY(test->isEnabled());
    QCOMPARE(dialog.host(), QString("127.0.0.1"));
    QCOMPARE(dialog.beamWidth(), 30);

    const quint16 closed = fake.server.serverPort();
    fake.server.close();
    QTest::mouseClick(test, Qt::LeftButton);
    QTRY_VERIFY2(answer->text().startsWith("Rádio:"), qPrintable(answer->text()));
    QVERIFY2(answer->text().contains(QString::number(closed)), qPrintable(answer->text()));
    QVERIFY(test->isEnabled());
}

QTEST_MAIN(TestRigWindow)
#include "tst_rigwindow.moc"
