// The stations heard and the spots placed: squares from decodes, refreshes,
// fading, bounds; spots placed by locator, by a heard square, by country.

#include "alertlimit.h"
#include "heardstations.h"
#include "spotlist.h"
#include "squarestates.h"

#include <QtTest>

using namespace onair;

namespace {
// Only the message text is set and the other fields keep their defaults, so what the tests see
// comes from the text alone.
wsjtx::Decode decodeOf(const char* text)
{
    wsjtx::Decode d;
    d.message = {text};
    return d;
}
} // namespace

// Qt Test runs each private slot as one case. Each builds its own objects, so no case relies on
// what another left behind.
class TestOnAirModel : public QObject {
    Q_OBJECT
private slots:
    void squareCentres();
    void heardFromDecodes();
    void fadesAndExpires();
    void boundedByTheLongestUnheard();
    void spotsPlaced();
    void spotsNewestFirstByBand();
    void liveWorkedSquares();
    void alertRateLimit();
};

void TestOnAirModel::squareCentres()
{
    // The centre is the square's south-west corner plus half a square, 1 degree of longitude and
    // 0.5 of latitude. For FN42: F is 5, so 5*20-180 = -80, plus 4*2 gives -72 and the centre -71;
    // N is 13, so 13*10-90 = 40, plus 2 gives 42 and the centre 42.5.
    double lat = 0, lon = 0;
    QVERIFY(SquareCentre("FN42", lat, lon));
    QCOMPARE(lat, 42.5);
    QCOMPARE(lon, -71.0);
    QVERIFY(SquareCentre("AA00", lat, lon));
    QCOMPARE(lat, -89.5);
    QCOMPARE(lon, -179.0);
    // RR73 has the shape of a locator but is the usual sign-off of an FT8 contact. Taken as a
    // square it would place stations wrongly.
    QVERIFY(!SquareCentre("RR73", lat, lon));
    QVERIFY(!SquareCentre("FN4", lat, lon));
}

void TestOnAirModel::heardFromDecodes()
{
    HeardStations heard;
    // Add returns true when the decode adds or refreshes a station and false when it leaves the
    // list as it was.
    QVERIFY(heard.Add(decodeOf("CQ K1ABC FN42"), "WSJT-X", "20m", 1000));
    QVERIFY(!heard.Add(decodeOf("PY2XYZ W9XYZ -12"), "WSJT-X", "20m", 1001));  // no square, never placed
    QVERIFY(!heard.Add(decodeOf("TNX 73 GL"), "WSJT-X", "20m", 1001));
    QCOMPARE(heard.Stations().size(), std::size_t(1));
    const HeardStation* k1abc = heard.Find("K1ABC");
    QVERIFY(k1abc && k1abc->cq);
    QCOMPARE(k1abc->latitude, 42.5);
    // Its next message has no square: still in FN42, heard later, no longer calling CQ.
    QVERIFY(heard.Add(decodeOf("PY2XYZ K1ABC -05"), "WSJT-X", "20m", 1015));
    // Looked up again after Add, so the test doesn't rest on an earlier pointer still holding. The
    // same kind of message was refused for W9XYZ above; it counts here because K1ABC is already
    // listed.
    k1abc = heard.Find("K1ABC");
    QCOMPARE(k1abc->grid, std::string("FN42"));
    QCOMPARE(k1abc->heardAt, 1015);
    QVERIFY(!k1abc->cq);
    QCOMPARE(k1abc->decode.message.value, std::string("PY2XYZ K1ABC -05"));
    // A new square moves it.
    QVERIFY(heard.Add(decodeOf("CQ K1ABC FN31"), "rig 2", "40m", 1030));
    QCOMPARE(heard.Find("K1ABC")->grid, std::string("FN31"));
    QCOMPARE(heard.Find("K1ABC")->instance, std::string("rig 2"));
    QCOMPARE(heard.Stations().size(), std::size_t(1));
    // A CQ without a square is kept, answerable, without a place; its square places it later.
    QVERIFY(heard.Add(decodeOf("CQ PJ4/K1XYZ"), "WSJT-X", "20m", 1040));
    const HeardStation* pj4 = heard.Find("PJ4/K1XYZ");
    QVERIFY(pj4 && pj4->cq && pj4->answerable);
    QCOMPARE(pj4->grid, std::string());
    QVERIFY(heard.Add(decodeOf("CQ PJ4/K1XYZ FK52"), "WSJT-X", "20m", 1055));
    QCOMPARE(heard.Find("PJ4/K1XYZ")->grid, std::string("FK52"));
}

