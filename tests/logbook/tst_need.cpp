// Whether the log needs a station heard, and why, against the small log of
// logs/dx-awards.adi counted by hand: each kind of need in its order of value,
// the awards chased, the confirmations accepted, eQSL and satellite contacts
// that do not count, a deleted entity's call, DC counted as Maryland.

#include "bands.h"
#include "logloader.h"
#include "need.h"

#include <QtTest>
#include <fstream>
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
} // namespace

class TestNeed : public QObject {
    Q_OBJECT
private slots:
    void needOrder();
};

void TestNeed::needOrder()
{
    GridLog grids;
    AwardLog awards;
    LogLoader loader(grids, &awards, &BuiltInCountryFile());
    std::istringstream in(readFile("dx-awards.adi"));
    loader.Read(in);
    loader.Finish();
    const NeedClassifier classifier(awards, grids, &BuiltInCountryFile());

    const unsigned vucc = AwardBit(Award::Vucc);
    const ModeClass digital = ModeClass::Digital, phone = ModeClass::Phone;
    struct Case {
        const char* call;
        const char* square;
        const char* band;
        ModeClass mode;
        const char* state;
        Goals goals;
        Need need;
        Award award;
        const char* why;
    } cases[] = {
        {"3Y0J", "JD15", "20m", digital, "", {}, Need::NewEntity, Award::Dxcc, "Bouvet never worked"},
        {"W6ABC", "", "20m", digital, "", {}, Need::NewZone, Award::Waz, "the USA worked in zone 5 only; W6 is zone 3"},
        {"W1XYZ", "", "20m", digital, "NY", {}, Need::NewState, Award::Was, "CT, MD (as DC) and ME worked"},
        {"DL3ABC", "JO62", "20m", digital, "", {}, Need::NewSquare, Award::Vucc, "Germany and zone 14 worked, JO62 not"},
        {"DL3ABC", "", "15m", digital, "", {}, Need::NewBand, Award::Dxcc, "Germany on 20 and 40 m only"},
        {"DL3ABC", "", "20m", digital, "", {}, Need::NewBandMode, Award::Dxcc, "Germany on 20 m in CW only"},
        {"DL3ABC", "", "40m", phone, "", {}, Need::Unconfirmed, Award::Dxcc, "40 m SSB worked, no card"},
        {"JA1XYZ", "PM95", "20m", digital, "", {}, Need::NotNeeded, Award::Dxcc, "all confirmed through LoTW"},
        {"JA1XYZ", "PM95", "20m", digital, "", {kAllAwards, -1, ModeClass::Any, kCard}, Need::Unconfirmed, Award::Dxcc,
         "LoTW not accepted"},
        {"EA8XYZ", "", "20m", digital, "", {}, Need::Unconfirmed, Award::Dxcc, "eQSL's confirmation does not count"},
        {"3Y0J", "JD15", "6m", digital, "", {vucc, -1, ModeClass::Any, kAnyConfirmation}, Need::NewSquare, Award::Vucc,
         "chasing VUCC alone: the square, not the entity"},
        {"VE3XYZ", "FN03", "6m", digital, "", {vucc, -1, ModeClass::Any, kAnyConfirmation}, Need::Unconfirmed, Award::Vucc,
         "FN03 worked on 6 m, not confirmed"},
        {"G4ABC/MM", "IN88", "20m", phone, "", {}, Need::NewSquare, Award::Vucc, "at sea: no entity, its square counts"},
        {"XE1XYZ", "EK09", "2m", digital, "", {}, Need::NewEntity, Award::Dxcc, "Mexico worked through a satellite only"},
        {"4W6A", "", "20m", digital, "", {}, Need::NewEntity, Award::Dxcc, "Timor-Leste, not the deleted 4W of the log"},
        {"K3XYZ", "", "20m", phone, "MD", {}, Need::NotNeeded, Award::Dxcc, "Maryland confirmed through DC's card"},
        {"K3XYZ", "", "20m", phone, "MD", {}, Need::NotNeeded, Award::Dxcc, "asked twice: the same answer"},
    };
    for (const Case& c : cases) {
        HeardCall heard;
        heard.call = c.call;
        heard.square = Square::Parse(c.square);
        heard.band = BandByName(c.band);
        heard.mode = c.mode;
        heard.state = c.state;
        const NeedResult r = classifier.Classify(heard, c.goals);
        const QByteArray what = QByteArray(c.call) + " " + c.band + ": " + c.why;
        QVERIFY2(r.need == c.need, what + " (got " + QByteArray::number(int(r.need)) + ")");
        if (c.need != Need::NotNeeded)
            QVERIFY2(r.award == c.award, what);
    }
    // The entity named for the hover text.
    HeardCall bouvet;
    bouvet.call = "3Y0J";
    const NeedResult r = classifier.Classify(bouvet, {});
    QVERIFY(r.entity);
    QCOMPARE(QByteArray::fromStdString(r.entity->name), QByteArray("Bouvet"));
}

QTEST_APPLESS_MAIN(TestNeed)
#include "tst_need.moc"
