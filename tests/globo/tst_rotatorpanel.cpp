// The rotator's part of the globo window, against a stand-in daemon on a local
// port that answers as rotctld does.

#include "bearing.h"
#include "feedindicator.h"
#include "globowindow.h"
#include "messages.h"
#include "palette.h"
#include "placement.h"
#include "rotator_client.h"
#include "rotatordialog.h"
#include "rotatorpanel.h"
#include "tsphaerix.h"
#include "windowstate.h"

#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

// Qt Test runs init() before and cleanup() after each row of each test, so a case starts with its
// own window and its own listening server. A test acts on the window, takes the connection with
// accept(), checks a request with nextLine() and then writes the reply by hand. The test's sockets
// live in the test's thread, so waiting has to run the event loop, as qWaitFor() and the QTRY_
// macros do; a blocking wait would starve them.
class TestRotatorPanel : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pointsByButtonsAndKeys_data();
    void pointsByButtonsAndKeys();
    void pointingNeedsBothStations();
    void escapeStopsOnlyAConnectedRotator();
    void reportedAzimuthIsASecondBearingLine();
    void lostConnectionShowsOnce();
    void misbehavingDaemon_data();
    void misbehavingDaemon();
    void refusalEndsWithTheNextSuccess();
    void noDaemonIsNoStoppedRotator();
    void dialogTestsTheDaemon_data();
    void dialogTestsTheDaemon();
    void stateRoundTrip_data();
    void stateRoundTrip();

private:
    // Returns null when no client connects in time. The socket is a child of the server, so
    // cleanup() frees it with the server and no test deletes it.
    QTcpSocket* accept();
    // Returns the request with its newline, or an empty array for a null socket or on a timeout. A
    // failed accept() thus ends in a failed comparison, provided the test compares the line before
    // it writes to the socket.
    QByteArray nextLine(QTcpSocket* daemon);
    // Looked up by object name on each call, because every case has a new window; a name that
    // matches nothing gives null.
    QLabel* status() { return window->findChild<QLabel*>("rotatorStatus"); }
    QPushButton* button(const char* name) { return window->findChild<QPushButton*>(name); }

    GloboWindow* window = nullptr;
    QTcpServer* server = nullptr;
    // Texts that reached the message handler during the case. cleanup() requires the list to be
    // empty, so a test fails if the window raises a message on the way.
    QStringList shown;
};

// The handler goes in first, so messages from the window's construction are caught too. The server
// must listen before the window gets its endpoint, since port 0 lets the system pick a free port
// that is known only afterwards. The window has to be active for the key tests. The two stations
// give the bearings the tests expect: 30° by the short path and 210° by the long one.
void TestRotatorPanel::init()
{
    shown.clear();
    messages::setHandler([this](messages::Kind, const QString& text) { shown << text; });
    server = new QTcpServer;
    QVERIFY(server->listen(QHostAddress::LocalHost, 0));
    window = new GloboWindow;
    window->resize(900, 640);
    window->rotatorPanel()->client()->setEndpoint("127.0.0.1", server->serverPort());
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    QVERIFY(window->setQth("GG66qs"));
    QVERIFY(window->setDx("IM58kr"));
}

// The window goes before the server, so it is no longer there to report a lost connection when the
// server closes its sockets. The handler captures this test object and stays until the window is
// gone, which also catches messages from its destruction. The check comes last because a failing
// QVERIFY returns at once and would skip the deletions.
void TestRotatorPanel::cleanup()
{
    delete window;
    window = nullptr;
    delete server;
    server = nullptr;
    messages::setHandler({});
    QVERIFY(shown.isEmpty());
}

QTcpSocket* TestRotatorPanel::accept()
{
    if (!QTest::qWaitFor([&] { return server->hasPendingConnections(); }, 10000))
        return nullptr;
    return server->nextPendingConnection();
}

QByteArray TestRotatorPanel::nextLine(QTcpSocket* daemon)
{
    // canReadLine() holds back until a newline is there, so a request that arrives in pieces is
    // never compared half read.
    if (!daemon || !QTest::qWaitFor([&] { return daemon->canReadLine(); }, 10000))
        return {};
    return daemon->readLine();
}

