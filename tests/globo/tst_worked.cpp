#include "awards.h"
#include "bands.h"
#include "beammap.h"
#include "globowindow.h"
#include "logfollower.h"
#include "logpanel.h"
#include "logprogress.h"
#include "messages.h"
#include "onair.h"
#include "pointerstatus.h"
#include "tsphaerix.h"
#include "palette.h"
#include "placement.h"
#include "projection_azimuthal.h"
#include "workedoverlay.h"

#include <QComboBox>
#include <QFile>
#include <QStandardItemModel>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

using logbook::Square;

// The colour a translucent fill gives over white (or another ground).
QRgb over(QColor colour, QColor ground = Qt::white)
{
    QImage one(1, 1, QImage::Format_ARGB32_Premultiplied);
    one.fill(ground);
    QPainter p(&one);
    p.fillRect(0, 0, 1, 1, colour);
    p.end();
    return one.pixel(0, 0);
}

bool near(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= 2 && std::abs(qGreen(a) - qGreen(b)) <= 2 && std::abs(qBlue(a) - qBlue(b)) <= 2;
}

globo::LatLon centreOf(const char* square)
{
    const Square s = *Square::Parse(square);
    return {s.South() + 0.5L, s.West() + 1.0L};
}

const char* kLog = "test log <EOH>\n"
                   "<CALL:4>W1AW <QSO_DATE:8>20240315 <BAND:2>6m <MODE:3>FT8 <GRIDSQUARE:4>FN31 <QSL_RCVD:1>Y <EOR>\n"
                   "<CALL:5>K1ABC <QSO_DATE:8>20240316 <BAND:2>6m <MODE:3>SSB <GRIDSQUARE:6>FN32ab <EOR>\n";

void write(const QString& name, const QByteArray& bytes, QIODevice::OpenMode mode = QIODevice::WriteOnly)
{
    QFile f(name);
    QVERIFY(f.open(mode));
    QCOMPARE(f.write(bytes), bytes.size());
}

} // namespace

class TestWorked : public QObject {
    Q_OBJECT
private slots:
    void threeStatesOnTheMaps_data();
    void threeStatesOnTheMaps();
    void beamMapSquares();
    void statusText();
    void followsTheFile();
    void faultsInTheLog();
    void ffmaHoldsTheBandBox();
    void stateFollowsTheFile();
    void windowFollowsTheLog();
    void heardStationsAskTheLog();
    void largeLogLoadsInSteps();
};

void TestWorked::threeStatesOnTheMaps_data()
{
    QTest::addColumn<bool>("flat");
    QTest::newRow("sphere") << false;
    QTest::newRow("flat map") << true;
}

