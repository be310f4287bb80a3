// The on-air settings: the dialog's fields checked (a table of cases), OK
// restarting the listener and the cluster client and the settings file
// holding what it accepted, a bad port keeping the dialog open, the command
// line's values holding for one run; and the path from the QTH to the spot
// pointed at in the panel or on the map.

#include "globowindow.h"
#include "messages.h"
#include "onair.h"
#include "onairdialog.h"
#include "onairform.h"
#include "onairsettings.h"
#include "palette.h"
#include "path.h"
#include "placement.h"
#include "settingswriter.h"
#include "spotspanel.h"
#include "tsphaerix.h"
#include "windowstate.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QUdpSocket>
#include <QtTest>

namespace {
// Port 0 asks the system to choose one. The probe closes on return, so the port is free for the
// listener but not held for it. A failed bind gives 0.
int freeUdpPort()
{
    QUdpSocket probe;
    return probe.bind(QHostAddress::LocalHost, 0) ? probe.localPort() : 0;
}

// A cluster node on loopback that sends its spots once the callsign arrives.
struct Node {
    QTcpServer server;
    // Null until loggedIn has accepted a connection. The server owns the socket, so it goes when
    // the node does.
    QTcpSocket* peer = nullptr;
    bool listen() { return server.listen(QHostAddress::LocalHost, 0); }
    // The client runs in this thread: wait with the event loop turning.
    bool loggedIn(const QByteArray& call)
    {
        // False if no client connects within the default wait.
        if (!QTest::qWaitFor([this] { return server.hasPendingConnections(); }))
            return false;
        peer = server.nextPendingConnection();
        peer->write("login: ");
        // The line may arrive in pieces, so they are gathered until a newline comes. The whole
        // must then equal the callsign with CR LF: anything sent before or after it fails the
        // login.
        QByteArray got;
        const bool lineEnded = QTest::qWaitFor([&] {
            got += peer->readAll();
            return got.contains('\n');
        });
        return lineEnded && got == call + "\r\n";
    }
};
} // namespace

// Qt Test calls init and cleanup around each case, and around each row of formIsChecked, so every
// one gets a new window and a new directory.
class TestOnAirSettings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formIsChecked_data();
    void formIsChecked();
    void okRestartsAndRemembers();
    void badPortKeepsTheDialogOpen();
    void commandLineHoldsForTheRun();
    void spotPointedShowsItsPath();

private:
    OnAirDialog* openDialog();
    QLineEdit* edit(OnAirDialog* dialog, const char* name) { return dialog->findChild<QLineEdit*>(name); }
    void pressOk(OnAirDialog* dialog);

    GloboWindow* window = nullptr;
    std::unique_ptr<QTemporaryDir> dir;
};