void TestRotatorPanel::pointsByButtonsAndKeys_data()
{
    QTest::addColumn<QString>("clicked");  // a button, or empty for the key
    // The button rows leave a default value here, which the test does not use when a button is
    // named.
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<QString>("shownText");
    QTest::newRow("short path button") << "pointShortButton" << QKeyCombination() << QByteArray("P 30 0\n") << "Rotor: apontando para 30°";
    // The long path leaves in the opposite direction: 30 + 180 = 210.
    QTest::newRow("long path button") << "pointLongButton" << QKeyCombination() << QByteArray("P 210 0\n") << "Rotor: apontando para 210°";
    QTest::newRow("stop button") << "stopButton" << QKeyCombination() << QByteArray("S\n") << "Rotor: parando";
    QTest::newRow("key P") << "" << QKeyCombination(Qt::Key_P) << QByteArray("P 30 0\n") << "Rotor: apontando para 30°";
    QTest::newRow("key Shift+P") << "" << (Qt::SHIFT | Qt::Key_P) << QByteArray("P 210 0\n")
                                 << "Rotor: apontando para 210°";
    QTest::newRow("Alt+P from a field") << "" << (Qt::ALT | Qt::Key_P) << QByteArray("P 30 0\n")
                                        << "Rotor: apontando para 30°";
    QTest::newRow("Alt+L from a field") << "" << (Qt::ALT | Qt::Key_L) << QByteArray("P 210 0\n")
                                        << "Rotor: apontando para 210°";
    QTest::newRow("Alt+R from a field") << "" << (Qt::ALT | Qt::Key_R) << QByteArray("S\n") << "Rotor: parando";
}

// The daemon never answers in this test, so the status text cannot come from a reply: the panel
// has to show the order as soon as it is given. The request is then read from the socket to prove
// that the text and the command agree.
void TestRotatorPanel::pointsByButtonsAndKeys()
{
    QFETCH(QString, clicked);
    QFETCH(QKeyCombination, key);
    QFETCH(QByteArray, sent);
    QFETCH(QString, shownText);
    // The letter after each ampersand is the button's mnemonic: Alt+P, Alt+L and Alt+R, the keys
    // that the last three rows press. A new wording that moves an ampersand changes the key as
    // well.
    QCOMPARE(button("pointShortButton")->text(), QString("A&pontar (curto)"));
    QCOMPARE(button("pointLongButton")->text(), QString("Apontar (&longo)"));
    QCOMPARE(button("stopButton")->text(), QString("Pa&rar"));
    if (!clicked.isEmpty()) {
        QTest::mouseClick(window->findChild<QPushButton*>(clicked), Qt::LeftButton);
    } else {
        // Plain keys on the globe; mnemonics from the QTH field, which takes plain letters.
        QWidget* target = key.keyboardModifiers() & Qt::AltModifier ? window->findChild<QLineEdit*>("qthEdit")
                                                                    : static_cast<QWidget*>(window->globe());
        target->setFocus();
        QTest::keyClick(target, key.key(), key.keyboardModifiers());
        // The key must not have ended up as text in the QTH field, which had the focus in the Alt
        // rows.
        QCOMPARE(window->qth(), QString("GG66qs"));
    }
    QTRY_COMPARE(status()->text(), shownText);  // a mnemonic clicks the button after a moment
    QCOMPARE(nextLine(accept()), sent);
}

void TestRotatorPanel::pointingNeedsBothStations()
{
    // An empty DX is accepted and clears the station, which leaves no bearing to point to.
    QVERIFY(window->setDx(""));
    QVERIFY(!button("pointShortButton")->isEnabled());
    QVERIFY(!button("pointLongButton")->isEnabled());
    window->globe()->setFocus();
    // The key has to obey the same condition as the buttons; a disabled button alone would not
    // prove that.
    QTest::keyClick(window->globe(), Qt::Key_P);
    QVERIFY(status()->text().isEmpty());
    QVERIFY(window->setDx("IM58kr"));
    QVERIFY(button("pointShortButton")->isEnabled());
    // Typing a "p" into a locator is typing, not pointing.
    QLineEdit* dx = window->findChild<QLineEdit*>("dxEdit");
    dx->setFocus();
    dx->clear();
    QTest::keyClick(dx, Qt::Key_P);
    QCOMPARE(dx->text(), QString("p"));
    QVERIFY(status()->text().isEmpty());
    // That nothing connects can only be seen by waiting: the pause runs the event loop, so an
    // attempt to connect would show up in the server.
    QTest::qWait(100);
    QVERIFY(!server->hasPendingConnections());
}