void TestOnAirModel::fadesAndExpires()
{
    QCOMPARE(HeardStations::Opacity(1000, 1000, 900), 1.0);
    // The fade is linear: 450 of 900 seconds have passed, so 1 - 450/900 = 0.5. Past the full time
    // it stops at 0 and doesn't go negative.
    QCOMPARE(HeardStations::Opacity(1000, 1450, 900), 0.5);
    QCOMPARE(HeardStations::Opacity(1000, 5000, 900), 0.0);
    QCOMPARE(HeardStations::Opacity(1000, 900, 900), 1.0);  // a clock that went back
    HeardStations heard;
    heard.Add(decodeOf("CQ K1ABC FN42"), "WSJT-X", "20m", 1000);
    // The DX after CQ is not taken for the callsign: the station is found below as JA1ABC.
    heard.Add(decodeOf("CQ DX JA1ABC PM95"), "WSJT-X", "20m", 1500);
    // The limit itself counts as expired. K1ABC, heard at 1000, is 899 seconds old at 1899 and
    // stays, then 900 old at 1900 and goes; JA1ABC is only 400 old by then. The return value tells
    // whether a station was removed.
    QVERIFY(!heard.Expire(1899, 900));
    QVERIFY(heard.Expire(1900, 900));
    QCOMPARE(heard.Stations().size(), std::size_t(1));
    QVERIFY(heard.Find("JA1ABC"));
}

void TestOnAirModel::boundedByTheLongestUnheard()
{
    HeardStations heard;
    // Each index gives a callsign of its own, K0AB, K1AB and so on, all in one square, so the
    // bound is tested on stations and not on squares.
    const auto hear = [&](std::size_t i, std::int64_t at) {
        const std::string text = "CQ K" + std::to_string(i) + "AB FN42";
        heard.Add(decodeOf(text.c_str()), "WSJT-X", "20m", at);
    };
    for (std::size_t i = 0; i < HeardStations::kMaxStations; ++i)
        hear(i, 1000 + std::int64_t(i));
    hear(0, 5000);  // K0AB heard again: K1AB is now the longest unheard
    // One station more than fits. K1AB, last heard at 1001, makes room for it, while K2AB, heard
    // at 1002, stays.
    hear(HeardStations::kMaxStations, 5001);
    QCOMPARE(heard.Stations().size(), HeardStations::kMaxStations);
    QVERIFY(heard.Find("K0AB"));
    QVERIFY(!heard.Find("K1AB"));
    QVERIFY(heard.Find("K2AB"));
}

void TestOnAirModel::spotsPlaced()
{
    cluster::CountryFile countries;
    // This country file format counts longitude positive to the west, so Japan's -138.38 must come
    // out as 138.38 east below.
    QVERIFY(countries.Parse("Japan: 25: 45: AS: 36.40: -138.38: -9.0: JA:\n    JA,JE;\n"));
    HeardStations heard;
    heard.Add(decodeOf("CQ JE1XYZ PM96"), "WSJT-X", "20m", 1000);
    SpotList spots;
    const auto spot = [](const char* call, double kHz, const char* grid = "") {
        cluster::Spot s;
        s.call = call;
        s.frequencyKHz = kHz;
        s.dxGrid = grid;
        return s;
    };
    // Places are tried in order: the spot's own locator, the square where the station was heard,
    // the country, then none. The country name is filled in even when the locator gives the place.
    // Each returned reference is read before the next Add, so the test doesn't rely on it lasting
    // longer.
    const PlacedSpot& byGrid = spots.Add(spot("JA1ABC", 14025, "PM95"), 2000, heard, &countries);
    QCOMPARE(byGrid.source, PlaceSource::Locator);
    QCOMPARE(byGrid.locator, std::string("PM95"));
    QCOMPARE(byGrid.country, std::string("Japan"));
    QCOMPARE(byGrid.band, std::string("20m"));
    // JE1XYZ was heard on 20 m and is spotted here on 40 m: the heard square serves whatever the
    // band.
    const PlacedSpot& byHeard = spots.Add(spot("JE1XYZ", 7074), 2001, heard, &countries);
    QCOMPARE(byHeard.source, PlaceSource::Heard);
    QCOMPARE(byHeard.locator, std::string("PM96"));
    const PlacedSpot& byCountry = spots.Add(spot("JA9ZZZ", 21074), 2002, heard, &countries);
    QCOMPARE(byCountry.source, PlaceSource::Country);
    QCOMPARE(byCountry.latitude, 36.40);
    QCOMPARE(byCountry.longitude, 138.38);
    // The locator is worked out from the country's position: 138.38+180 = 318.38 gives P (15*20)
    // and 9 (18.38/2), 36.40+90 = 126.40 gives M (12*10) and 6. Only the first four characters are
    // compared, as it may be longer.
    QCOMPARE(byCountry.locator.substr(0, 4), std::string("PM96"));
    // A null country file is accepted; the spot is still added, without a place.
    const PlacedSpot& unknown = spots.Add(spot("ZZ9ZZ", 21074), 2003, heard, nullptr);
    QCOMPARE(unknown.source, PlaceSource::Unknown);
    QVERIFY(unknown.locator.empty());
}

