// Who is needed among what is on the air: the roster's order and filters on a
// table of stations against a log's answers; the colours sent to WSJT-X and
// taken back; a needed station alerts once; on a window, the roster lists the
// decodes sent from a fake WSJT-X, a double-click on a CQ caller answers it,
// and the map draws a needed, a worked and a confirmed station in their colours.

#include "alertsound.h"
#include "heardlayer.h"
#include "highlights.h"
#include "layerstack.h"
#include "needalerts.h"
#include "onair.h"
#include "palette.h"
#include "placement.h"
#include "rostermodel.h"
#include "rosterfeature.h"
#include "rosterpanel.h"
#include "rosterwatch.h"
#include "spotslayer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDockWidget>
#include <QImage>
#include <QMainWindow>
#include <QNetworkDatagram>
#include <QPainter>
#include <QSignalSpy>
#include <QTableView>
#include <QUdpSocket>
#include <QtTest>
#include <map>

namespace {
using logbook::Need;

logbook::Entity bouvetIsland()
{
    logbook::Entity e;
    e.name = "Bouvet";
    e.primaryPrefix = "3Y/b";
    e.cqZone = 38;
    e.dxcc = e.countsFor = 24;
    return e;
}

// A log's answers by call; calls it does not list are not needed.
class FakeNeeds : public onair::SquareStates {
public:
    std::map<std::string, Need, std::less<>> needs;
    logbook::Entity bouvet = bouvetIsland();

    onair::SquareState StateOf(std::string_view, std::string_view) const override { return onair::SquareState::Heard; }
    void AddWorked(std::string_view, std::string_view) override {}
    std::optional<logbook::NeedResult> NeedOf(const onair::StationKey& key) const override
    {
        const auto it = needs.find(key.call);
        logbook::NeedResult r;
        r.need = it == needs.end() ? Need::NotNeeded : it->second;
        r.entity = &bouvet;
        r.cqZone = 38;
        return r;
    }
};

wsjtx::Decode decodeOf(const char* text, int snr = -10)
{
    wsjtx::Decode d;
    d.time = {45285000};
    d.snr = snr;
    d.deltaFrequency = 1200;
    d.mode = {"~"};
    d.message = {text};
    return d;
}

cluster::Spot spotOf(const char* call, double kHz, const char* comment)
{
    cluster::Spot s;
    s.spotter = "W3LPL";
    s.call = call;
    s.frequencyKHz = kHz;
    s.comment = comment;
    return s;
}

std::vector<std::string> callsOf(const std::vector<onair::RosterRow>& rows)
{
    std::vector<std::string> calls;
    for (const auto& r : rows)
        calls.push_back(r.call);
    return calls;
}

GlobeProjector flatMap()
{
    sphaerix::View view = sphaerix::View::Sized(720, 360);
    view.flat = true;
    view.radius = 360 / 3.14159265358979;
    return GlobeProjector(view);
}
} // namespace

class TestRoster : public QObject {
    Q_OBJECT
private slots:
    void orderAndFilters();
    void highlightsSentAndTakenBack();
    void alertsOncePerStation();
    void windowRosterAnswersAndColours();
    void panelMadeWhenFirstShownKeepsWhatItWasGiven();
};