// A confirmed, a worked and a needed FFMA square, and a square outside the 488 dimmed.
void TestWorked::threeStatesOnTheMaps()
{
    QFETCH(bool, flat);
    LogFollower follower;
    QTemporaryDir dir;
    const QString name = dir.filePath("log.adi");
    write(name, kLog);
    QVERIFY(follower.open(name));
    follower.setAward(LogFollower::Award::Ffma);
    WorkedOverlay overlay;
    overlay.setStates(follower.states());
    overlay.ffma = true;

    sphaerix::View view = flat ? sphaerix::View::Sized(3000, 1500) : sphaerix::View::Sized(1000, 1000);
    view.flat = flat;
    view.radius = flat ? 1200 : 1200;
    view.angleX = -41, view.angleY = -73, view.angleZ = 0;
    const GlobeProjector projector(view);
    QImage picture(view.width, view.height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    overlay.paint(painter, projector);
    painter.end();

    const struct {
        const char* square;
        QColor colour;
    } cases[] = {{"FN31", palette::squareConfirmed}, {"FN32", palette::squareWorked},
                 {"FN20", palette::squareNeeded},    {"FN36", palette::awardDim}};
    QSet<QRgb> seen;
    for (const auto& c : cases) {
        QPointF at;
        QVERIFY(projector.toPixel(centreOf(c.square), at));
        QVERIFY(picture.rect().contains(at.toPoint()));
        const QRgb got = picture.pixel(at.toPoint());
        QVERIFY2(near(got, over(c.colour)), qPrintable(QString("%1 at %2,%3: %4 not %5").arg(c.square).arg(at.x()).arg(at.y()).arg(got, 0, 16).arg(over(c.colour), 0, 16)));
        seen.insert(got);
    }
    QCOMPARE(seen.size(), 4);  // four clearly different looks
}

void TestWorked::beamMapSquares()
{
    logbook::GridLog log;
    log.Add({{*Square::Parse("FN31")}, logbook::BandByName("6m"), "W1AW", "20240315", "FT8", "", false, logbook::kCard});
    log.Add({{*Square::Parse("FN42")}, logbook::BandByName("6m"), "K1XX", "20240315", "FT8", "", false, 0});
    WorkedOverlay overlay;
    overlay.setStates(log.States({}));
    sphaerix::AzimuthalView view;
    view.centreLat = 42, view.centreLon = -72;  // near both squares
    view.centreX = view.centreY = 300;
    view.rimPixels = 300 * 60;  // zoomed in: about 3.7 pixels per km
    QImage picture(600, 600, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    overlay.paint(painter, view);
    painter.end();
    double x, y;
    view.toPixel(41.5L, -73.0L, x, y);
    QVERIFY(near(picture.pixel(int(x), int(y)), over(palette::squareConfirmed)));
    view.toPixel(42.5L, -71.0L, x, y);
    QVERIFY(near(picture.pixel(int(x), int(y)), over(palette::squareWorked)));
    view.toPixel(43.5L, -71.0L, x, y);  // FN43: nothing
    QCOMPARE(picture.pixel(int(x), int(y)), QColor(Qt::white).rgb());
}

void TestWorked::statusText()
{
    logbook::GridLog log;
    log.Add({{*Square::Parse("FN31")}, logbook::BandByName("6m"), "W1AW", "202403151230", "FT8", "", false, logbook::kLotw});
    log.Add({{*Square::Parse("DM79")}, -1, "W5SAT", "20240202", "SSB", "", true, 0});
    WorkedOverlay overlay;
    overlay.setStates(log.States({-1, logbook::Satellite::Any, "", logbook::kAnyConfirmation}));
    QCOMPARE(overlay.describe({41.7L, -72.7L}), QString("FN31 — confirmado, 6 m, W1AW 2024-03-15"));
    QCOMPARE(overlay.describe({39.5L, -104.5L}), QString("DM79 — trabalhado, satélite, W5SAT 2024-02-02"));
    // Needed only where the chosen award counts the square.
    QCOMPARE(overlay.describe({43.1L, -71.1L}), QString("FN43 — não trabalhado"));
    overlay.ffma = true;
    QCOMPARE(overlay.describe({43.1L, -71.1L}), QString("FN43 — necessário"));
    QCOMPARE(overlay.describe({30.5L, -73.0L}), QString("FM30 — não trabalhado"));
    overlay.ffma = false;
    overlay.vucc = true;
    QCOMPARE(overlay.describe({30.5L, -73.0L}), QString("FM30 — necessário"));
    overlay.vucc = false;
    overlay.setStates(log.States({-1, logbook::Satellite::Any, "", logbook::kCard}));
    QCOMPARE(overlay.describe({41.7L, -72.7L}), QString("FN31 — trabalhado, 6 m, W1AW 2024-03-15"));
}

// A length that runs into the next tag is a fault here as in gridcalc: counted and told.
void TestWorked::faultsInTheLog()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("faults.adi");
    write(name, QByteArray(kLog) + "<CALL:4>W1XX <NAME:12>Juan <BAND:2>6m <GRIDSQUARE:4>FN42 <EOR>\n"
                                   "<CALL:4>W2XX <COMMENT:60>hi<EOR>\n");
    LogFollower follower;
    LogPanel panel(&follower);
    QVERIFY(follower.open(name));
    QCOMPARE(follower.status(), QString("faults.adi: 4 registros, 1 fora do mapa (sem quadrado ou banda), "
                                        "2 defeitos no arquivo"));
    const QString tip = panel.findChild<QLabel*>("logFileLabel")->toolTip();
    QCOMPARE(tip, name + "\n\nbyte 209, record 3: length 12 of field NAME runs into the tag at byte 223; the "
                         "value is taken up to that tag\nbyte 272, record 4: value of field COMMENT (length 60) runs "
                         "past the end of the input by 52 bytes");

    // Text alone is no log, as gridcalc says; once a logger writes records, they count.
    write(name, "notes for the contest\nnothing logged yet\n");
    follower.refresh();
    QCOMPARE(follower.status(), QString("faults.adi: nenhum dado ADIF (nem campo, <EOH> ou <EOR>)"));
    write(name, "notes for the contest\nnothing logged yet\n<EOH>\n<CALL:4>W1AW <BAND:2>6m <GRIDSQUARE:4>FN31 <EOR>\n");
    follower.refresh();
    QCOMPARE(follower.status(), QString("faults.adi: 1 registro"));
}

// FFMA counts 6 m without satellites: the greyed band box says so, and the
// band chosen before comes back with the award dropped.
void TestWorked::ffmaHoldsTheBandBox()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("sat.adi");
    write(name, "<CALL:4>W1AW <BAND:3>20m <GRIDSQUARE:4>FN31 <EOR>\n"
                "<CALL:4>K1AB <BAND:2>2m <GRIDSQUARE:4>FN42 <EOR>\n"
                "<CALL:5>W5SAT <PROP_MODE:3>SAT <GRIDSQUARE:4>DM79 <EOR>\n");
    LogFollower follower;
    LogPanel panel(&follower);
    QVERIFY(follower.open(name));
    auto* band = panel.findChild<QComboBox*>("logBand");
    auto* award = panel.findChild<QComboBox*>("logAward");
    auto entries = [band] {
        QStringList texts;
        const auto* model = qobject_cast<const QStandardItemModel*>(band->model());
        for (int i = 0; i < band->count(); ++i)
            texts << band->itemText(i) + (model->item(i)->isEnabled() ? "" : " (off)");
        return texts.join(", ");
    };
    QCOMPARE(entries(), QString("Todas as bandas, 20 m, 2 m, Satélite"));
    band->setCurrentIndex(band->findText("Satélite"));
    award->setCurrentIndex(award->findData(int(LogFollower::Award::Ffma)));
    QVERIFY(!band->isEnabled());
    QCOMPARE(band->currentText(), QString("6 m"));
    QCOMPARE(entries(), QString("Todas as bandas, 20 m, 6 m, 2 m, Satélite (off)"));
    QVERIFY(follower.countsText().startsWith("6 m: 0 trabalhados"));
    award->setCurrentIndex(award->findData(int(LogFollower::Award::None)));
    QVERIFY(band->isEnabled());
    QCOMPARE(band->currentText(), QString("Satélite"));
    QCOMPARE(entries(), QString("Todas as bandas, 20 m, 2 m, Satélite"));
    QVERIFY(follower.countsText().startsWith("Satélite: 1 trabalhados"));
}