void TestRotatorPanel::escapeStopsOnlyAConnectedRotator()
{
    // No daemon connected: Esc does nothing, not even try to connect.
    window->globe()->setFocus();
    QTest::keyClick(window->globe(), Qt::Key_Escape);
    QVERIFY(status()->text().isEmpty());
    QTest::qWait(100);
    QVERIFY(!server->hasPendingConnections());

    QTest::mouseClick(button("pointShortButton"), Qt::LeftButton);
    QTcpSocket* daemon = accept();
    QCOMPARE(nextLine(daemon), QByteArray("P 30 0\n"));
    daemon->write("RPRT 0\n");
    // Esc acts only on a connected client, so the test waits for the connection before it presses
    // the key again.
    QTRY_VERIFY(window->rotatorPanel()->client()->isConnected());
    QTest::keyClick(window->globe(), Qt::Key_Escape);
    QTRY_COMPARE(status()->text(), QString("Rotor: parando"));
    QByteArray line = nextLine(daemon);
    // If a poll came first it is left unanswered here, so the stop has to arrive without waiting
    // for the reply to the poll.
    if (line == "p\n")  // a position poll may come first
        line = nextLine(daemon);
    QCOMPARE(line, QByteArray("S\n"));
}

void TestRotatorPanel::reportedAzimuthIsASecondBearingLine()
{
    TSphaerix* globe = window->globe();
    // The test judges by colour alone, so the land is hidden before any pixel is sampled.
    globe->setLandShow(false);
    globe->setActive(true);
    window->centreOnQth();
    globo::LatLon qth;
    QVERIFY(globe->LocatorToLatLong("GG66qs", qth.lat, qth.lon));
    // A point on the 45° bearing, away from the path to the DX (30°).
    Projected along = projectOnGlobe(*globe, globo::BearingLine(qth, 45, 19)[3]);
    // A point on the far side of the globe would have no meaningful pixel to look at.
    QVERIFY(along.visible);
    // Looks for the rotator's colour in the 7 × 7 pixels around a point. Red, green and blue may
    // each be off by up to 29, which leaves room for a line blended with its background and for a
    // position rounded to whole pixels.
    auto lineNear = [&](const QImage& image, QPoint pixel) {
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                const QColor c = image.pixelColor(pixel + QPoint(dx, dy));
                if (std::abs(c.red() - palette::rotator.red()) < 30 && std::abs(c.green() - palette::rotator.green()) < 30
                    && std::abs(c.blue() - palette::rotator.blue()) < 30)
                    return true;
            }
        return false;
    };
    // The baseline: with nothing reported yet the colour must be absent, or finding it later would
    // prove nothing.
    QVERIFY(!lineNear(globe->grab().toImage(), along.pixel));

    QTest::mouseClick(button("pointShortButton"), Qt::LeftButton);
    QTcpSocket* daemon = accept();
    QCOMPARE(nextLine(daemon), QByteArray("P 30 0\n"));
    daemon->write("RPRT 0\n");
    QCOMPARE(nextLine(daemon), QByteArray("p\n"));  // polling
    // The reply to a poll is two lines, azimuth and elevation. 405.4 − 360 = 45.4, which is shown
    // and reported as 45.
    daemon->write("405.4\n0.000000\n");             // a 0..450° rotator past north
    QTRY_COMPARE(status()->text(), QString("Rotor: 45°"));
    QCOMPARE(window->rotatorPanel()->reportedAzimuth(), std::optional<int>(45));
    along = projectOnGlobe(*globe, globo::BearingLine(qth, 45, 19)[3]);  // the panel's texts may have moved the map
    QVERIFY(lineNear(globe->grab().toImage(), along.pixel));

    // A daemon's error is shown, and the connection and the last position stay.
    QCOMPARE(nextLine(daemon), QByteArray("p\n"));
    daemon->write("RPRT -5\n");
    QTRY_COMPARE(status()->text(), QString("Rotor recusou «p»: tempo de comunicação esgotado (RPRT -5, RIG_ETIMEOUT)"));
    QCOMPARE(window->rotatorPanel()->reportedAzimuth(), std::optional<int>(45));
    QVERIFY(window->rotatorPanel()->client()->isConnected());

    // Flat map: the line follows, split at the date line as the path is.
    globe->setFlat(true);
    // The same point on the earth has another pixel on the flat map, so it is projected again
    // after the switch.
    const Projected flat = projectOnGlobe(*globe, globo::BearingLine(qth, 45, 19)[3]);
    QVERIFY(lineNear(globe->grab().toImage(), flat.pixel));
}