void TestRoster::orderAndFilters()
{
    FakeNeeds log;
    log.needs = {{"3Y0J", Need::NewEntity}, {"K1ABC", Need::Unconfirmed}, {"JA1XYZ", Need::NewBand}, {"VK9XX", Need::NewZone}};
    onair::HeardStations heard;
    onair::SpotList spots;
    heard.Add(decodeOf("CQ K1ABC FN42"), "WSJT-X", "20m", 1000);
    heard.Add(decodeOf("K1ABC JA1XYZ PM95"), "WSJT-X", "20m", 1010);
    heard.Add(decodeOf("CQ 3Y0J"), "WSJT-X", "20m", 1005);   // no square: listed, placed nowhere yet
    heard.Add(decodeOf("CQ G4ABC IO91"), "WSJT-X", "20m", 1020);
    heard.Add(decodeOf("CQ W1OLD FN31"), "WSJT-X", "20m", 100);  // heard long ago
    spots.Add(spotOf("VK9XX", 21074, "FT8"), 1015, heard, nullptr);
    spots.Add(spotOf("JA1XYZ", 14074, "FT8"), 1012, heard, nullptr);  // decoded too: one row, the decode's
    const auto all = onair::MakeRoster(heard, spots, log, {}, 1030, 900);
    // By need (entity, zone, band, unconfirmed, not needed), then newest first.
    QCOMPARE(callsOf(all), (std::vector<std::string>{"3Y0J", "VK9XX", "JA1XYZ", "K1ABC", "G4ABC"}));
    QCOMPARE(all[0].placed, false);
    QCOMPARE(all[1].source, onair::RosterRow::Source::Spot);
    QCOMPARE(all[1].band, std::string("15m"));
    QVERIFY(all[3].cq);
    struct Case {
        onair::RosterFilter filter;
        std::vector<std::string> calls;
    } cases[] = {
        {{true, "", false}, {"3Y0J", "VK9XX", "JA1XYZ", "K1ABC"}},  // worked, not confirmed, is needed
        {{false, "15m", false}, {"VK9XX"}},
        {{false, "", true}, {"3Y0J", "K1ABC", "G4ABC"}},
        {{true, "20m", true}, {"3Y0J", "K1ABC"}},
    };
    for (const Case& c : cases) {
        QCOMPARE(callsOf(onair::MakeRoster(heard, spots, log, c.filter, 1030, 900)), c.calls);
        std::vector<onair::RosterRow> kept;
        for (const auto& row : all)
            if (onair::Passes(row, c.filter))
                kept.push_back(row);
        QCOMPARE(callsOf(kept), c.calls);  // the panel's filter of the whole roster agrees
    }
    // Without a log nothing is needed and nothing is asked.
    onair::LiveWorkedSquares none;
    for (const auto& row : onair::MakeRoster(heard, spots, none, {}, 1030, 900))
        QVERIFY(!row.need);
}

void TestRoster::highlightsSentAndTakenBack()
{
    const wsjtx::Color red = wsjtx::Color::Rgb(200, 0, 120), orange = wsjtx::Color::Rgb(245, 160, 0), white = wsjtx::Color::Rgb(255, 255, 255);
    const wsjtx::Color none = wsjtx::Color::Invalid();
    onair::Highlights h;
    using H = onair::Highlight;
    QCOMPARE(h.Update({{"A", "3Y0J", red, white}, {"A", "K1ABC", orange, white}}),
             (std::vector<H>{{"A", "3Y0J", red, white}, {"A", "K1ABC", orange, white}}));
    QVERIFY(h.Update({{"A", "3Y0J", red, white}, {"A", "K1ABC", orange, white}}).empty());  // nothing new: nothing sent
    // K1ABC confirmed meanwhile: cleared; 3Y0J recoloured; another instance's caller added.
    QCOMPARE(h.Update({{"A", "3Y0J", orange, white}, {"B", "VK9XX", red, white}}),
             (std::vector<H>{{"A", "K1ABC", none, none}, {"A", "3Y0J", orange, white}, {"B", "VK9XX", red, white}}));
    QCOMPARE(h.ClearAll(), (std::vector<H>{{"A", "3Y0J", none, none}, {"B", "VK9XX", none, none}}));
    QCOMPARE(h.shown(), std::size_t(0));
    std::vector<H> many;
    for (int i = 0; i < 600; ++i)
        many.push_back({"A", "K" + QByteArray::number(i).toStdString(), red, white});
    QCOMPARE(h.Update(many).size(), onair::Highlights::kMaxShown);
}

void TestRoster::alertsOncePerStation()
{
    NeedAlerts alerts;
    std::int64_t now = 1000;
    alerts.setClock([&] { return now; });
    const logbook::Entity bouvet = bouvetIsland();
    onair::RosterRow row;
    row.call = "3Y0J";
    row.band = "20m";
    row.need = logbook::NeedResult{};
    row.need->need = Need::NewEntity;
    row.need->entity = &bouvet;
    QSignalSpy said(&alerts, &NeedAlerts::alerted);
    alerts.stationAppeared(row);
    QCOMPARE(said.size(), 1);
    QCOMPARE(said.at(0).at(0).toString(), QStringLiteral("3Y0J em 20m: novo DXCC: Bouvet"));
    now += 600;
    alerts.stationAppeared(row);  // again within the hour: silent
    row.need->need = Need::Unconfirmed;
    row.call = "K1ABC";
    alerts.stationAppeared(row);  // only worked: no alert
    QCOMPARE(alerts.alerts(), 1);
    // No sound device here: nothing played, nothing fails.
    QCOMPARE(alerts.chime()->played(), 0);
}