// A logger appends, rewrites and deletes its file while the follower follows it.
void TestWorked::followsTheFile()
{
    QTemporaryDir dir;
    const QString name = dir.filePath("live.adi");
    write(name, kLog);
    LogFollower follower;
    QVERIFY(follower.open(name));
    const Square fn31 = *Square::Parse("FN31"), fn42 = *Square::Parse("FN42");
    QCOMPARE(follower.states().worked(), 2);
    QVERIFY(!follower.states().find(fn42));
    QCOMPARE(follower.countsText(), QString("Todas as bandas: 2 trabalhados, 1 confirmados"));

    // Half a record: nothing yet; the rest of it: the square appears.
    write(name, "<CALL:4>K1XX <BAND:2>6m <GRIDSQUARE:4>FN42 ", QIODevice::Append);
    QTRY_VERIFY(follower.status().contains("2 registros"));
    QVERIFY(!follower.states().find(fn42));
    write(name, "<LOTW_QSL_RCVD:1>Y <EOR>\n", QIODevice::Append);
    QTRY_VERIFY(follower.states().find(fn42));
    QCOMPARE(follower.states().find(fn42)->state, logbook::SquareState::Confirmed);
    QCOMPARE(follower.summary().records, 3L);

    // Rewritten shorter (a logger that deletes a contact): read again from the start.
    write(name, "new log <EOH>\n<CALL:4>W1AW <BAND:2>2m <GRIDSQUARE:4>FN31 <EOR>\n");
    QTRY_COMPARE(follower.summary().records, 1L);
    QCOMPARE(follower.states().worked(), 1);
    QCOMPARE(follower.states().find(fn31)->band, logbook::BandByName("2m"));

    // Deleted: the last state stays and the status says so.
    QVERIFY(QFile::remove(name));
    QTRY_VERIFY(follower.deleted());
    QVERIFY(follower.status().contains("apagado"));
    QCOMPARE(follower.states().worked(), 1);
    // Back again (a logger that writes a new file and renames it): read from the start.
    write(name, kLog);
    QTRY_VERIFY(!follower.deleted());
    QTRY_COMPARE(follower.summary().records, 2L);
    QCOMPARE(follower.states().worked(), 2);
}