// The daemon closes a working connection. The panel must say so once, forget the azimuth, stay
// disconnected by itself and connect again at the next click.
void TestRotatorPanel::lostConnectionShowsOnce()
{
    QTest::mouseClick(button("pointLongButton"), Qt::LeftButton);
    QTcpSocket* daemon = accept();
    QCOMPARE(nextLine(daemon), QByteArray("P 210 0\n"));
    daemon->write("RPRT 0\n");
    QCOMPARE(nextLine(daemon), QByteArray("p\n"));
    daemon->write("12\n0\n");
    QTRY_COMPARE(status()->text(), QString("Rotor: 12°"));
    QStringList seen;
    // Connected only after a good exchange, so the list holds just the failures that follow the
    // close.
    connect(window->rotatorPanel()->client(), &RotatorClient::failed, this, [&](const QString& m) { seen << m; });
    daemon->close();
    const QString lost = QString("Rotor: conexão com 127.0.0.1:%1 perdida").arg(server->serverPort());
    QTRY_COMPARE(status()->text(), lost);
    // A lost connection drops the last position, while an error reply from a live daemon keeps it.
    QCOMPARE(window->rotatorPanel()->reportedAzimuth(), std::nullopt);
    // Time for a repeated report or an unasked reconnection to show up; the two checks below rule
    // out both.
    QTest::qWait(1200);
    QCOMPARE(seen, QStringList{lost});
    QVERIFY(!server->hasPendingConnections());

    QTest::mouseClick(button("pointShortButton"), Qt::LeftButton);  // connects again
    QCOMPARE(nextLine(accept()), QByteArray("P 30 0\n"));
}

