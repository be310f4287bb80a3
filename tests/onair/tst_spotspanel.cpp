// Spots arriving in numbers: the panel's rows follow the list a row at a time
// (the selected spot stays selected, nothing is reset), and a crowded square shows
// a few markers and a "+N" badge for the rest.

#include "onairoverlay.h"
#include "palette.h"
#include "placement.h"
#include "spotsmodel.h"
#include "spotspanel.h"

#include <QImage>
#include <QItemSelectionModel>
#include <QPainter>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

namespace {
GlobeProjector flatMap()
{
    sphaerix::View view = sphaerix::View::Sized(720, 360);
    view.flat = true;
    view.radius = 360 / 3.14159265358979;
    return GlobeProjector(view);
}

QStringList callsOf(const QAbstractItemModel& model)
{
    QStringList calls;
    for (int row = 0; row < model.rowCount(); ++row)
        calls << model.index(row, SpotsModel::Call).data().toString();
    return calls;
}

QStringList callsOf(const std::vector<const onair::PlacedSpot*>& spots)
{
    QStringList calls;
    for (const onair::PlacedSpot* s : spots)
        calls << QString::fromStdString(s->spot.call);
    return calls;
}
} // namespace

class TestSpotsPanel : public QObject {
    Q_OBJECT
private slots:
    void rowsFollowTheListOneByOne();
    void floodKeepsTheRowsInStep();
    void crowdedSquareShowsABadge();
    void spotsAreNamedBesideTheirMarkers();

private:
    const onair::PlacedSpot& add(const char* call, double kHz, const char* grid);
    onair::SpotList list;
    onair::HeardStations heard;
    std::int64_t clock = 1'800'000'000;
};

const onair::PlacedSpot& TestSpotsPanel::add(const char* call, double kHz, const char* grid)
{
    cluster::Spot spot;
    spot.spotter = "W3LPL";
    spot.call = call;
    spot.frequencyKHz = kHz;
    spot.dxGrid = grid;
    return list.Add(spot, ++clock, heard, nullptr);
}

void TestSpotsPanel::rowsFollowTheListOneByOne()
{
    list.Clear();
    SpotsPanel panel;
    const globo::LatLon qth{-23.5, -46.5};
    add("W1AW", 14074, "FN31");
    add("K1ABC", 7074, "FN42");
    add("JA1ABC", 14025, "PM95");
    panel.showSpots(list, qth);
    QAbstractItemModel& model = *panel.table()->model();
    QCOMPARE(callsOf(model), (QStringList{"JA1ABC", "K1ABC", "W1AW"}));
    panel.table()->selectRow(1);
    const QPersistentModelIndex selected = model.index(1, SpotsModel::Call);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy pointed(&panel, &SpotsPanel::spotPointed);

    // New spots go in on top; the selected row moves down with its spot.
    for (const auto& [call, kHz, grid] : {std::tuple{"G3ABC", 14074.0, "IO91"}, {"VK2ABC", 28074.0, "QF56"}}) {
        add(call, kHz, grid);
        panel.showSpots(list, qth);
    }
    QCOMPARE(callsOf(model), (QStringList{"VK2ABC", "G3ABC", "JA1ABC", "K1ABC", "W1AW"}));
    QCOMPARE(inserted.count(), 2);
    QCOMPARE(inserted.last().at(1).toInt(), 0);
    QCOMPARE(removed.count(), 0);
    QCOMPARE(selected.row(), 3);
    QCOMPARE(panel.table()->selectionModel()->selectedRows(), QModelIndexList{model.index(3, 0)});
    QCOMPARE(pointed.count(), 0);  // still the same spot

    // A call spotted again on its band: its old row goes, the new one comes on top.
    add("JA1ABC", 14030, "PM95");
    panel.showSpots(list, qth);
    QCOMPARE(callsOf(model), (QStringList{"JA1ABC", "VK2ABC", "G3ABC", "K1ABC", "W1AW"}));
    QCOMPARE(removed.count(), 1);
    QCOMPARE(model.index(0, SpotsModel::Frequency).data().toString(), QString("14030.0"));
    QCOMPARE(selected.row(), 3);

    // The selected spot spotted again: the selection goes with it to its new row.
    add("K1ABC", 7076, "FN42");
    panel.showSpots(list, qth);
    QCOMPARE(panel.table()->selectionModel()->selectedRows(), QModelIndexList{model.index(0, 0)});
    QCOMPARE(pointed.count(), 0);
    QCOMPARE(resets.count(), 0);

    // Another QTH changes the distances in place.
    const QString before = model.index(0, SpotsModel::Distance).data().toString();
    panel.showSpots(list, globo::LatLon{51.5, 0});
    QVERIFY(model.index(0, SpotsModel::Distance).data().toString() != before);
    QCOMPARE(resets.count(), 0);

    // Another band is another set of rows; the selected spot stays selected when it is in it.
    panel.setBand("40m");
    QCOMPARE(callsOf(model), QStringList{"K1ABC"});
    QCOMPARE(panel.table()->selectionModel()->selectedRows(), QModelIndexList{model.index(0, 0)});
}