void TestOnAirSettings::init()
{
    // Messages go to the test log as warnings, where they can be read beside a failure.
    messages::setHandler([](messages::Kind, const QString& text) { qWarning("%s", qPrintable(text)); });
    dir = std::make_unique<QTemporaryDir>();
    window = new GloboWindow;
    window->resize(900, 640);
    window->show();
    // The cases click buttons and grab the globe's picture, which need a window that is really on
    // screen.
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestOnAirSettings::cleanup()
{
    // The window goes first, while the handler is still in place, so whatever it reports on
    // closing reaches the log too.
    delete window;
    window = nullptr;
    messages::setHandler({});
}

void TestOnAirSettings::formIsChecked_data()
{
    // One field of a good form is changed per row. The same name is expected back as the field at
    // fault when the value is refused.
    QTest::addColumn<QString>("field");   // changed from a good form
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("problem");  // empty: accepted
    const QString port = QStringLiteral("%1: escreva um número de 1 a 65535.");
    const QString badCall = QStringLiteral("Indicativo: use de 2 a 16 letras, algarismos, / ou - (ex.: PY2XYZ, EA8/DL1ABC).");
    const QString badHost = QStringLiteral("Servidor do cluster: escreva o nome ou o endereço do nó, sem espaços.");
    // The value is repeated in the message just as typed, markup included, so the label showing it
    // must not read it as rich text.
    auto badGroup = [](const char* group) {
        return QStringLiteral("Grupo multicast do WSJT-X: %1 não é um endereço multicast (224.0.0.0 a 239.255.255.255, "
                              "ou ff00::/8); deixe vazio para 127.0.0.1.").arg(QLatin1String(group));
    };
    QTest::newRow("as it is") << "" << "" << "";
    QTest::newRow("port 1") << "wsjtxPort" << "1" << "";
    QTest::newRow("port 65535, spaced") << "wsjtxPort" << " 65535 " << "";
    QTest::newRow("port 0") << "wsjtxPort" << "0" << port.arg("Porta do WSJT-X");
    QTest::newRow("port 65536") << "wsjtxPort" << "65536" << port.arg("Porta do WSJT-X");
    // Digits only: QString::toInt would accept the plus sign, so conversion alone is not enough of
    // a check.
    QTest::newRow("port signed") << "wsjtxPort" << "+2237" << port.arg("Porta do WSJT-X");
    QTest::newRow("port empty") << "wsjtxPort" << "" << port.arg("Porta do WSJT-X");
    QTest::newRow("cluster port letters") << "clusterPort" << "73OO" << port.arg("Porta do cluster");
    QTest::newRow("group 224.0.0.0") << "wsjtxGroup" << "224.0.0.0" << "";
    QTest::newRow("group 239.255.255.255") << "wsjtxGroup" << "239.255.255.255" << "";
    QTest::newRow("group ff02::1") << "wsjtxGroup" << "ff02::1" << "";
    QTest::newRow("group 240.0.0.1") << "wsjtxGroup" << "240.0.0.1" << badGroup("240.0.0.1");
    QTest::newRow("group 223.255.255.255") << "wsjtxGroup" << "223.255.255.255" << badGroup("223.255.255.255");
    QTest::newRow("group unicast v6") << "wsjtxGroup" << "fe80::1" << badGroup("fe80::1");
    QTest::newRow("group a name") << "wsjtxGroup" << "<b>lan</b>" << badGroup("<b>lan</b>");
    QTest::newRow("call with slash and SSID") << "callsign" << "ea8/dl1abc-2" << "";
    QTest::newRow("call with a space") << "callsign" << "PY2 XYZ" << badCall;
    QTest::newRow("call ending in a slash") << "callsign" << "PY2XYZ/" << badCall;
    // 17 characters, one over the limit of 16.
    QTest::newRow("call too long") << "callsign" << "PY2XYZPY2XYZPY2XY" << badCall;
    // An empty callsign is refused here because the form has the cluster turned on, and the
    // cluster asks for it at login.
    QTest::newRow("call missing, cluster on") << "callsign" << "" << "Indicativo: o cluster pede o seu indicativo para entrar.";
    QTest::newRow("host with a space") << "clusterHost" << "dxc example.org" << badHost;
    // Spaces alone count as empty.
    QTest::newRow("host missing, cluster on") << "clusterHost" << "  " << badHost;
}

void TestOnAirSettings::formIsChecked()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(QString, problem);
    OnAirForm form;
    form.wsjtxPort = "2237";
    form.clusterOn = true;
    form.clusterHost = "dxc.example.org";
    form.clusterPort = "7300";
    form.callsign = "py2xyz";
    // The names match the rows' first column. The first row names no field, so the form stays
    // good.
    if (field == "wsjtxPort") form.wsjtxPort = value;
    if (field == "wsjtxGroup") form.wsjtxGroup = value;
    if (field == "clusterPort") form.clusterPort = value;
    if (field == "clusterHost") form.clusterHost = value;
    if (field == "callsign") form.callsign = value;
    const OnAirFormReading r = readOnAirForm(form, OnAirState());
    QCOMPARE(r.problem, problem);
    // The field is what lets the dialog put the focus on the value to correct, so it must be empty
    // when there is no problem.
    QCOMPARE(r.field, problem.isEmpty() ? QString() : field);
    if (problem.isEmpty()) {
        QCOMPARE(r.state.wsjtxPort, form.wsjtxPort.trimmed().toInt());
        QCOMPARE(r.state.wsjtxGroup, form.wsjtxGroup);
        QCOMPARE(r.state.callsign, form.callsign.trimmed().toUpper());
        // A round trip: the form filled from an accepted state reads back as that same state, so
        // opening the dialog and pressing OK without a change alters nothing.
        QCOMPARE(readOnAirForm(formOf(r.state), OnAirState()).state, r.state);
    }
}