// The follower's state as a log is opened, deleted, written again, refused and
// closed: each step, the state it leaves and the kinds stateChanged() told.
void TestWorked::stateFollowsTheFile()
{
    using Kind = FeedState::Kind;
    QTemporaryDir dir;
    const QString name = dir.filePath("live.adi");
    write(name, kLog);
    LogFollower follower;
    QList<Kind> told;  // a kind told again (a file read as it is written) counts once
    connect(&follower, &LogFollower::stateChanged, this, [&](const FeedState& state) {
        if (told.isEmpty() || told.last() != state.kind)
            told << state.kind;
    });
    struct Step {
        const char* what;
        std::function<void()> act;
        Kind kind;
        QString detail;
        QList<Kind> told;
    };
    const Step steps[] = {
        {"no log", [] {}, Kind::Off, {}, {}},
        {"opened", [&] { follower.open(name); }, Kind::Connected, "live.adi: 2 registros", {Kind::Connected}},
        {"deleted", [&] { QFile::remove(name); }, Kind::Refused, "live.adi foi apagado; o mapa mostra o último estado lido",
         {Kind::Refused}},
        {"written again", [&] { write(name, kLog); }, Kind::Connected, "live.adi: 2 registros", {Kind::Connected}},
        {"a folder chosen", [&] { follower.open(dir.path()); }, Kind::Refused, dir.path() + " é uma pasta, não um log",
         {Kind::Refused}},
        {"closed", [&] { follower.open({}); }, Kind::Off, {}, {Kind::Off}},
    };
    for (const Step& step : steps) {
        told.clear();
        step.act();
        QTRY_VERIFY2(follower.state().kind == step.kind && follower.state().detail == step.detail, step.what);
        QCOMPARE(told, step.told);
        QCOMPARE(follower.state().at, 0);
    }
    QCOMPARE(follower.property("state").value<FeedState>(), follower.state());
}

// The window shows a log's square, its state under the pointer and in the status
// bar, and changes it when a logger appends a record while the window runs.
void TestWorked::windowFollowsTheLog()
{
    QStringList shown;
    messages::setHandler([&](messages::Kind, const QString& text) { shown << text; });
    QTemporaryDir dir;
    const QString name = dir.filePath("station.adi");
    write(name, kLog);
    GloboWindow window;
    window.resize(900, 640);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TSphaerix* globe = window.globe();
    globe->setLandShow(false);
    globe->setActive(true);
    window.setGridShown(false);
    window.setGraticuleShown(false);
    window.setNightShown(false);
    QVERIFY(window.setQth("FN41"));  // its marker away from the squares looked at
    window.centreOnQth();
    globe->setZoom(2000);
    QVERIFY(!window.logPanel()->openLog(dir.filePath("none.adi")));
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown[0].contains("none.adi"));
    QVERIFY(window.logPanel()->openLog(name));

    auto pixelOf = [&](const char* square) {
        QCoreApplication::processEvents();
        const QImage picture = globe->grab().toImage();
        QPointF at;
        GlobeProjector(*globe).toPixel(centreOf(square), at);
        return picture.pixel(at.toPoint());
    };
    QVERIFY(near(pixelOf("FN32"), over(palette::squareWorked, palette::sea)));
    QVERIFY(near(pixelOf("FN31"), over(palette::squareConfirmed, palette::sea)));
    QVERIFY(near(pixelOf("FN42"), palette::sea.rgb()));
    auto* status = window.findChild<QLabel*>("logStatus");
    QCOMPARE(status->text(), QString("station.adi: 2 registros"));
    auto* readout = static_cast<PointerStatus*>(window.findChild<QLabel*>("readoutLabel"));  // no Q_OBJECT of its own
    readout->showMapPoint(centreOf("FN31"));
    QVERIFY2(readout->text().endsWith("FN31 — confirmado, 6 m, W1AW 2024-03-15"), qPrintable(readout->text()));

    write(name, "<CALL:4>K1XX <QSO_DATE:8>20240401 <BAND:2>6m <GRIDSQUARE:4>FN42 <LOTW_QSL_RCVD:1>Y <EOR>\n",
          QIODevice::Append);
    QTRY_COMPARE(status->text(), QString("station.adi: 3 registros"));
    QVERIFY(near(pixelOf("FN42"), over(palette::squareConfirmed, palette::sea)));
    readout->showMapPoint(centreOf("FN42"));
    QVERIFY(readout->text().endsWith("FN42 — confirmado, 6 m, K1XX 2024-04-01"));
    // FFMA: the needed squares shaded, the rest of the world dimmed.
    window.logFollower()->setAward(LogFollower::Award::Ffma);
    QVERIFY(near(pixelOf("FN20"), over(palette::squareNeeded, palette::sea)));
    QVERIFY(near(pixelOf("FN36"), over(palette::awardDim, palette::sea)));
    auto readoutOf = [&](const char* square) {
        readout->showMapPoint(centreOf(square));
        return readout->text().section(QStringLiteral("  "), -1);
    };
    QVERIFY2(readoutOf("FN20").endsWith("FN20 — necessário"), qPrintable(readout->text()));
    QVERIFY2(readoutOf("FM30").endsWith("FM30 — não trabalhado"), qPrintable(readout->text()));
    // VUCC on 6 m counts every square; on 20 m it has no award.
    logbook::Filter filter;
    filter.band = logbook::BandByName("6m");
    window.logFollower()->setFilter(filter);
    window.logFollower()->setAward(LogFollower::Award::Vucc);
    QVERIFY2(readoutOf("FM30").endsWith("FM30 — necessário"), qPrintable(readout->text()));
    filter.band = logbook::BandByName("20m");
    window.logFollower()->setFilter(filter);
    QVERIFY2(readoutOf("FM30").endsWith("FM30 — não trabalhado"), qPrintable(readout->text()));
    window.logFollower()->setAward(LogFollower::Award::Ffma);
    QVERIFY(QFile::remove(name));
    QTRY_VERIFY(status->text().contains("apagado"));
    QVERIFY(near(pixelOf("FN42"), over(palette::squareConfirmed, palette::sea)));
    messages::setHandler({});
}