void TestSpotsPanel::floodKeepsTheRowsInStep()
{
    list.Clear();
    SpotsPanel panel;
    panel.setBand("20m");
    QAbstractItemModel& model = *panel.table()->model();
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    // Past the list's bound, with calls spotted again and other bands among them.
    for (int i = 0; i < 700; ++i) {
        const QByteArray call = "K" + QByteArray::number(i % 450) + "XY";
        add(call.constData(), i % 5 == 0 ? 7074.0 : 14074.0, "FN31");
        panel.showSpots(list, std::nullopt);
    }
    QCOMPARE(resets.count(), 0);
    QCOMPARE(callsOf(model), callsOf(list.Filtered("20m")));
    QVERIFY(model.rowCount() > 300);
}

void TestSpotsPanel::crowdedSquareShowsABadge()
{
    list.Clear();
    const char* calls[] = {"K1AA", "K1AB", "K1AC", "K1AD", "K1AE", "K1AF", "K1AG", "K1AH", "K1AI", "K1AJ"};
    for (const char* call : calls)
        add(call, 14074, "FN31");
    add("JA1ABC", 14025, "PM95");
    const std::vector<const onair::PlacedSpot*> spots = list.Filtered({});
    OnAirOverlay overlay;
    const onair::HeardStations none;
    QPointF fn31;
    QVERIFY(flatMap().toPixel({41.5, -73}, fn31));

    // The newest four are drawn, the rest counted on one badge; nothing spreads further.
    int drawn = 0;
    for (const char* call : calls)
        if (const auto at = overlay.markerOf(flatMap(), none, spots, call)) {
            ++drawn;
            QVERIFY(QLineF(*at, fn31).length() < 20);
        }
    QCOMPARE(drawn, OnAirOverlay::kSpotsPerSquare);
    QVERIFY(overlay.markerOf(flatMap(), none, spots, "K1AJ"));
    QVERIFY(!overlay.markerOf(flatMap(), none, spots, "K1AA"));
    QVERIFY(overlay.markerOf(flatMap(), none, spots, "JA1ABC"));
    std::vector<OnAirHit> badges;
    QPointF onBadge;  // the middle of the points on the badge
    for (int dx = -20; dx <= 20; ++dx)
        for (int dy = -20; dy <= 20; ++dy)
            for (const OnAirHit& hit : overlay.hitsAt(flatMap(), none, spots, fn31 + QPointF(dx, dy)))
                if (hit.kind == OnAirHit::Kind::More && hit.onMarker) {
                    badges.push_back(hit);
                    onBadge += QPointF(dx, dy);
                }
    QVERIFY(!badges.empty());
    onBadge = fn31 + onBadge / double(badges.size());
    for (const OnAirHit& badge : badges) {
        QCOMPARE(badge.more, 6);
        QCOMPARE(badge.locator, std::string("FN31"));
    }

    // The badge is drawn there, in the spots' colour.
    QImage image(720, 360, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        overlay.paint(painter, flatMap(), none, onair::LiveWorkedSquares(), spots, clock);
    }
    int spotPixels = 0;
    for (int dx = -2; dx <= 2; ++dx)
        spotPixels += image.pixelColor((onBadge + QPointF(dx, -4)).toPoint()) == palette::spot;
    QVERIFY(spotPixels > 0);
}

void TestSpotsPanel::spotsAreNamedBesideTheirMarkers()
{
    list.Clear();
    add("JA1ABC", 14025, "PM95");
    add("W1AW", 14074, "FN31");
    const std::vector<const onair::PlacedSpot*> spots = list.Filtered({});
    OnAirOverlay overlay;
    const onair::HeardStations none;
    QImage image(720, 360, QImage::Format_RGB32);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        overlay.paint(painter, flatMap(), none, onair::LiveWorkedSquares(), spots, clock);
    }
    QCOMPARE(overlay.namesPlaced().size(), std::size_t(2));
    for (const char* call : {"JA1ABC", "W1AW"}) {
        const QPointF marker = *overlay.markerOf(flatMap(), none, spots, call);
        const auto box = std::find_if(overlay.namesPlaced().begin(), overlay.namesPlaced().end(),
                                      [&](const QRectF& b) { return QLineF(b.center(), marker).length() < 50; });
        QVERIFY2(box != overlay.namesPlaced().end(), call);
        QVERIFY(!box->contains(marker));
        int reddish = 0;  // the name's letters in the spots' colour, on their white halo
        for (int x = int(box->left()); x < int(box->right()); ++x)
            for (int y = int(box->top()); y < int(box->bottom()); ++y) {
                const QColor c = image.pixelColor(x, y);
                reddish += c.red() > 100 && c.red() > c.green() + 60;
            }
        QVERIFY2(reddish > 10, call);
    }
}

QTEST_MAIN(TestSpotsPanel)
#include "tst_spotspanel.moc"