void TestRotatorPanel::misbehavingDaemon_data()
{
    QTest::addColumn<QList<QByteArray>>("script");  // the line expected, then the answer, in turn
    QTest::addColumn<QString>("shownText");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("reported");  // -1 for none
    // The refusal must outlast good polls: the status text keeps the error while the reported
    // azimuth still moves on from 123 to 124. The last pair takes one more poll and writes
    // nothing, so the case ends on an open request.
    QTest::newRow("refused turn stays in view")
        << QList<QByteArray>{"P 30 0\n", "RPRT -1\n", "p\n", "123\n0\n", "p\n", "124\n0\n", "p\n", ""}
        << "Rotor recusou «P 30 0»: parâmetro inválido (RPRT -1, RIG_EINVAL)" << "refused" << 124;
    // Only code 0 means success, so a positive code is a refusal too, shown without a RIG_ name.
    QTest::newRow("positive code, no name")
        << QList<QByteArray>{"P 30 0\n", "RPRT 5\n"} << "Rotor recusou «P 30 0»: erro desconhecido (RPRT 5)"
        << "refused" << -1;
    // This code has no positive counterpart in an int, so negating it would overflow; the number
    // has to appear as it was sent.
    QTest::newRow("smallest int as sent")
        << QList<QByteArray>{"P 30 0\n", "RPRT -2147483648\n"}
        << "Rotor recusou «P 30 0»: erro desconhecido (RPRT -2147483648)" << "refused" << -1;
    // A valid double, but far outside the range of int, where a conversion would be undefined. It
    // has to be refused before it is rounded.
    QTest::newRow("huge azimuth") << QList<QByteArray>{"P 30 0\n", "RPRT 0\n", "p\n", "1e308\n0\n"}
                                  << "Rotor: resposta inesperada «1e308» a «p»" << "unreachable" << -1;
    // Below the smallest normal double, about 2.2e-308. It is refused although it would round to
    // 0.
    QTest::newRow("subnormal azimuth") << QList<QByteArray>{"P 30 0\n", "RPRT 0\n", "p\n", "1e-320\n0\n"}
                                       << "Rotor: resposta inesperada «1e-320» a «p»" << "unreachable" << -1;
    // 1e10 is above the largest int, 2147483647. The bad reply also discards the 20 reported
    // before it, hence -1.
    QTest::newRow("ten billion after a good one")
        << QList<QByteArray>{"P 30 0\n", "RPRT 0\n", "p\n", "20\n0\n", "p\n", "1e10\n0\n"}
        << "Rotor: resposta inesperada «1e10» a «p»" << "unreachable" << -1;
    // 12 is still short of the 30 ordered, so the rotator counts as turning.
    QTest::newRow("turning") << QList<QByteArray>{"P 30 0\n", "RPRT 0\n", "p\n", "12\n0\n"} << "Rotor: 12°"
                             << "turning" << 12;
    // 29.6 rounds to 30, the azimuth ordered, so the turn counts as finished.
    QTest::newRow("arrived") << QList<QByteArray>{"P 30 0\n", "RPRT 0\n", "p\n", "29.6\n0\n"} << "Rotor: 30°"
                             << "idle" << 30;
}

// A stand-in daemon that misbehaves, answering the short-path turn and the polls in turn.
void TestRotatorPanel::misbehavingDaemon()
{
    QFETCH(QList<QByteArray>, script);
    QFETCH(QString, shownText);
    QFETCH(QString, state);
    QFETCH(int, reported);
    QCOMPARE(window->rotatorPanel()->property("rotatorState").toString(), QString("off"));
    QTest::mouseClick(button("pointShortButton"), Qt::LeftButton);
    QTcpSocket* daemon = accept();
    // Each step reads one request and then sends one answer, so a script of four entries makes two
    // exchanges. The bound i + 1 < size keeps the answer's index inside the list.
    for (qsizetype i = 0; i + 1 < script.size(); i += 2) {
        QCOMPARE(nextLine(daemon), script[i]);
        daemon->write(script[i + 1]);
    }
    QTRY_COMPARE(status()->text(), shownText);
    QTRY_COMPARE(window->rotatorPanel()->property("rotatorState").toString(), state);
    QCOMPARE(window->rotatorPanel()->reportedAzimuth(), reported < 0 ? std::nullopt : std::optional<int>(reported));
    // The text quotes what the daemon sent, so it must not be interpreted as markup.
    QCOMPARE(status()->textFormat(), Qt::PlainText);
    // Two states have similar words: "recusou" is a live daemon that turned down a command,
    // "recusado" is one that cannot be reached or whose reply cannot be used.
    const QMap<QString, QString> words{
        {"refused", "recusou"}, {"turning", "girando"}, {"idle", "parado"}, {"unreachable", "recusado"}};
    QCOMPARE(window->rotatorPanel()->stateLabel()->text(), words.value(state));
}