void TestRoster::windowRosterAnswersAndColours()
{
    QMainWindow window;
    auto* onAir = new OnAir(&window);
    std::int64_t clock = 1'800'000'000;
    onAir->setClock([&] { return clock; });
    FakeNeeds log;
    log.needs = {{"3Y0J", Need::NewEntity}, {"K1ABC", Need::Unconfirmed}};
    onAir->setSquareStates(&log);
    auto* roster = new RosterFeature(&window, onAir);
    QUdpSocket probe;
    QVERIFY(probe.bind(QHostAddress::LocalHost, 0));
    const int port = probe.localPort();
    probe.close();
    QVERIFY(onAir->listener()->listen({}, port));
    QUdpSocket wsjtxSide;
    QVERIFY(wsjtxSide.bind(QHostAddress::LocalHost, 0));
    const auto send = [&](const wsjtx::Payload& payload) {
        const std::string bytes = wsjtx::EncodeDatagram({3, 0, {"WSJT-X"}, payload});
        wsjtxSide.writeDatagram(bytes.data(), qint64(bytes.size()), QHostAddress::LocalHost, quint16(port));
    };
    const auto received = [&] {
        std::vector<wsjtx::Message> out;
        while (wsjtxSide.hasPendingDatagrams()) {
            const QByteArray bytes = wsjtxSide.receiveDatagram().data();
            out.push_back(wsjtx::DecodeDatagram(std::string_view(bytes.constData(), std::size_t(bytes.size()))).message);
        }
        return out;
    };
    send(decodeOf("CQ 3Y0J JD15"));
    send(decodeOf("CQ K1ABC FN42"));
    send(decodeOf("CQ G4ABC IO91"));
    QTRY_COMPARE(onAir->heard().Stations().size(), std::size_t(3));
    QTRY_VERIFY(wsjtxSide.hasPendingDatagrams());  // the replay asked of a new instance
    received();
    roster->watch()->update();

    QTableView* table = roster->panel()->table();
    RosterModel* model = roster->panel()->model();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->data(model->index(0, RosterModel::Call)).toString(), QStringLiteral("3Y0J"));
    QCOMPARE(model->data(model->index(0, RosterModel::Why)).toString(), QStringLiteral("novo DXCC: Bouvet"));
    QCOMPARE(model->data(model->index(1, RosterModel::Why)).toString(), QStringLiteral("Bouvet trabalhado, não confirmado"));
    QCOMPARE(roster->alerts()->alerts(), 1);  // the new entity; the worked one does not ring

    // WSJT-X colours the needed callers as the map does.
    QTRY_VERIFY(wsjtxSide.hasPendingDatagrams());
    std::map<std::string, wsjtx::HighlightCallsign> highlighted;
    for (const auto& m : received())
        if (const auto* h = std::get_if<wsjtx::HighlightCallsign>(&m.payload))
            highlighted[h->call.value] = *h;
    QCOMPARE(highlighted.size(), std::size_t(2));
    QCOMPARE(highlighted["3Y0J"].background, wsjtx::Color::Rgb(std::uint8_t(palette::needed.red()), std::uint8_t(palette::needed.green()),
                                                               std::uint8_t(palette::needed.blue())));
    QCOMPARE(highlighted["K1ABC"].background, wsjtx::Color::Rgb(std::uint8_t(palette::worked.red()), std::uint8_t(palette::worked.green()),
                                                                std::uint8_t(palette::worked.blue())));
    // 3Y0J logged and confirmed elsewhere: its colour is taken back.
    log.needs.erase("3Y0J");
    roster->watch()->update();
    QTRY_VERIFY(wsjtxSide.hasPendingDatagrams());
    const auto cleared = received();
    QCOMPARE(cleared.size(), std::size_t(1));
    QCOMPARE(std::get<wsjtx::HighlightCallsign>(cleared[0].payload).call.value, std::string("3Y0J"));
    QCOMPARE(std::get<wsjtx::HighlightCallsign>(cleared[0].payload).background, wsjtx::Color::Invalid());

    // "só os necessários" leaves the worked caller; a double-click on it answers.
    roster->panel()->findChild<QCheckBox*>(QStringLiteral("rosterNeededOnly"))->setChecked(true);
    QCOMPARE(model->rowCount(), 1);
    QSignalSpy dx(roster, &RosterFeature::stationChosen);
    const QModelIndex k1abc = model->index(0, RosterModel::Call);
    QCOMPARE(k1abc.data().toString(), QStringLiteral("K1ABC"));
    roster->dock()->show();
    window.resize(900, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(table->isVisible() && table->viewport()->height() > table->visualRect(k1abc).bottom());
    // A double-click as the system delivers it: a click, then the second press as a double-click.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(k1abc).center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(k1abc).center());
    QTRY_VERIFY(wsjtxSide.hasPendingDatagrams());
    const auto replies = received();
    QVERIFY(std::any_of(replies.begin(), replies.end(), [](const wsjtx::Message& m) {
        const auto* r = std::get_if<wsjtx::Reply>(&m.payload);
        return r && r->message.value == "CQ K1ABC FN42";
    }));
    QVERIFY(!dx.isEmpty());
    QCOMPARE(dx.last().at(0).toString(), QStringLiteral("FN42"));

    // The map: the needed, the worked and the confirmed caller in their colours.
    log.needs = {{"3Y0J", Need::NewEntity}, {"K1ABC", Need::Unconfirmed}};
    LayerStack layers;
    layers.add(new HeardLayer(onAir, nullptr, nullptr, &layers));
    QImage image(720, 360, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        layers.paint(painter, flatMap());
    }
    const auto at = [](double lat, double lon) {
        QPointF p;
        flatMap().toPixel({lat, lon}, p);
        return p.toPoint();
    };
    QCOMPARE(image.pixelColor(at(-54.5, 3)), palette::needed);    // JD15
    QCOMPARE(image.pixelColor(at(42.5, -71)), palette::worked);   // FN42
    QCOMPARE(image.pixelColor(at(51.5, -1)), palette::confirmed); // IO91
    roster->watch()->clearHighlights();
    onAir->setSquareStates(nullptr);
}