// Returns null if no dialog appears or it isn't exposed in time. The click returns while the
// dialog is open, so the test can go on to fill it in. An earlier dialog must be gone first, or
// findChild could return that one.
OnAirDialog* TestOnAirSettings::openDialog()
{
    window->findChild<QPushButton*>("onAirSettingsButton")->click();
    auto* dialog = window->findChild<OnAirDialog*>();
    return dialog && QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
}

// A real mouse click, so a disabled or hidden button would not count as pressed.
void TestOnAirSettings::pressOk(OnAirDialog* dialog)
{
    QPushButton* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
    QTest::mouseClick(ok, Qt::LeftButton);
}

void TestOnAirSettings::okRestartsAndRemembers()
{
    // The file lives in the case's temporary directory, so the user's own settings are neither
    // read nor written.
    GloboSettings settings(dir->filePath("globo.ini"));
    SettingsWriter writer(settings, [this] { return captureState(*window); }, GloboState());
    window->onAirSettings()->start(OnAirState(), OnAirState());
    // start only takes the settings in; the listener and the cluster client begin with this second
    // call.
    window->onAirSettings()->startClients();  // as after the first picture
    Node node;
    QVERIFY(node.listen());
    const int port = freeUdpPort();

    // The QPointer turns null when the dialog is destroyed, which is how the test sees that OK was
    // accepted.
    QPointer<OnAirDialog> dialog = openDialog();
    QVERIFY(dialog);
    QCOMPARE(edit(dialog, "wsjtxPort")->text(), QString("2237"));
    edit(dialog, "wsjtxPort")->setText(QString::number(port));
    dialog->findChild<QCheckBox*>("clusterOn")->setChecked(true);
    edit(dialog, "clusterHost")->setText("127.0.0.1");
    edit(dialog, "clusterPort")->setText(QString::number(node.server.serverPort()));
    edit(dialog, "callsign")->setText("py2xyz/p");
    dialog->findChild<QCheckBox*>("followWsjtx")->setChecked(true);
    pressOk(dialog);
    QTRY_VERIFY(dialog.isNull());

    // The listener and the cluster client are kept as pointers and used again after they are
    // turned off: the dialog restarts and stops these same objects.
    WsjtxListener* listener = window->onAir()->listener();
    QVERIFY(listener->isListening());
    QCOMPARE(listener->port(), port);
    QCOMPARE(listener->group(), QString());
    ClusterClient* cluster = window->onAir()->cluster();
    QCOMPARE(cluster->host(), QString("127.0.0.1"));
    QCOMPARE(cluster->port(), int(node.server.serverPort()));
    // Typed in lower case, the callsign is in capitals here, at the node's login and in the file.
    QCOMPARE(cluster->callsign(), QString("PY2XYZ/P"));
    // The settings alone don't prove a connection; the node receiving the login does.
    QVERIFY(node.loggedIn("PY2XYZ/P"));
    QVERIFY(window->onAir()->followWsjtx());
    QVERIFY(window->spotsPanel()->follow());

    // The settings writer stores them after the click, as it does any change.
    QTRY_COMPARE(settings.load().onAir.wsjtxPort, port);
    // Read afresh from the file, once the wait above has seen the new port in it.
    const OnAirState stored = settings.load().onAir;
    QVERIFY(stored.clusterOn && stored.wsjtxOn && stored.followWsjtx);
    QCOMPARE(stored.clusterHost, QString("127.0.0.1"));
    QCOMPARE(stored.clusterPort, int(node.server.serverPort()));
    QCOMPARE(stored.callsign, QString("PY2XYZ/P"));

    // Turned off: the listener closes and the client stops.
    dialog = openDialog();
    dialog->findChild<QCheckBox*>("wsjtxOn")->setChecked(false);
    dialog->findChild<QCheckBox*>("clusterOn")->setChecked(false);
    pressOk(dialog);
    QTRY_VERIFY(dialog.isNull());
    // Both have stopped by the time the dialog is gone, so these two need no wait. The node learns
    // of it through the event loop and the file is written later, so the next two do.
    QVERIFY(!listener->isListening());
    QVERIFY(!cluster->isConnected());
    QTRY_COMPARE(node.peer->state(), QAbstractSocket::UnconnectedState);
    QTRY_VERIFY(!settings.load().onAir.clusterOn);
}