// Once a turn is refused, the state stays "refused" until the daemon accepts another turn. Neither
// a new click nor a good poll in between ends it.
void TestRotatorPanel::refusalEndsWithTheNextSuccess()
{
    QTest::mouseClick(button("pointShortButton"), Qt::LeftButton);
    QTcpSocket* daemon = accept();
    QCOMPARE(nextLine(daemon), QByteArray("P 30 0\n"));
    daemon->write("RPRT -9\n");
    QTRY_COMPARE(window->rotatorPanel()->property("rotatorState").toString(), QString("refused"));
    QTest::mouseClick(button("pointShortButton"), Qt::LeftButton);
    // The text follows the click at once, while the state waits for the daemon's answer.
    QCOMPARE(status()->text(), QString("Rotor: apontando para 30°"));
    QByteArray line = nextLine(daemon);
    if (line == "p\n") {  // a poll went first
        daemon->write("3\n0\n");
        line = nextLine(daemon);
    }
    QCOMPARE(line, QByteArray("P 30 0\n"));
    QCOMPARE(window->rotatorPanel()->property("rotatorState").toString(), QString("refused"));
    daemon->write("RPRT 0\n");
    QTRY_COMPARE(window->rotatorPanel()->property("rotatorState").toString(), QString("turning"));
    QCOMPARE(nextLine(daemon), QByteArray("p\n"));
    // 30 is the azimuth ordered, so the accepted turn ends here and the state goes from turning to
    // idle.
    daemon->write("30\n0\n");
    QTRY_COMPARE(status()->text(), QString("Rotor: 30°"));
    QCOMPARE(window->rotatorPanel()->property("rotatorState").toString(), QString("idle"));
}

// Having no daemon must not look like a rotator at rest. The panel starts as "off", shows that it
// is connecting, and ends as "unreachable", never with the word "parado" of the idle state.
void TestRotatorPanel::noDaemonIsNoStoppedRotator()
{
    RotatorPanel* panel = window->rotatorPanel();
    QCOMPARE(panel->property("rotatorState").toString(), QString("off"));
    QCOMPARE(panel->stateLabel()->text(), QString("desligado"));
    // Read before the server closes, because serverPort() returns 0 once it no longer listens.
    const quint16 port = server->serverPort();
    server->close();  // nobody listens there now
    QTest::mouseClick(button("pointShortButton"), Qt::LeftButton);
    // Compared without waiting: the label has to change by the time the click returns.
    QCOMPARE(panel->stateLabel()->text(), QString("a ligar…"));
    QTRY_COMPARE(status()->text(), QString("Rotor: conexão recusada em 127.0.0.1:%1 (o rotctld está rodando?)").arg(port));
    QCOMPARE(panel->property("rotatorState").toString(), QString("unreachable"));
    QCOMPARE(panel->stateLabel()->text(), QString("recusado"));
    QVERIFY(panel->stateLabel()->styleSheet().contains("#c00000"));
    // The feed indicator keeps a state of its own, which must agree with the panel's label.
    QCOMPARE(window->findChild<FeedIndicator*>("rotatorFeed")->state().kind, FeedState::Kind::Refused);
}

void TestRotatorPanel::dialogTestsTheDaemon_data()
{
    // The %1 in the row without a daemon stands for the port, which is known only when the test
    // runs.
    QTest::addColumn<QByteArray>("answer");  // empty: nobody listens
    QTest::addColumn<QString>("shownText");
    QTest::newRow("position") << QByteArray("123.000000\n4.500000\n") << "O rotor responde: azimute 123.0°, elevação 4.5°";
    QTest::newRow("daemon error") << QByteArray("RPRT -6\n") << "Rotor recusou «p»: erro de entrada/saída (RPRT -6, RIG_EIO)";
    QTest::newRow("refused") << QByteArray() << "Rotor: conexão recusada em 127.0.0.1:%1 (o rotctld está rodando?)";
    QTest::newRow("absurd position") << QByteArray("1e308\n0\n") << "Rotor: resposta inesperada «1e308» a «p»";
    // The label must show the tags as characters instead of turning the x bold.
    QTest::newRow("markup shown as text") << QByteArray("<b>x</b>\n") << "Rotor: resposta inesperada «<b>x</b>» a «p»";
}