// The roster's dock is hidden at start, and its panel's widgets are made only when it is
// first shown: what the panel was given before shows then, and its boxes drive it after.
void TestRoster::panelMadeWhenFirstShownKeepsWhatItWasGiven()
{
    QMainWindow window;
    auto* roster = new RosterFeature(&window, new OnAir(&window));
    RosterPanel* panel = roster->panel();
    QVERIFY(!panel->built());
    QSignalSpy filter(panel, &RosterPanel::filterChanged);
    roster->setState({true, false, false, true, true});
    panel->setBand(QStringLiteral("20m"));
    panel->setBand(QStringLiteral("21m"));  // no such band: refused
    QCOMPARE(filter.count(), 2);
    QCOMPARE(panel->filter().band, std::string("20m"));
    QVERIFY(!roster->alerts()->sound());

    roster->dock()->show();
    window.resize(900, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(panel->built() && panel->table()->isVisible());
    QVERIFY(panel->findChild<QCheckBox*>(QStringLiteral("rosterNeededOnly"))->isChecked());
    QVERIFY(!panel->findChild<QCheckBox*>(QStringLiteral("alertSound"))->isChecked());
    QCOMPARE(panel->findChild<QComboBox*>(QStringLiteral("rosterBand"))->currentData().toString(), QStringLiteral("20m"));
    QCOMPARE(filter.count(), 2);

    panel->findChild<QCheckBox*>(QStringLiteral("rosterCqOnly"))->setChecked(true);
    panel->findChild<QCheckBox*>(QStringLiteral("alertSound"))->setChecked(true);
    QVERIFY(roster->state().cqOnly && panel->filter().cqOnly);
    QVERIFY(roster->alerts()->sound());
    panel->findChild<QComboBox*>(QStringLiteral("rosterBand"))->setCurrentIndex(0);
    QCOMPARE(panel->filter().band, std::string());
    QCOMPARE(filter.count(), 4);
}

QTEST_MAIN(TestRoster)
#include "tst_roster.moc"