void TestOnAirSettings::badPortKeepsTheDialogOpen()
{
    const int port = freeUdpPort();
    OnAirState running;
    running.wsjtxPort = port;
    // The same state is given as remembered and as running, so nothing from a command line plays a
    // part.
    window->onAirSettings()->start(running, running);
    window->onAirSettings()->startClients();  // as after the first picture
    QPointer<OnAirDialog> dialog = openDialog();
    QVERIFY(dialog);
    auto* problem = dialog->findChild<QLabel*>("problem");
    QVERIFY(!problem->isVisible());
    edit(dialog, "wsjtxPort")->setText("70000");
    pressOk(dialog);
    // The answer to a refused form comes within the click, so the checks follow without waiting.
    QVERIFY(!dialog.isNull());
    QVERIFY(dialog->isVisible());
    QVERIFY(problem->isVisible());
    QCOMPARE(problem->text(), QString("Porta do WSJT-X: escreva um número de 1 a 65535."));
    // The message can repeat what was typed, such as <b>lan</b>, and plain text shows it
    // literally.
    QCOMPARE(problem->textFormat(), Qt::PlainText);
    QCOMPARE(dialog->focusWidget(), edit(dialog, "wsjtxPort"));
    QCOMPARE(window->onAir()->listener()->port(), port);  // nothing changed
    // Rejecting drops the bad port; the listener goes on with the one it has.
    dialog->reject();
}

void TestOnAirSettings::commandLineHoldsForTheRun()
{
    OnAirState remembered, forRun;
    remembered.wsjtxPort = freeUdpPort();
    forRun.wsjtxPort = freeUdpPort();
    forRun.clusterHost = "dxc.example.org";
    // The first state is what the settings file remembers, the second what this run uses.
    window->onAirSettings()->start(remembered, forRun);
    window->onAirSettings()->startClients();  // as after the first picture
    QCOMPARE(window->onAir()->listener()->port(), forRun.wsjtxPort);
    // The captured state is what the settings writer stores. It must hold the remembered values,
    // or one run with command-line options would change the settings for good.
    QCOMPARE(captureState(*window).onAir, remembered);
    // The dialog shows what runs.
    QPointer<OnAirDialog> dialog = openDialog();
    QCOMPARE(edit(dialog, "wsjtxPort")->text(), QString::number(forRun.wsjtxPort));
    QCOMPARE(edit(dialog, "clusterHost")->text(), QString("dxc.example.org"));
    dialog->reject();
}