void TestRotatorPanel::dialogTestsTheDaemon()
{
    QFETCH(QByteArray, answer);
    QFETCH(QString, shownText);
    quint16 port = server->serverPort();
    if (answer.isEmpty()) {
        server->close();
        // Only this row has a placeholder; calling arg() on the other texts would make Qt warn
        // about a missing one.
        shownText = shownText.arg(port);
    }
    // Opened with another host and port than the test then enters, so a connection to the server
    // proves that the fields' present contents are used.
    RotatorDialog dialog("localhost", 4533, window);
    QCOMPARE(dialog.windowTitle(), QString("Rotor"));
    QCOMPARE(dialog.findChild<QPushButton*>("testButton")->text(), QString("Testar"));
    // The spaces around the address have to be trimmed, as host() confirms at the end.
    dialog.findChild<QLineEdit*>("hostEdit")->setText(" 127.0.0.1 ");
    dialog.findChild<QSpinBox*>("portSpin")->setValue(port);
    QTest::mouseClick(dialog.findChild<QPushButton*>("testButton"), Qt::LeftButton);
    if (!answer.isEmpty()) {
        QTcpSocket* daemon = accept();
        // The dialog only asks for the position, so testing the connection does not turn the
        // rotator.
        QCOMPARE(nextLine(daemon), QByteArray("p\n"));
        daemon->write(answer);
    }
    QLabel* answerLabel = dialog.findChild<QLabel*>("answerLabel");
    QTRY_COMPARE(answerLabel->text(), shownText);
    QCOMPARE(answerLabel->textFormat(), Qt::PlainText);
    // The button has to be usable again after every outcome, failures included, so that the user
    // can try once more.
    QVERIFY(dialog.findChild<QPushButton*>("testButton")->isEnabled());
    QCOMPARE(dialog.host(), QString("127.0.0.1"));
    QCOMPARE(dialog.port(), int(port));
}

void TestRotatorPanel::stateRoundTrip_data()
{
    QTest::addColumn<QString>("view");
    QTest::addColumn<bool>("land");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<bool>("graticule");
    QTest::addColumn<bool>("night");
    QTest::newRow("flat, no land") << "flat" << false << true << true << true;
    QTest::newRow("beam map, overlays off") << "azimuthal" << true << false << false << false;
    QTest::newRow("sphere, grid only") << "sphere" << true << true << false << false;
}

// Applies a state to one window, captures it and applies the capture to a second window. What the
// first window does not take over, or captureState() leaves out, shows up in the final comparison.
void TestRotatorPanel::stateRoundTrip()
{
    QFETCH(QString, view);
    QFETCH(bool, land);
    QFETCH(bool, grid);
    QFETCH(bool, graticule);
    QFETCH(bool, night);
    // Four and ten characters are both accepted. The first pair of a locator runs from A to R, so
    // SS is refused.
    QVERIFY(isStationLocator("KP20"));
    QVERIFY(isStationLocator("IO91wm12ab"));
    QVERIFY(!isStationLocator("SS00aa"));
    GloboState state;
    state.qth = "FN31pr";
    state.dx = "JO62qm";
    state.view = view;
    // "longpath" and "beam" are derived from other columns, so all six overlays get a stated value
    // without more columns.
    state.overlays = {{"land", land}, {"grid", grid}, {"graticule", graticule}, {"night", night}, {"longpath", !night}, {"beam", grid}};
    state.rotatorHost = "rotor.local";
    state.rotatorPort = 4599;
    applyState(*window, state);
    QCOMPARE(window->qth(), QString("FN31pr"));
    QCOMPARE(window->globe()->Flat(), view == "flat");
    QCOMPARE(window->beamMapShown(), view == "azimuthal");
    QCOMPARE(window->globe()->LandShow(), land);
    QCOMPARE(window->gridShown(), grid);
    QCOMPARE(window->nightShown(), night);
    QCOMPARE(window->rotatorPanel()->client()->host(), QString("rotor.local"));
    // A panel the user closed stays closed in the next run.
    window->findChild<QDockWidget*>("pathDock")->close();
    GloboState back = captureState(*window);
    QVERIFY(!back.geometry.isEmpty());
    GloboWindow next;
    applyState(next, back);
    next.show();
    // A dock in a window not yet shown is never visible, so the check below would hold for the
    // wrong reason without this wait.
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QVERIFY(!next.findChild<QDockWidget*>("pathDock")->isVisible());
    // The window itself fills in these two, and the state applied at the start has neither. They
    // are emptied so that the comparison covers the remaining fields.
    back.geometry.clear();
    back.panels.clear();
    QCOMPARE(back, state);
}

// Builds a full QApplication, which the widgets need. The class is declared in this .cpp, so moc's
// output for it has to be included below.
QTEST_MAIN(TestRotatorPanel)
#include "tst_rotatorpanel.moc"
