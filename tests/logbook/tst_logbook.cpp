/*
 * Checks the squares' side of the logbook library. Log text goes through LogLoader, whose Read()
 * takes in records and whose Finish() closes the log, into a GridLog; the tests then ask it for
 * States(), Layers() and Modes() and compare the answers with counts made by hand. The band search
 * and the contact table are also compared with slower plain versions over generated input from a
 * fixed seed. The rest covers reading a growing file, memory use, and the square, band and award
 * tables, which need no log.
 */
#include "awards.h"
#include "bands.h"
#include "gridlog.h"
#include "logloader.h"

#include <QtTest>
#include <cmath>
#include <fstream>
#include <map>
#include <numeric>
#include <random>
#include <tuple>
#include <set>
#include <sstream>

using namespace logbook;

namespace {

std::string readFile(const char* name)
{
    std::ifstream in(std::string(GRIDLOC_TEST_LOGS) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The order of the members counts: the loader keeps hold of `log`, so `log` has to be built first.
// The loader stays alive beside it for tests that read on, restart it or ask for its summary.
struct Loaded {
    GridLog log;
    LogLoader loader{log};
};

// The log read whole, as gridcalc reads it.
void load(Loaded& l, const std::string& text)
{
    std::istringstream in(text);
    l.loader.Read(in);
    l.loader.Finish();
}

// An unknown name gives -1, which a filter takes as every band, so a misspelt name would widen a
// filter instead of failing.
int band(const char* name) { return BandByName(name); }

// Writes each square as, for example, "FN31c K1ABC 202301011805": c for confirmed or w for worked
// only, then the call and time of the first contact.
QString statesText(const SquareStates& s)
{
    QStringList parts;
    for (const SquareStatus& q : s.squares())
        parts << QString::fromStdString(q.square.Text() + (q.state == SquareState::Confirmed ? "c" : "w") + " "
                                        + q.call + " " + q.when);
    return parts.join(", ");
}

} // namespace

class TestLogbook : public QObject {
    Q_OBJECT
private slots:
    void squares();
    void bandTable();
    void filters_data();
    void filters();
    void firstContactsAndSummary();
    void layers();
    void lotwReport();
    void confirmations_data();
    void confirmations();
    void bandSearchMatchesScan();
    void tableMatchesPlainModel();
    void appendedPiecesGiveTheWholeLog();
    void sizeGrowsWithSquaresNotContacts();
    void ffmaList();
    void vuccThresholds();
};

void TestLogbook::squares()
{
    // Coordinates are those of the south-west corner. FN31: F is 5 and N is 13 counted from A = 0,
    // so west is 5 * 20 - 180 + 3 * 2 = -74 and south is 13 * 10 - 90 + 1 = 41. Fields end at R,
    // hence no SS00, and letters after the fourth character are dropped.
    const struct {
        const char* text;
        const char* square;  // empty: none
        int west, south;
    } cases[] = {
        {"FN31", "FN31", -74, 41}, {"fn31pr", "FN31", -74, 41}, {"AA00", "AA00", -180, -90},
        {"RR99", "RR99", 178, 89}, {"GG66xx", "GG66", -48, -24},  {"FN", "", 0, 0},
        {"SS00", "", 0, 0},        {"FN3", "", 0, 0},             {"F N31", "", 0, 0},
    };
    for (const auto& c : cases) {
        const auto square = Square::Parse(c.text);
        QCOMPARE(square.has_value(), *c.square != 0);
        if (!square)
            continue;
        QCOMPARE(QString::fromStdString(square->Text()), QString(c.square));
        QCOMPARE(square->West(), c.west);
        QCOMPARE(square->South(), c.south);
    }
}

void TestLogbook::bandTable()
{
    // Both edges of a band belong to it: 50.0 and 54.0 MHz are 6 m, 49.9 MHz is nothing.
    const struct {
        double mhz;
        const char* band;  // empty: none
    } cases[] = {{50.125, "6m"}, {50.0, "6m"}, {54.0, "6m"}, {14.35, "20m"}, {144.174, "2m"}, {432.1, "70cm"},
                 {1296.1, "23cm"}, {0.1365, "2190m"}, {49.9, ""}, {3000.0, ""}, {-1.0, ""}};
    for (const auto& c : cases) {
        const int b = BandByFrequency(c.mhz);
        QCOMPARE(b < 0 ? QString() : QString::fromUtf8(Bands()[b].name.data(), qsizetype(Bands()[b].name.size())),
                 QString(c.band));
    }
    QCOMPARE(BandByName("70CM"), BandByName("70cm"));
    QVERIFY(BandByName("1.25M") >= 0);
    QCOMPARE(BandByName("7m"), -1);
    QCOMPARE(BandByName(""), -1);
}

void TestLogbook::filters_data()
{
    QTest::addColumn<int>("band");
    QTest::addColumn<int>("satellite");  // Satellite
    QTest::addColumn<QString>("mode");
    QTest::addColumn<unsigned>("kinds");
    QTest::addColumn<int>("worked");
    QTest::addColumn<int>("confirmed");
    const int ex = int(Satellite::Exclude), only = int(Satellite::Only), any = int(Satellite::Any);
    // Hand-counted from vhf-mixed.adi.
    QTest::newRow("6 m") << band("6m") << ex << "" << unsigned(kAnyConfirmation) << 8 << 3;
    QTest::newRow("6 m, cards") << band("6m") << ex << "" << unsigned(kCard) << 8 << 1;
    QTest::newRow("6 m, LoTW") << band("6m") << ex << "" << unsigned(kLotw) << 8 << 3;
    // The confirmation kinds change only the confirmed number: worked stays 8 even when none
    // counts.
    QTest::newRow("6 m, none count") << band("6m") << ex << "" << 0u << 8 << 0;
    QTest::newRow("2 m without the satellite") << band("2m") << ex << "" << unsigned(kAnyConfirmation) << 1 << 1;
    QTest::newRow("20 m") << band("20m") << ex << "" << unsigned(kAnyConfirmation) << 1 << 1;
    QTest::newRow("satellite") << -1 << only << "" << unsigned(kAnyConfirmation) << 2 << 1;
    QTest::newRow("satellite on 2 m") << band("2m") << only << "" << unsigned(kAnyConfirmation) << 1 << 1;
    QTest::newRow("6 m FT8") << band("6m") << ex << "FT8" << unsigned(kAnyConfirmation) << 6 << 1;
    // The filter's mode is matched against MODE and SUBMODE alike.
    QTest::newRow("FT4 as SUBMODE") << -1 << ex << "FT4" << unsigned(kAnyConfirmation) << 1 << 1;
    QTest::newRow("MFSK as MODE") << -1 << ex << "MFSK" << unsigned(kAnyConfirmation) << 1 << 1;
    QTest::newRow("every band") << -1 << ex << "" << unsigned(kAnyConfirmation) << 10 << 5;
    // 10 squares on the bands and 2 by satellite make 12, so no square is in both.
    QTest::newRow("every band and satellite") << -1 << any << "" << unsigned(kAnyConfirmation) << 12 << 6;
    QTest::newRow("a band not in the log") << band("40m") << ex << "" << unsigned(kAnyConfirmation) << 0 << 0;
}

void TestLogbook::filters()
{
    QFETCH(int, band);
    QFETCH(int, satellite);
    QFETCH(QString, mode);
    QFETCH(unsigned, kinds);
    Loaded l;
    load(l, readFile("vhf-mixed.adi"));
    const SquareStates s = l.log.States({band, Satellite(satellite), mode.toStdString(), kinds});
    QFETCH(int, worked);
    QFETCH(int, confirmed);
    QCOMPARE(s.worked(), worked);
    QCOMPARE(s.confirmed(), confirmed);
}

void TestLogbook::firstContactsAndSummary()
{
    Loaded l;
    const std::string text = readFile("vhf-mixed.adi");
    load(l, text);
    const LoadSummary& s = l.loader.summary();
    // Each record is either placed or not: 11 + 3 = 14, and the 3 are 1 with too short a square
    // and 2 with none.
    QCOMPARE(s.records, 14L);
    QCOMPARE(s.placed, 11L);
    QCOMPARE(s.unplacedCount(), 3L);
    QCOMPARE(s.badSquare, 1L);
    QCOMPARE(s.noSquare, 2L);
    QCOMPARE(s.faults, 1L);
    QCOMPARE(s.faultList.size(), std::size_t(1));
    QCOMPARE(s.faultList[0].record, 10L);
    // A fault is reported at the byte where its tag begins, counted from the start of the file.
    QCOMPARE(s.faultList[0].offset, std::uint64_t(text.find("<GRIDSQUARE:x>")));
    QVERIFY(!l.loader.pendingRecord());
    QCOMPARE(QString::fromStdString(SummaryText(s)),
             QString("14 records read, 11 on the map, 3 not (2 without GRIDSQUARE or VUCC_GRIDS, 1 without a "
                     "four-character square: record 9 VE3XX: GRIDSQUARE 'FN' has no four-character square; "
                     "record 10 W3BAD: no GRIDSQUARE or VUCC_GRIDS; record 12 KB1NOB: no GRIDSQUARE or "
                     "VUCC_GRIDS); 1 fault in the log"));

    // The first contact is the earliest, whichever record confirmed the square;
    // a contact on a corner credits all four squares.
    const SquareStates six = l.log.States({band("6m"), Satellite::Exclude, "", kCard});
    // With cards alone asked for, FN31 is the one confirmed square, yet its call and time are
    // still those of the earliest contact. The times have twelve digits, or eight where there is a
    // date only.
    QCOMPARE(statesText(six), QString("DN31w W7AA 20240624, EM73w K4NB 20240622, EN41w W9ROVER 20240610, "
                                      "EN42w W9ROVER 20240610, EN51w W9ROVER 20240610, EN52w W9ROVER 20240610, "
                                      "FN20w N2XYZ 202404010102, FN31c K1ABC 202301011805"));
    QCOMPARE(QString::fromStdString(DateText(six.find(*Square::Parse("FN31"))->when)), QString("2023-01-01"));
    QVERIFY(!six.find(*Square::Parse("FN32")));
}

void TestLogbook::layers()
{
    Loaded l;
    load(l, readFile("vhf-mixed.adi"));
    QStringList rows;
    // `satellite` is tested first: satellite contacts form one layer whatever their band.
    for (const LayerCount& c : l.log.Layers({}))
        rows << QString("%1 %2/%3").arg(c.satellite ? "SAT" : QString::fromUtf8(Bands()[c.band].name.data(),
                                                                                 qsizetype(Bands()[c.band].name.size())))
                    .arg(c.worked)
                    .arg(c.confirmed);
    QCOMPARE(rows.join(", "), QString("20m 1/1, 6m 8/3, 2m 1/1, SAT 2/1"));
    const auto modes = l.log.Modes();
    // Sorted, with MODE and SUBMODE values in one list, so FT4 stands beside MFSK.
    QCOMPARE(QString::fromStdString(std::accumulate(modes.begin(), modes.end(), std::string(),
                                                    [](std::string a, const std::string& m) { return a + m + " "; })),
             QString("CW FM FT4 FT8 MFSK SSB "));
}

void TestLogbook::lotwReport()
{
    // Upper-case band names, "// comment" text after values, VUCC_GRIDS without GRIDSQUARE.
    Loaded l;
    load(l, readFile("lotw-report.adi"));
    QCOMPARE(l.loader.summary().records, 2L);
    QCOMPARE(l.loader.summary().placed, 2L);
    QCOMPARE(l.loader.summary().faults, 0L);
    // Its header names LoTW: its QSL_RCVD Y are LoTW's confirmations, not cards.
    QCOMPARE(statesText(l.log.States({band("6m"), Satellite::Exclude, "", kLotw})), QString("EN10c N0GRD 202406120215"));
    QCOMPARE(statesText(l.log.States({band("6m"), Satellite::Exclude, "", kCard})), QString("EN10w N0GRD 202406120215"));
    // Two records were read and one of them is the EN10 contact, so both squares here come from
    // the other's VUCC_GRIDS.
    QCOMPARE(statesText(l.log.States({-1, Satellite::Only, "", kLotw})),
             QString("DM79c AC0RA 20240520, DM89c AC0RA 20240520"));
}

void TestLogbook::confirmations_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("fields");
    QTest::addColumn<unsigned>("confirmed");
    const QString plain = "<PROGRAMID:6>Logger <EOH>", lotw = "ARRL Logbook of the World Status Report\n<PROGRAMID:4>LoTW\n<eoh>";
    QTest::newRow("card Y") << plain << "<QSL_RCVD:1>Y" << unsigned(kCard);
    QTest::newRow("card V (verified)") << plain << "<QSL_RCVD:1>v" << unsigned(kCard);
    QTest::newRow("card R (requested), then a second Y") << plain << "<QSL_RCVD:1>R <QSL_RCVD:1>Y" << 0u;  // the first one counts
    QTest::newRow("LoTW Y") << plain << "<LOTW_QSL_RCVD:1>Y" << unsigned(kLotw);
    QTest::newRow("LoTW V") << plain << "<LOTW_QSL_RCVD:1>V" << unsigned(kLotw);
    QTest::newRow("both") << plain << "<QSL_RCVD:1>Y <LOTW_QSL_RCVD:1>y" << unsigned(kAnyConfirmation);
    QTest::newRow("YES is no value") << plain << "<QSL_RCVD:3>YES" << 0u;
    QTest::newRow("LoTW's report: QSL_RCVD is LoTW's") << lotw << "<QSL_RCVD:1>Y" << unsigned(kLotw);
    QTest::newRow("LoTW's report, not confirmed") << lotw << "<QSL_RCVD:1>N" << 0u;
    QTest::newRow("a PROGRAMID in a record changes nothing") << "<EOH>" << "<PROGRAMID:4>LoTW <QSL_RCVD:1>Y" << unsigned(kCard);
    // The whole PROGRAMID value has to be LoTW, not just its first four letters.
    QTest::newRow("another program's header") << "<PROGRAMID:8>LoTWlike <EOH>" << "<QSL_RCVD:1>Y" << unsigned(kCard);
}

void TestLogbook::confirmations()
{
    QFETCH(QString, header);
    QFETCH(QString, fields);
    QFETCH(unsigned, confirmed);
    Loaded l;
    load(l, (header + "\n<CALL:4>W1AW <BAND:2>6m <GRIDSQUARE:4>FN31 " + fields + " <EOR>\n").toStdString());
    QCOMPARE(l.loader.summary().placed, 1L);
    // Each kind is asked for by itself, so a LoTW confirmation taken for a card, or the reverse,
    // is noticed.
    for (unsigned kinds : {unsigned(kCard), unsigned(kLotw)})
        QCOMPARE(l.log.States({-1, Satellite::Any, "", kinds}).confirmed(), (confirmed & kinds) ? 1 : 0);
}

void TestLogbook::bandSearchMatchesScan()
{
    std::vector<double> cases = {0, -1, 1e9, std::nan(""), HUGE_VAL, -HUGE_VAL};
    // Each band edge, and the nearest doubles below and above it, where a search and a scan would
    // part over an edge counted in or out.
    for (const Band& b : Bands())
        for (double f : {b.lowMHz, b.highMHz})
            cases.insert(cases.end(), {f, std::nextafter(f, 0.0), std::nextafter(f, 1e12)});
    std::mt19937 random(23);
    // A number from 0 to 1 scaled by a power of two from -20 to 24: magnitudes from under a
    // millionth of a MHz to about 16.8 million are covered, where an even spread would hardly
    // touch the low bands.
    for (int i = 0; i < 100000; ++i)
        cases.push_back(std::ldexp(std::generate_canonical<double, 53>(random), int(random() % 45) - 20));
    for (double mhz : cases)
        QVERIFY2(BandByFrequency(mhz) == BandByFrequencyScan(mhz), qPrintable(QString::number(mhz, 'g', 17)));
}

// The table against a plain model of the same rules (a map of strings) over many
// generated contacts: dates with and without times, odd times, undated contacts,
// several squares, bands, modes, satellites and confirmations.
void TestLogbook::tableMatchesPlainModel()
{
    // What the model keeps for a key: the earliest contact's time and call, and the confirmations
    // of all its contacts together.
    struct First {
        std::string when, call;
        unsigned confirmed = 0;
    };
    std::map<std::tuple<Square, int, bool, std::string>, First> plain;  // by square, band, satellite, MODE/SUBMODE
    GridLog log;
    std::mt19937 random(7);
    const char* modes[][2] = {{"FT8", ""}, {"MFSK", "FT4"}, {"SSB", "USB"}, {"CW", ""}};
    // Times are compared as text, so short, odd and non-ASCII ones are put in: "2024010112" sorts
    // before "202401011230", and \xff after any digit.
    const char* times[] = {"", "1230", "12", "0000", "2359", "9", "ab\x01", "\xff\xff"};
    for (int i = 0; i < 50000; ++i) {
        Contact c;
        // Up to two squares from a choice of at most 40, so that many contacts meet in the same
        // entry. One square is not given twice to a contact.
        for (std::uint32_t n = random() % 3; n-- > 0;)
            if (const Square s{std::uint16_t(random() % 40 * 811 % Square::kCount)};
                std::find(c.squares.begin(), c.squares.end(), s) == c.squares.end())
                c.squares.push_back(s);
        c.satellite = random() % 10 == 0;
        c.band = random() % 12 == 0 ? -1 : int(random() % Bands().size());
        c.call = "K" + std::to_string(random() % 1000) + (random() % 50 == 0 ? "/LONGER/SUFFIX/THAN/SSO" : "");
        // Always eight digits, from 20000101 to 20090100, though not always a real date; about one
        // contact in eight has none.
        if (random() % 8 != 0)
            c.when = std::to_string(20000101 + random() % 90000) + times[random() % std::size(times)];
        const auto& m = modes[random() % std::size(modes)];
        c.mode = m[0], c.submode = m[1];
        c.confirmed = random() % 4;
        log.Add(c);
        if (c.squares.empty() || (c.band < 0 && !c.satellite))
            continue;
        for (Square s : c.squares) {
            auto [at, added] = plain.try_emplace({s, c.band, c.satellite, c.mode + "/" + c.submode});
            First& f = at->second;
            // An earlier time takes over; an equal one does not, so the contact added first stays.
            // Any dated contact replaces an undated one, and an undated one replaces nothing.
            if (added || (!c.when.empty() && (f.when.empty() || c.when < f.when)))
                f.when = c.when, f.call = c.call;
            f.confirmed |= c.confirmed;
        }
    }
    QCOMPARE(log.entries(), plain.size());
    for (const Filter& filter : {Filter{}, Filter{-1, Satellite::Any, "", kAnyConfirmation},
                                 Filter{band("6m"), Satellite::Exclude, "FT4", kCard},
                                 Filter{-1, Satellite::Only, "SSB", kLotw}, Filter{band("20m"), Satellite::Any, "CW", 0}}) {
        // The plain model's answer: per square the best state and the earliest first contact.
        std::map<Square, SquareStatus> expected;
        for (const auto& [key, f] : plain) {
            const auto& [square, b, satellite, mode] = key;
            const std::string modeName = mode.substr(0, mode.find('/')), submode = mode.substr(mode.find('/') + 1);
            if ((filter.satellite == Satellite::Exclude && satellite) || (filter.satellite == Satellite::Only && !satellite)
                || (filter.band >= 0 && b != filter.band)
                || (!filter.mode.empty() && filter.mode != modeName && filter.mode != submode))
                continue;
            const SquareStatus s{square, (f.confirmed & filter.confirmations) ? SquareState::Confirmed : SquareState::Worked,
                                 b, satellite, f.call, f.when};
            auto [at, added] = expected.try_emplace(square, s);
            SquareStatus& e = at->second;
            // Taken before e may be overwritten, and put back after: the earliest contact and the
            // best state can come from different entries. max() relies on Confirmed being the
            // greater of the two values.
            const SquareState best = std::max(e.state, s.state);
            const bool sooner = !s.when.empty() && (e.when.empty() || s.when < e.when);
            // Equal times are settled by band, then satellite, then call, so the answer does not
            // hang on the order in which entries are visited.
            if (!added && (sooner || (s.when == e.when && std::tie(s.band, s.satellite, s.call) < std::tie(e.band, e.satellite, e.call))))
                e = s;
            e.state = best;
        }
        const SquareStates got = log.States(filter);
        QCOMPARE(got.squares().size(), expected.size());
        auto e = expected.begin();
        // Both lists run in step, as the sizes were compared above and both go by ascending
        // square.
        for (const SquareStatus& s : got.squares()) {
            const SquareStatus& x = (e++)->second;
            QVERIFY2(s.square == x.square && s.state == x.state && s.band == x.band && s.satellite == x.satellite
                         && s.call == x.call && s.when == x.when,
                     (s.square.Text() + " " + s.call + " " + s.when + " / " + x.call + " " + x.when).c_str());
        }
    }
}

void TestLogbook::appendedPiecesGiveTheWholeLog()
{
    // A logger writes the file piece by piece; each piece is read from the end of
    // the last complete record, and the end result is that of the whole file.
    const std::string text = readFile("vhf-mixed.adi");
    Loaded whole;
    load(whole, text);
    const Filter all{-1, Satellite::Any, "", kAnyConfirmation};
    // A step of 1 cuts the file at every possible place, inside tags and values too; the larger
    // ones can bring in whole records at once.
    for (std::size_t step : {1u, 7u, 40u, 333u}) {
        Loaded l;
        // No condition here: the loop ends by the break, after the round in which `written`
        // reached the full length.
        for (std::size_t written = step;; written += step) {
            written = std::min(written, text.size());
            std::istringstream in(text.substr(0, written));
            // A new stream each round, set to where the last complete record ended; a part record
            // is read again from its start.
            in.seekg(std::streamoff(l.loader.resumeOffset()));
            l.loader.Read(in);
            if (written == text.size())
                break;
        }
        QVERIFY(!l.loader.pendingRecord());
        QCOMPARE(statesText(l.log.States(all)), statesText(whole.log.States(all)));
        QCOMPARE(SummaryText(l.loader.summary()), SummaryText(whole.loader.summary()));
        // Right behind the last <EOR>, five characters long; the newline after it is not part of
        // the record.
        QCOMPARE(l.loader.resumeOffset(), std::uint64_t(text.rfind("<EOR>") + 5));
    }
    // A file cut inside a record: pending while a logger may still write it, a fault at the true end.
    Loaded cut;
    std::istringstream in(text.substr(0, text.size() - 6));  // "<EOR>\n" not yet written
    cut.loader.Read(in);
    QVERIFY(cut.loader.pendingRecord());
    QCOMPARE(cut.loader.summary().records, 13L);
    const long faults = cut.loader.summary().faults;
    cut.loader.Finish();
    QCOMPARE(cut.loader.summary().faults, faults + 1);
    // Restart forgets everything.
    cut.loader.Restart();
    QCOMPARE(cut.log.entries(), std::size_t(0));
    QCOMPARE(cut.loader.resumeOffset(), std::uint64_t(0));
}

void TestLogbook::sizeGrowsWithSquaresNotContacts()
{
    GridLog log;
    Contact c{{*Square::Parse("FN31"), *Square::Parse("FN32")}, band("6m"), "W1AW", "20240315", "FT8", "", false, 0};
    for (int i = 0; i < 5000; ++i) {
        // i stays below 5000, so this gives 20241000 to 20245999: eight digits in rising order,
        // not calendar dates.
        c.when = "2024" + std::to_string(1000 + i % 9000);
        // One confirmation among 5000 contacts; both squares must still be confirmed after the 999
        // later contacts without one.
        c.confirmed = i == 4000 ? unsigned(kLotw) : 0u;
        log.Add(c);
    }
    QCOMPARE(log.contacts(), 5000L);
    QCOMPARE(log.entries(), std::size_t(2));
    QCOMPARE(log.States({}).confirmed(), 2);

    // Memory follows the entries: the calls and confirmations are kept for them, not for
    // the table's free slots (100 000 entries: 4 MB of slots, 5 MB of the rest).
    GridLog many;
    // Every time the squares run out, i / kCount goes on to the next band, so no two contacts
    // share an entry.
    for (int i = 0; i < 100000; ++i)
        many.Add({{Square{std::uint16_t(i % Square::kCount)}}, i / Square::kCount, "K1ABC", "", "FT8", "", false, 0});
    QCOMPARE(many.entries(), std::size_t(100000));
    QVERIFY2(many.bytes() / many.entries() < 100, qPrintable(QString::number(many.bytes() / many.entries())));
}

void TestLogbook::ffmaList()
{
    const auto squares = FfmaSquares();
    QCOMPARE(squares.size(), std::size_t(488));
    std::set<Square> distinct(squares.begin(), squares.end());
    QCOMPARE(distinct.size(), std::size_t(488));
    // Every square within the box of the 48 contiguous states (24°N to 50°N, 126°W to 66°W).
    for (Square s : squares) {
        // A square is 2° wide and 1° high, so its far edges are tested too.
        QVERIFY2(s.South() >= 24 && s.South() + 1 <= 50 && s.West() >= -126 && s.West() + 2 <= -66,
                 s.Text().c_str());
        QVERIFY(IsFfmaSquare(s));
    }
    // The counts the published list prints for each field.
    const std::map<std::string, int> printed = {{"CM", 12}, {"CN", 27}, {"DL", 5},  {"DM", 90}, {"DN", 90},
                                                {"EL", 27}, {"EM", 100}, {"EN", 80}, {"FM", 20}, {"FN", 37}};
    std::map<std::string, int> counted;
    for (Square s : squares)
        ++counted[s.Text().substr(0, 2)];
    QVERIFY(counted == printed);
    for (const char* outside : {"CN99", "DM01", "EN93", "FN52", "BL11", "FK68", "IO91"})
        QVERIFY2(!IsFfmaSquare(*Square::Parse(outside)), outside);
    std::string error;
    // Comments, blank lines, lower case and a CRLF ending are accepted.
    QCOMPARE(ParseSquareList("# a list\nFN31\n\nfn32\r\n", error).size(), std::size_t(2));
    QVERIFY(error.empty());
    // Stricter than Square::Parse, which takes "fn31pr" as FN31: a list line has to be four
    // characters and no more.
    ParseSquareList("FN31\nFN31pr\n", error);
    QCOMPARE(QString::fromStdString(error), QString("line 2 is no four-character square: FN31pr"));
}

void TestLogbook::vuccThresholds()
{
    const struct {
        const char* band;
        bool satellite;
        // 0 means the band has no threshold, as for 20 m.
        int squares;
    } cases[] = {{"6m", false, 100}, {"2m", false, 100}, {"1.25m", false, 50}, {"70cm", false, 50},
                 {"33cm", false, 25}, {"23cm", false, 25}, {"3cm", false, 10}, {"20m", false, 0},
                 {"70cm", true, 100}};
    for (const auto& c : cases)
        QCOMPARE(VuccThreshold(band(c.band), c.satellite), c.squares);
    // By satellite the band does not matter: 100 squares here as for 70 cm above, where the band
    // alone needs 50.
    QCOMPARE(VuccThreshold(-1, true), 100);
    QCOMPARE(QString::fromStdString(ProgressText("FFMA", {212, 140, 488})), QString("FFMA: 212 worked, 140 confirmed of 488"));
}

QTEST_GUILESS_MAIN(TestLogbook)
#include "tst_logbook.moc"
