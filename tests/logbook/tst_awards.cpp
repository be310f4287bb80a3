// DXCC, WAZ and WAS from a small log counted by hand (logs/dx-awards.adi): a
// deleted entity apart, a satellite contact in the satellite award and in no
// band's, eQSL confirmations never counted, DC counted as Maryland, the entity
// from DXCC or else from the call; the ADIF modes' classes; the award model
// leaves the squares' model as it was.

#include "awards.h"
#include "bands.h"
#include "logloader.h"

#include <QtTest>
#include <fstream>
#include <sstream>

using namespace logbook;

// The data tables carry these enums as column values, which QTest passes through QMetaType. The
// macro specialises a Qt template, so it has to stand outside any namespace.
Q_DECLARE_METATYPE(logbook::Award)
Q_DECLARE_METATYPE(logbook::ModeClass)

namespace {

// Binary mode hands the loader the bytes exactly as stored. A file that cannot be opened gives an
// empty string and no error here; the count of 12 contacts in progress() is what then fails.
std::string readFile(const char* name)
{
    std::ifstream in(std::string(GRIDLOC_TEST_LOGS) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One log read into both models in a single pass. The loader lives only inside the constructor, so
// its summary is taken out as text; a null `countries` loads without a country file.
struct Loaded {
    GridLog grids;
    AwardLog awards;
    std::string summary;
    explicit Loaded(const std::string& text, const CountryFile* countries = &BuiltInCountryFile())
    {
        LogLoader loader(grids, &awards, countries);
        std::istringstream in(text);
        loader.Read(in);
        // Finish() comes before summary(): it closes the log, and a record cut off at the end
        // becomes a fault only then.
        loader.Finish();
        summary = SummaryText(loader.summary());
    }
};

} // namespace

class TestAwards : public QObject {
    Q_OBJECT
private slots:
    // QTest runs the private slots as tests and takes a test's rows from the slot of the same name
    // with _data added, so the two are renamed together.
    void modeClasses_data();
    void modeClasses();
    void states();
    void progress_data();
    void progress();
    void missing();
    void entityFromTheCallOnlyWithACountryFile();
    void squaresModelUnchanged();
};

void TestAwards::modeClasses_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("submode");
    QTest::addColumn<ModeClass>("expected");
    QTest::newRow("CW") << "CW" << "" << ModeClass::Cw;
    QTest::newRow("cw, lower case") << "cw" << "" << ModeClass::Cw;
    QTest::newRow("SSB USB") << "SSB" << "USB" << ModeClass::Phone;
    QTest::newRow("AM") << "AM" << "" << ModeClass::Phone;
    QTest::newRow("FM") << "FM" << "" << ModeClass::Phone;
    // The mode decides here: a voice mode is phone although its signal is digital.
    QTest::newRow("digital voice") << "DIGITALVOICE" << "C4FM" << ModeClass::Phone;
    QTest::newRow("SSTV") << "SSTV" << "" << ModeClass::Phone;
    QTest::newRow("FT8") << "FT8" << "" << ModeClass::Digital;
    QTest::newRow("MFSK FT4") << "MFSK" << "FT4" << ModeClass::Digital;
    QTest::newRow("RTTY") << "RTTY" << "" << ModeClass::Digital;
    // Without a MODE the SUBMODE alone settles the class; with neither, the answer is Any, the
    // value that as a filter lets every class through.
    QTest::newRow("submode alone") << "" << "LSB" << ModeClass::Phone;
    QTest::newRow("none") << "" << "" << ModeClass::Any;
}

void TestAwards::modeClasses()
{
    QFETCH(QString, mode);
    QFETCH(QString, submode);
    QFETCH(ModeClass, expected);
    QCOMPARE(ModeClassOf(mode.toStdString(), submode.toStdString()), expected);
}

void TestAwards::states()
{
    QCOMPARE(StateName(StateIndex("me")), std::string_view("Maine"));
    // DC shares Maryland's index, so the two make one unit and the total stays at 50.
    QCOMPARE(StateIndex("DC"), StateIndex("MD"));
    QCOMPARE(StateIndex("PR"), -1);  // Puerto Rico is an entity of its own
    // Three letters are refused, not cut down to CA.
    QCOMPARE(StateIndex("CAL"), -1);
    QCOMPARE(StateCode(49), std::string_view("WY"));
}

void TestAwards::progress_data()
{
    QTest::addColumn<Award>("award");
    QTest::addColumn<int>("band");
    QTest::addColumn<ModeClass>("mode");
    QTest::addColumn<bool>("satellite");
    QTest::addColumn<unsigned>("confirmations");
    QTest::addColumn<QList<int>>("expected");  // worked, confirmed, total, deleted worked, deleted confirmed
    const int any = -1;
    const auto all = ModeClass::Any;
    // The total of 340 holds current entities alone; the deleted one worked here stands in the
    // last two numbers and is not among the 6 and 4.
    QTest::newRow("DXCC mixed") << Award::Dxcc << any << all << false << unsigned(kAnyConfirmation) << QList<int>{6, 4, 340, 1, 1};
    QTest::newRow("DXCC 20 m") << Award::Dxcc << BandByName("20m") << all << false << unsigned(kAnyConfirmation) << QList<int>{4, 3, 340, 1, 1};
    QTest::newRow("DXCC 2 m: the satellite contact counts in no band") << Award::Dxcc << BandByName("2m") << all << false << unsigned(kAnyConfirmation) << QList<int>{0, 0, 340, 0, 0};
    QTest::newRow("DXCC by card") << Award::Dxcc << any << all << false << unsigned(kCard) << QList<int>{6, 2, 340, 1, 1};
    // By card 2 entities are confirmed, by LoTW 3, by either 4, so 2 + 3 - 4 = 1 entity has both
    // and is counted once.
    QTest::newRow("DXCC by LoTW") << Award::Dxcc << any << all << false << unsigned(kLotw) << QList<int>{6, 3, 340, 1, 0};
    QTest::newRow("DXCC CW") << Award::Dxcc << any << ModeClass::Cw << false << unsigned(kAnyConfirmation) << QList<int>{2, 1, 340, 1, 1};
    QTest::newRow("DXCC phone") << Award::Dxcc << any << ModeClass::Phone << false << unsigned(kAnyConfirmation) << QList<int>{3, 2, 340, 0, 0};
    // The three classes add up to 2 + 3 + 4 = 9 worked against 6 mixed: an entity worked in
    // several classes counts once in each.
    QTest::newRow("DXCC digital") << Award::Dxcc << any << ModeClass::Digital << false << unsigned(kAnyConfirmation) << QList<int>{4, 2, 340, 0, 0};
    QTest::newRow("DXCC satellite") << Award::Dxcc << any << all << true << unsigned(kAnyConfirmation) << QList<int>{1, 1, 340, 0, 0};
    QTest::newRow("WAZ mixed") << Award::Waz << any << all << false << unsigned(kAnyConfirmation) << QList<int>{7, 5, 40, 0, 0};
    QTest::newRow("WAZ by card") << Award::Waz << any << all << false << unsigned(kCard) << QList<int>{7, 3, 40, 0, 0};
    QTest::newRow("WAS mixed") << Award::Was << any << all << false << unsigned(kAnyConfirmation) << QList<int>{3, 2, 50, 0, 0};
    QTest::newRow("WAS by card: DC is Maryland") << Award::Was << any << all << false << unsigned(kCard) << QList<int>{3, 1, 50, 0, 0};
}

void TestAwards::progress()
{
    QFETCH(Award, award);
    QFETCH(int, band);
    QFETCH(ModeClass, mode);
    QFETCH(bool, satellite);
    QFETCH(unsigned, confirmations);
    QFETCH(QList<int>, expected);
    const Loaded log(readFile("dx-awards.adi"));
    QCOMPARE(log.awards.contacts(), 12L);
    const AwardProgress p = UnitAwardProgress(log.awards, award, {band, mode, satellite, confirmations});
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE((QList<int>{p.worked, p.confirmed, p.total, p.deletedWorked, p.deletedConfirmed}), expected);
}

void TestAwards::missing()
{
    const Loaded log(readFile("dx-awards.adi"));
    const auto states = MissingUnits(log.awards, Award::Was, {}, &BuiltInCountryFile());
    // Missing means not confirmed, whether worked or not: 50 - 2 confirmed leaves 48, as below 40
    // - 5 zones leave 35 and 340 - 4 entities leave 336.
    QCOMPARE(states.size(), std::size_t(48));
    QCOMPARE(states.front().name, std::string("Alabama"));
    const auto maine = std::find_if(states.begin(), states.end(), [](const MissingUnit& m) { return m.name == "Maine"; });
    QVERIFY(maine != states.end() && maine->worked);  // by eQSL only: worked, not confirmed
    const auto zones = MissingUnits(log.awards, Award::Waz, {}, nullptr);
    QCOMPARE(zones.size(), std::size_t(35));
    QCOMPARE(zones.front().name, std::string("CQ 1"));
    const auto entities = MissingUnits(log.awards, Award::Dxcc, {}, &BuiltInCountryFile());
    QCOMPARE(entities.size(), std::size_t(336));
    QVERIFY(std::none_of(entities.begin(), entities.end(), [](const MissingUnit& m) { return m.unit == 2; }));  // deleted
    const auto bouvet = std::find_if(entities.begin(), entities.end(), [](const MissingUnit& m) { return m.unit == 24; });
    QCOMPARE(bouvet->name, std::string("Bouvet"));
    QCOMPARE(UnitName(Award::Dxcc, 24), std::string("BOUVET ISLAND"));  // the DXCC list's name without a country file
}

// Without a country file only the records' own DXCC and CQZ fields count.
void TestAwards::entityFromTheCallOnlyWithACountryFile()
{
    // The null pointer overrides the built-in default. Compared with progress(), entities worked
    // drop from 6 to 1, zones from 7 to 1 and states from 3 to 0.
    const Loaded log(readFile("dx-awards.adi"), nullptr);
    const AwardProgress dxcc = UnitAwardProgress(log.awards, Award::Dxcc, {});
    QCOMPARE(dxcc.worked, 1);  // Canary Islands, DXCC 29
    // The deleted entity still counts, so its record carries a DXCC number of its own.
    QCOMPARE(dxcc.deletedWorked, 1);
    QCOMPARE(UnitAwardProgress(log.awards, Award::Waz, {}).worked, 1);  // CQZ 21
    QCOMPARE(UnitAwardProgress(log.awards, Award::Was, {}).worked, 0);  // no entity: no state
}

// Loading with the award model gives the squares' model and summary of loading without it.
void TestAwards::squaresModelUnchanged()
{
    for (const char* name : {"vhf-mixed.adi", "dx-awards.adi", "lotw-report.adi"}) {
        const std::string text = readFile(name);
        GridLog plain;
        LogLoader plainLoader(plain);
        std::istringstream in(text);
        plainLoader.Read(in);
        plainLoader.Finish();
        const Loaded both(text);
        Filter all;
        all.satellite = Satellite::Any;
        const SquareStates a = plain.States(all), b = both.grids.States(all);
        // QCOMPARE leaves the test at the first difference, so unequal counts stop it here before
        // the loop reads both lists by the same index.
        QCOMPARE(a.worked(), b.worked());
        QCOMPARE(a.confirmed(), b.confirmed());
        for (std::size_t i = 0; i < a.squares().size(); ++i) {
            QCOMPARE(a.squares()[i].square, b.squares()[i].square);
            QCOMPARE(a.squares()[i].call, b.squares()[i].call);
        }
        QCOMPARE(plain.contacts(), both.grids.contacts());
        QCOMPARE(SummaryText(plainLoader.summary()), both.summary);
    }
}

QTEST_GUILESS_MAIN(TestAwards)
#include "tst_awards.moc"