// The on-air markers take their colour from the loaded log: a square confirmed,
// worked, or new on the heard station's band; without a log, only heard.
void TestWorked::heardStationsAskTheLog()
{
    using onair::SquareState;
    QTemporaryDir dir;
    const QString name = dir.filePath("station.adi");
    write(name, kLog);
    GloboWindow window;
    const onair::SquareStates& squares = window.onAir()->squares();
    QCOMPARE(squares.StateOf("FN31", "6m"), SquareState::Heard);
    QVERIFY(window.logPanel()->openLog(name));
    QCOMPARE(squares.StateOf("FN31", "6m"), SquareState::Confirmed);
    QCOMPARE(squares.StateOf("FN32", "6m"), SquareState::Worked);
    QCOMPARE(squares.StateOf("FN42", "6m"), SquareState::New);
    QCOMPARE(squares.StateOf("FN31", "20m"), SquareState::New);
    QCOMPARE(squares.StateOf("FN31", ""), SquareState::Confirmed);  // band not known yet: any band
    // A contact WSJT-X logs counts with the log's own: state, hover text and counts.
    const QString countsBefore = window.logFollower()->countsText();
    const_cast<onair::SquareStates&>(squares).AddLogged({"FN42", "6m", "K1ABC", "FT8", "202612181230"});
    QCOMPARE(squares.StateOf("FN42", "6m"), SquareState::Worked);
    auto* readout = static_cast<PointerStatus*>(window.findChild<QLabel*>("readoutLabel"));
    readout->showMapPoint(centreOf("FN42"));
    QVERIFY2(readout->text().endsWith("FN42 — trabalhado, 6 m, K1ABC 2026-12-18"), qPrintable(readout->text()));
    QVERIFY(window.logFollower()->countsText() != countsBefore);
    write(name, QByteArray(kLog) + "<CALL:4>W9XY <BAND:3>20m <GRIDSQUARE:4>EN52 <LOTW_QSL_RCVD:1>Y <EOR>\n");
    window.logFollower()->refresh();
    QCOMPARE(squares.StateOf("EN52", "20m"), SquareState::Confirmed);
    // Read again from the start (the file rewritten), the logged contact still counts.
    write(name, kLog);
    window.logFollower()->refresh();
    QCOMPARE(squares.StateOf("EN52", "20m"), SquareState::New);
    QCOMPARE(squares.StateOf("FN42", "6m"), SquareState::Worked);
    readout->showMapPoint(centreOf("FN42"));
    QVERIFY(readout->text().contains("FN42 — trabalhado"));
}