void TestOnAirSettings::spotPointedShowsItsPath()
{
    TSphaerix* globe = window->globe();
    // Land, grid and night are turned off so that little else is drawn where the test looks for
    // the path's colour.
    globe->setLandShow(false);
    globe->setFlat(true);
    globe->setActive(true);
    window->setGridShown(false);
    window->setNightShown(false);
    // The centre of GG66 is -23.5, -47, where the path worked out below begins; FN31 in the spot
    // gives its other end, 41.5, -73.
    QVERIFY(window->setQth("GG66"));
    Node node;
    QVERIFY(node.listen());
    // Started directly, without the dialog or the settings, as only the spots matter here.
    QVERIFY(window->onAir()->cluster()->start("127.0.0.1", node.server.serverPort(), "PY2XYZ"));
    QVERIFY(node.loggedIn("PY2XYZ"));
    node.peer->write("DX de EA5WU-#:   14074.0  W1AW         FT8 FN31                    1241Z\r\n");
    QTableView* table = window->spotsPanel()->table();
    QTRY_COMPARE(table->model()->rowCount(), 1);

    // Half-way along the path, far from both markers.
    const globo::LatLon half = globo::GreatCirclePath({-23.5, -47}, {41.5, -73}, 3)[1];
    // Three points are asked for, the two ends and the middle, so index 1 is the half-way point.
    QPointF middle;
    QVERIFY(GlobeProjector(*globe).toPixel(half, middle));
    // Looks at the 5 by 5 pixels around the middle, as rounding may move the line a little, and
    // allows each colour channel a difference under 30 for its blended edges.
    auto pathShown = [&] {
        const QImage image = globe->grab().toImage();
        for (int dx = -2; dx <= 2; ++dx)
            for (int dy = -2; dy <= 2; ++dy) {
                const QColor c = image.pixelColor(middle.toPoint() + QPoint(dx, dy));
                if (std::abs(c.red() - palette::spot.red()) < 30 && std::abs(c.green() - palette::spot.green()) < 30 &&
                    std::abs(c.blue() - palette::spot.blue()) < 30)
                    return true;
            }
        return false;
    };
    // Checked before a spot is chosen: this shows the background has no such colour there, so
    // finding it later means the path was drawn.
    QVERIFY(!pathShown());
    QCOMPARE(window->onAir()->pathSpot(), QString());

    // Selected in the panel.
    table->selectRow(0);
    QCOMPARE(window->onAir()->pathSpot(), QString("W1AW"));
    QVERIFY(pathShown());
    // Kept while other spots arrive.
    node.peer->write("DX de K1TTT:      7074.0  K1ABC        FT8 FN42                    1240Z\r\n");
    // The new row may shift the selected one, so the path has to follow the spot and not the row
    // number.
    QTRY_COMPARE(table->model()->rowCount(), 2);
    QCOMPARE(window->onAir()->pathSpot(), QString("W1AW"));
    table->clearSelection();
    QVERIFY(!pathShown());

    // Under the pointer on the map, and no longer once it moves off.
    QPointF spotAt;
    QVERIFY(GlobeProjector(*globe).toPixel({41.5, -73}, spotAt));
    // The event goes straight to the globe, so the result doesn't depend on where the real pointer
    // is.
    auto move = [&](QPointF at) {
        QMouseEvent e(QEvent::MouseMove, at, globe->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(globe, &e);
    };
    // The readout names the spot under the pointer.
    const QLabel* readout = window->findChild<QLabel*>("readoutLabel");
    // A little off the centre, as a spot must answer to a pointer near it. The move below, 40
    // pixels each way, is about 57 away and must let go of it.
    move(spotAt + QPointF(2, 1));
    QCOMPARE(window->onAir()->pathSpot(), QString("W1AW"));
    QVERIFY2(readout->text().endsWith("spot W1AW em 14074.0 kHz"), qPrintable(readout->text()));
    QVERIFY(pathShown());
    move(spotAt + QPointF(40, 40));
    QCOMPARE(window->onAir()->pathSpot(), QString());
    QVERIFY2(!readout->text().contains("W1AW"), qPrintable(readout->text()));
    QVERIFY(!pathShown());
    // The node is destroyed when this function ends, before cleanup deletes the window, so the
    // client is stopped first and doesn't find its connection cut.
    window->onAir()->cluster()->stop();
}

// Unlike a test without an application object, this one has windows, so it needs the QApplication
// this macro makes.
QTEST_MAIN(TestOnAirSettings)
#include "tst_onair_settings.moc"