void TestOnAirModel::spotsNewestFirstByBand()
{
    HeardStations heard;
    SpotList spots;
    cluster::Spot s;
    // The first pair's written-out type fixes the type of the others. All four spots carry time 0,
    // so the order checked below comes from the order of adding, not from the clock.
    for (const auto& [call, kHz] : {std::pair{"K1ABC", 14025.0}, {"K2ABC", 7010.0}, {"K3ABC", 14074.0}, {"K1ABC", 14030.0}}) {
        s.call = call;
        s.frequencyKHz = kHz;
        spots.Add(s, 0, heard, nullptr);
    }
    // K1ABC's second 20 m spot replaced its first.
    const auto all = spots.Filtered("");
    QCOMPARE(all.size(), std::size_t(3));
    QCOMPARE(all[0]->spot.call, std::string("K1ABC"));
    QCOMPARE(all[0]->spot.frequencyKHz, 14030.0);
    const auto twenty = spots.Filtered("20m");
    QCOMPARE(twenty.size(), std::size_t(2));
    QCOMPARE(twenty[1]->spot.call, std::string("K3ABC"));
    QVERIFY(spots.Filtered("6m").empty());
    // s still has the 14030 kHz of the last spot above, so these differ by callsign only and none
    // replaces another; the bound alone must keep the list short.
    for (std::size_t i = 0; i < SpotList::kMaxSpots + 10; ++i) {
        s.call = "W" + std::to_string(i) + "X";
        spots.Add(s, 0, heard, nullptr);
    }
    QCOMPARE(spots.All().size(), SpotList::kMaxSpots);
}

void TestOnAirModel::liveWorkedSquares()
{
    LiveWorkedSquares squares;
    // A square with nothing recorded counts as Heard, and a contact on one band leaves the others
    // as they were.
    QCOMPARE(squares.StateOf("FN42", "20m"), SquareState::Heard);
    squares.AddWorked("FN42", "20m");
    QCOMPARE(squares.StateOf("FN42", "20m"), SquareState::Worked);
    QCOMPARE(squares.StateOf("FN42", "40m"), SquareState::Heard);
    // A six-character locator is stored under its first four, so the question for GG66 finds it.
    squares.AddWorked("GG66qs", "40m");
    QCOMPARE(squares.StateOf("GG66", "40m"), SquareState::Worked);
}

void TestOnAirModel::alertRateLimit()
{
    AlertLimit limit;
    QVERIFY(limit.Allow("VP8PJ", "20m", 0));
    QVERIFY(!limit.Allow("VP8PJ", "20m", 600));        // the same station and band within the hour
    QVERIFY(limit.Allow("VP8PJ", "15m", 600));         // another band rings
    QVERIFY(limit.Allow("3Y0J", "20m", 610));
    QVERIFY(limit.Allow("ZL7A", "20m", 620));
    QVERIFY(limit.Allow("E51D", "20m", 625));          // four in the last minute
    QVERIFY(!limit.Allow("FT8WW", "20m", 630));        // a fifth waits: not counted as alerted
    // A refused alert leaves no trace: had the one at 630 been remembered, FT8WW would now have to
    // wait out the hour.
    QVERIFY(limit.Allow("FT8WW", "20m", 661));         // the alert of 600 is past the minute
    // The hour runs from the alert at 0; the refusal at 600 did not start it again, or 3600 would
    // fail too.
    QVERIFY(!limit.Allow("VP8PJ", "20m", 3599));
    QVERIFY(limit.Allow("VP8PJ", "20m", 3600));        // an hour after its first alert
    // A flood of distinct stations stays bounded.
    for (int i = 0; i < int(AlertLimit::kMaxRemembered) + 10; ++i)
        limit.Allow(QByteArray("K").append(QByteArray::number(i)).toStdString(), "20m", 10000 + i * 20);
    // The alerts come 20 seconds apart, so fewer than four fall in the minute before each one and
    // the per-minute limit refuses none of them.
    QVERIFY(limit.remembered() <= AlertLimit::kMaxRemembered);
}

// No application object is made, as these cases need neither widgets nor an event loop.
QTEST_APPLESS_MAIN(TestOnAirModel)
#include "tst_onair_model.moc"