// A log of many steps loads on the worker: the log shown stays until the new
// one is read whole, the progress climbs to its end, and Cancel keeps the log
// shown before.
void TestWorked::largeLogLoadsInSteps()
{
    QTemporaryDir dir;
    const QString small = dir.filePath("small.adi"), large = dir.filePath("large.adi");
    write(small, kLog);
    // 40 000 records (4 MB) over 150 squares, each on 6 m and 2 m; one in seven confirmed.
    constexpr int kRecords = 40000, kSquares = 150;
    QByteArray text = "generated <EOH>\n";
    QSet<QString> confirmed6m;
    for (int i = 0; i < kRecords; ++i) {
        const int k = i % kSquares;
        const QString square = QString("%1%2").arg(k < 100 ? "EN" : "EM").arg(k % 100, 2, 10, QChar('0'));
        const bool sixMetres = (i / kSquares) % 2 == 0, card = i % 7 == 0;
        text += QString("<CALL:6>K1A%1 <QSO_DATE:8>2024%2 <BAND:2>%3 <MODE:3>FT8 <GRIDSQUARE:4>%4 %5<EOR>\n")
                    .arg(i % 1000, 3, 10, QChar('0'))
                    .arg(101 + i % 1000, 4, 10, QChar('0'))
                    .arg(sixMetres ? "6m" : "2m", square, card ? "<QSL_RCVD:1>Y " : "")
                    .toLatin1();
        if (sixMetres && card)
            confirmed6m.insert(square);
    }
    write(large, text);

    GloboWindow window;
    LogFollower* follower = window.logFollower();
    auto* status = window.findChild<QLabel*>("logStatus");
    QVERIFY(window.logPanel()->openLog(small));
    QVERIFY(!follower->loading());
    QCOMPARE(status->text(), QString("small.adi: 2 registros"));

    // Cancelled: the small log stays, as it was.
    QVERIFY(window.logPanel()->openLog(large));
    QVERIFY(follower->loading());
    QCOMPARE(follower->fileName(), small);
    QCOMPARE(follower->states().worked(), 2);
    QVERIFY2(status->text().startsWith("lendo large.adi… "), qPrintable(status->text()));
    auto* dialog = window.findChild<QProgressDialog*>("logProgress");
    QVERIFY(dialog);
    QCOMPARE(dialog->maximum(), 1000);
    auto* cancel = dialog->findChild<QPushButton*>();
    QVERIFY(cancel);
    cancel->click();
    QVERIFY(!follower->loading());
    QCOMPARE(follower->fileName(), small);
    QCOMPARE(follower->summary().records, 2L);
    QCOMPARE(follower->states().worked(), 2);
    QCOMPARE(status->text(), QString("small.adi: 2 registros"));
    QTRY_VERIFY(!window.findChild<QProgressDialog*>("logProgress"));

    // Read whole: the large log takes the small one's place.
    QSignalSpy progress(follower, &LogFollower::loadProgress);
    QVERIFY(window.logPanel()->openLog(large));
    QTRY_VERIFY_WITH_TIMEOUT(!follower->loading(), 300000);
    QCOMPARE(follower->fileName(), large);
    QCOMPARE(follower->summary().records, long(kRecords));
    QCOMPARE(follower->summary().placed, long(kRecords));
    QCOMPARE(status->text(), QString("large.adi: 40000 registros"));
    QVERIFY(progress.size() >= 2);  // its start and its end at least; between, as the worker gets on
    for (qsizetype i = 1; i < progress.size(); ++i)
        QVERIFY(progress[i][0].toInt() >= progress[i - 1][0].toInt());
    QCOMPARE(progress.last()[0].toInt(), 1000);
    QCOMPARE(follower->states().worked(), kSquares);
    logbook::Filter sixMetres;
    sixMetres.band = logbook::BandByName("6m");
    follower->setFilter(sixMetres);
    QCOMPARE(follower->states().worked(), kSquares);
    QCOMPARE(follower->states().confirmed(), int(confirmed6m.size()));
    // The model holds squares × bands, not records.
    QCOMPARE(follower->log().entries(), std::size_t(2 * kSquares));

    // A screenshot reads the rest at once.
    LogFollower direct;
    QVERIFY(direct.open(large));
    QVERIFY(direct.loading());
    direct.finishLoading();
    QVERIFY(!direct.loading());
    QCOMPARE(direct.summary().records, long(kRecords));
    QCOMPARE(direct.states().worked(), kSquares);
}

QTEST_MAIN(TestWorked)
#include "tst_worked.moc"
