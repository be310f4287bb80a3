// The country file: its format with every override, the calls it places in
// every form (exact calls, portable forms both ways, call areas, suffixes,
// /MM and /AM, the KG4 rule), the shipped file read whole, every DXCC entity
// of it numbered, the built-in DXCC list against TrustedQSL's, and the lookup
// against its reference (plainlookup.h) for every entry of the shipped file.

#include "ascii.h"
#include "callform.h"
#include "countryfile.h"
#include "dxcclist.h"
#include "plainlookup.h"

#include <QFile>
#include <QXmlStreamReader>
#include <QtTest>
#include <random>
#include <set>

using logbook::CallProblem;
using logbook::CountryFile;

Q_DECLARE_METATYPE(CallProblem)

class TestCountryFile : public QObject {
    Q_OBJECT
private slots:
    void sample();
    void calls_data();
    void calls();
    void shippedFile();
    void badFiles();
    void dxccNumbers();
    void dxccListAgainstTrustedQsl();
    void referenceEdges();
    void referenceShippedFile();
};

namespace {

// Locate and its reference agree on `call`: the same answer or the same problem.
bool SameAsReference(const CountryFile& file, const logbook::reference::CountryLookup& plain, std::string_view call)
{
    // Both start from the same value, so a lookup that leaves its problem unset on success would
    // still compare equal; calls() checks that None is really written.
    CallProblem why = CallProblem::None, plainWhy = CallProblem::None;
    const auto place = file.Locate(call, &why);
    const auto expected = plain.Locate(call, &plainWhy);
    if (why != plainWhy || place.has_value() != expected.has_value()) {
        qWarning("%.*s: problem %d, reference %d", int(call.size()), call.data(), int(why), int(plainWhy));
        return false;
    }
    // The check above has shown that both are empty or both hold a place, so `expected` needs no
    // check of its own below.
    if (!place)
        return true;
    // Entities are compared by address. This holds because the reference is built from the same
    // CountryFile and points at its entities; one built from a second copy of the file would
    // differ everywhere.
    const bool same = place->entity == expected->entity && place->cqZone == expected->cqZone
                      && place->ituZone == expected->ituZone && place->continent == expected->continent
                      && place->latitude == expected->latitude && place->longitude == expected->longitude
                      && place->utcOffset == expected->utcOffset && place->exactCall == expected->exactCall
                      && place->matched == expected->matched;
    if (!same)
        qWarning("%.*s: %s, reference %s", int(call.size()), call.data(), place->matched.c_str(), expected->matched.c_str());
    return same;
}

// The entries of a country file's text: their calls or prefixes as the file
// is read (upper case, up to the first character no call has), exact ones apart.
struct Items {
    // Sets, because a repeated entry counts once: the sizes are compared with the reference's
    // numbers of exact calls and prefixes.
    std::set<std::string> exact, prefixes;
};

// Goes through the text line by line, skipping headers, which start in the first column, and
// splits the indented lines at ',' and ';'. From "KH6(31)[61]<21.12/157.48>{OC}~10.0~;" it keeps
// the prefix KH6, from "=DL0ABC/LH;" the exact call DL0ABC/LH.
Items ItemsOf(std::string_view text)
{
    Items items;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Without a final newline find() gives npos; the smaller value ends the line at the end of
        // the text, and pos then passes the end and stops the loop.
        std::size_t eol = std::min(text.find('\n', pos), text.size());
        const std::string_view line = text.substr(pos, eol - pos);
        pos = eol + 1;
        if (line.empty() || (line[0] != ' ' && line[0] != '\t'))
            continue;
        for (std::size_t i = 0; i < line.size();) {
            while (i < line.size() && (line[i] == ' ' || line[i] == ',' || line[i] == ';' || line[i] == '\r'))
                ++i;
            const bool exact = i < line.size() && line[i] == '=';
            i += exact;
            std::string key;
            // The key ends at the first character no call has, such as the '(' or '<' that opens
            // an override.
            while (i < line.size() && logbook::callform::IsCallCharacter(textrules::AsciiUpper(line[i])))
                key += textrules::AsciiUpper(line[i++]);
            // Passes over the overrides to the next separator; their values use '/' between
            // numbers and no ',' or ';', so an entry is not split inside one.
            while (i < line.size() && line[i] != ',' && line[i] != ';')
                ++i;
            // Blanks at the end of a line leave an empty key, which is no entry.
            if (!key.empty())
                (exact ? items.exact : items.prefixes).insert(key);
        }
    }
    return items;
}

} // namespace

// Three entities written out by hand. A header gives name, CQ zone, ITU zone, continent, latitude,
// longitude, UTC offset and primary prefix; the lines under it list prefixes and, after '=', exact
// calls. In an entry (..) replaces the CQ zone, [..] the ITU zone, <../..> the position, {..} the
// continent and ~..~ the UTC offset.
void TestCountryFile::sample()
{
    const char* sample =
        "Fed. Rep. of Germany:     14:  28:  EU:   51.00:   -10.00:    -1.0:  DL:\n"
        "    DA,DB,DC,DD,DE,DF,DG,DH,DI,DJ,DK,DL,DM,DN,DO,DP,DQ,DR,Y2,Y3,Y4,Y5,Y6,Y7,Y8,Y9,\n"
        "    =DL0ABC/LH;\n"
        "Sicily:                   15:  28:  EU:   37.50:   -14.00:    -1.0:  *IT9:\n"
        "    IT9;\n"
        "United States:            05:  08:  NA:   37.53:    91.67:     5.0:  K:\n"
        "    AA,K,N,W,=K1ABC(4)<40.0/105.0>,\n"
        "    KH6(31)[61]<21.12/157.48>{OC}~10.0~;\n";
    CountryFile file;
    std::string error;
    QVERIFY(file.Parse(sample, &error));
    QCOMPARE(file.Entities().size(), std::size_t(3));
    const auto& dl = file.Entities()[0];
    QCOMPARE(dl.longitude, 10.0);  // the file counts west positive
    // The offset changes sign as the longitude does: -1.0 in the file is one hour ahead of UTC.
    QCOMPARE(dl.utcOffset, 1.0);
    QCOMPARE(dl.dxcc, 230);
    const auto& sicily = file.Entities()[1];
    // The '*' is taken off the prefix and sets waeOnly instead.
    QCOMPARE(sicily.primaryPrefix, std::string("IT9"));
    QVERIFY(sicily.waeOnly);
    QCOMPARE(sicily.dxcc, 0);
    QCOMPARE(sicily.countsFor, 248);  // Italy
    QCOMPARE(file.EntityByDxcc(291), &file.Entities()[2]);
    QCOMPARE(file.EntityByDxcc(248), nullptr);  // Italy's own line is not in this file
    // An exact call and a prefix with every override.
    const auto exact = file.Locate("k1abc");
    QVERIFY(exact && exact->exactCall);
    QCOMPARE(exact->latitude, 40.0);
    QCOMPARE(exact->longitude, -105.0);
    // The entry's (4) replaces the header's 05; it has no [..], so the ITU zone on the next line
    // stays the header's 8.
    QCOMPARE(exact->cqZone, 4);
    QCOMPARE(exact->ituZone, 8);
    const auto hawaii = file.Locate("KH6XYZ");
    QCOMPARE(hawaii->matched, std::string("KH6"));
    QCOMPARE(hawaii->latitude, 21.12);
    QCOMPARE(hawaii->cqZone, 31);
    QCOMPARE(hawaii->ituZone, 61);
    QCOMPARE(hawaii->continent, std::string("OC"));
    QCOMPARE(hawaii->utcOffset, -10.0);
    // An override belongs to the place found, not to the entity: Hawaii's entry says OC while its
    // entity remains NA.
    QCOMPARE(hawaii->entity->continent, std::string("NA"));
    const auto lighthouse = file.Locate("DL0ABC/LH");
    // The whole call with its /LH is the entry, so it has to be looked up before any suffix is
    // taken off.
    QVERIFY(lighthouse && lighthouse->exactCall);
}

// Calls read against the shipped country file (2 May 2023), each case taken
// from its own entries: "=W1AW/KG4" and "=KG4IJS/0(4)[7]" are exact calls,
// "VE2[4]" and "W6(3)[6]" prefixes with their own zones.
void TestCountryFile::calls_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<CallProblem>("problem");
    QTest::addColumn<QString>("prefix");   // the entity's primary prefix
    QTest::addColumn<QString>("matched");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<int>("cq");
    QTest::addColumn<int>("itu");
    const auto ok = CallProblem::None;
    QTest::newRow("plain") << "DL1ABC" << ok << "DL" << "DL" << false << 14 << 28;
    QTest::newRow("lower case") << "dl1abc" << ok << "DL" << "DL" << false << 14 << 28;
    QTest::newRow("operating suffix") << "DL1ABC/P" << ok << "DL" << "DL" << false << 14 << 28;
    QTest::newRow("two suffixes") << "DL1ABC/QRP/M" << ok << "DL" << "DL" << false << 14 << 28;
    QTest::newRow("prefix before") << "PJ4/K1XYZ" << ok << "PJ4" << "PJ4" << false << 9 << 11;
    QTest::newRow("prefix after") << "K1XYZ/PJ4" << ok << "PJ4" << "PJ4" << false << 9 << 11;
    QTest::newRow("prefix after, suffix") << "K1XYZ/PJ4/P" << ok << "PJ4" << "PJ4" << false << 9 << 11;
    // Both parts have four characters, so length cannot tell the prefix from the call; the answer
    // is VP2V whichever comes first.
    QTest::newRow("prefix as long as the call") << "VP2V/W1AW" << ok << "VP2V" << "VP2V" << false << 8 << 11;
    QTest::newRow("same, the other way") << "W1AW/VP2V" << ok << "VP2V" << "VP2V" << false << 8 << 11;
    QTest::newRow("USA to Hawaii") << "KH6/K1ABC" << ok << "KH6" << "KH6" << false << 31 << 61;
    // The single digit replaces the call's own: W1AW/6 is looked up as W6, whose entry gives zones
    // 3 and 6 in place of the entity's 5 and 8.
    QTest::newRow("call area, same entity") << "W1AW/6" << ok << "K" << "W6" << false << 3 << 6;
    // VE2 has an ITU zone of its own, 4, and no CQ zone, so CQ 5 comes from the entity.
    QTest::newRow("call area, zone of its prefix") << "VE3ABC/2" << ok << "VE" << "VE2" << false << 5 << 4;
    QTest::newRow("exact portable call") << "W1AW/KG4" << ok << "KG4" << "W1AW/KG4" << true << 8 << 11;
    QTest::newRow("exact call with zones") << "KG4IJS/0" << ok << "K" << "KG4IJS/0" << true << 4 << 7;
    QTest::newRow("exact call, another entity's form") << "K3FMQ/VE2" << ok << "VE" << "K3FMQ/VE2" << true << 2 << 4;
    // KG4 followed by exactly two letters is Guantanamo Bay; with one or three letters the call is
    // an ordinary United States one and matches K. The /P row shows that the suffix is off before
    // the letters are counted.
    QTest::newRow("KG4 and two letters") << "KG4AB" << ok << "KG4" << "KG4" << false << 8 << 11;
    QTest::newRow("KG4 and one letter") << "KG4A" << ok << "K" << "K" << false << 5 << 8;
    QTest::newRow("KG4 and three letters") << "KG4ABC" << ok << "K" << "K" << false << 5 << 8;
    QTest::newRow("KG4 and three letters, portable") << "KG4ABC/P" << ok << "K" << "K" << false << 5 << 8;
    QTest::newRow("WAE-only entity") << "IT9ABC" << ok << "IT9" << "IT9" << false << 15 << 28;
    // NoEntity is kept apart from Unknown: the call is well formed, but at sea or in the air it
    // stands in no entity.
    QTest::newRow("maritime mobile") << "K1ABC/MM" << CallProblem::NoEntity << "" << "" << false << 0 << 0;
    QTest::newRow("aeronautical mobile") << "G4ABC/AM" << CallProblem::NoEntity << "" << "" << false << 0 << 0;
    QTest::newRow("no prefix matches") << "1B1AB" << CallProblem::Unknown << "" << "" << false << 0 << 0;
    QTest::newRow("empty") << "" << CallProblem::Malformed << "" << "" << false << 0 << 0;
    QTest::newRow("a space") << "DL1 ABC" << CallProblem::Malformed << "" << "" << false << 0 << 0;
    QTest::newRow("no digit") << "DLABC" << CallProblem::Malformed << "" << "" << false << 0 << 0;
    QTest::newRow("too long") << "DL1ABCDEFGHIJKLMNOPQR" << CallProblem::Malformed << "" << "" << false << 0 << 0;
    QTest::newRow("empty part") << "DL1ABC//P" << CallProblem::Malformed << "" << "" << false << 0 << 0;
    // Three parts are accepted when the last is a suffix, as in K1XYZ/PJ4/P, but not when it is
    // another call.
    QTest::newRow("three calls") << "PJ4/K1XYZ/DL1ABC" << CallProblem::Malformed << "" << "" << false << 0 << 0;
}

void TestCountryFile::calls()
{
    QFETCH(QString, call);
    QFETCH(CallProblem, problem);
    QFETCH(QString, prefix);
    QFETCH(QString, matched);
    QFETCH(bool, exact);
    QFETCH(int, cq);
    QFETCH(int, itu);
    // Starts as a problem, so the rows without one show that Locate itself writes None.
    CallProblem why = CallProblem::Malformed;
    const auto place = logbook::BuiltInCountryFile().Locate(call.toStdString(), &why);
    QCOMPARE(why, problem);
    QCOMPARE(place.has_value(), problem == CallProblem::None);
    if (!place)
        return;
    QCOMPARE(QString::fromStdString(place->entity->primaryPrefix), prefix);
    QCOMPARE(QString::fromStdString(place->matched), matched);
    QCOMPARE(place->exactCall, exact);
    QCOMPARE(place->cqZone, cq);
    QCOMPARE(place->ituZone, itu);
}

void TestCountryFile::shippedFile()
{
    QFile shipped(qEnvironmentVariable("GRIDLOC_SOURCE_DIR") + "/data/cty.dat");
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray text = shipped.readAll();
    CountryFile file;
    QVERIFY(file.Parse(std::string_view(text.constData(), text.size())));
    QCOMPARE(file.Version(), std::string("20230502"));
    // 346 entities: the 340 with a DXCC number and 6 that are WAE-only (see dxccNumbers()).
    QCOMPARE(file.Entities().size(), std::size_t(346));
    QCOMPARE(file.Skipped(), std::size_t(0));
    // The copy built into the library has to be the same edition as the file on disk.
    QCOMPARE(logbook::BuiltInCountryFile().Version(), file.Version());
    QCOMPARE(logbook::BuiltInCountryFile().Entities().size(), file.Entities().size());
    QCOMPARE(file.Locate("PY2XYZ")->entity->name, std::string("Brazil"));
    QCOMPARE(file.Locate("JA1ABC")->entity->name, std::string("Japan"));
    // The longest matching prefix wins, so this is not Australia, whose VK is shorter.
    QCOMPARE(file.Locate("VK9XX")->entity->name, std::string("Christmas Island"));
    QCOMPARE(file.Locate("G3ABC")->entity->name, std::string("England"));
}

void TestCountryFile::badFiles()
{
    CountryFile file;
    std::string error;
    QVERIFY(!file.Parse("", &error));
    QCOMPARE(error, std::string("the country file is empty"));
    QVERIFY(!file.Parse("\n<html>not a country file</html>\n", &error));
    QCOMPARE(error, std::string("no entity on any line; line 2 is no entity header"));
    // Headers with a latitude past the pole or not a number are skipped; the rest reads.
    QVERIFY(file.Parse("Nowhere: 1: 1: EU: 95.0: 0.0: 0.0: X:\n  X;\n"
                       "Noplace: 1: 1: EU: nan: 0.0: 0.0: Y:\n  Y;\n"
                       "Monaco:                   14:  27:  EU:   43.73:    -7.40:    -1.0:  3A:\n    3A(99)[0]{X};\n"));
    QCOMPARE(file.Entities().size(), std::size_t(1));
    QVERIFY(file.Skipped() >= 2);
    CallProblem why = CallProblem::None;
    // The entry Y stands under a skipped header and must go with it, not attach itself to another
    // entity.
    QVERIFY(!file.Locate("Y1AB", &why));
    QCOMPARE(why, CallProblem::Unknown);
    const auto monaco = file.Locate("3A2ABC");
    QCOMPARE(monaco->entity->name, std::string("Monaco"));
    // Overrides out of range are left aside.
    QCOMPARE(monaco->cqZone, 14);
    QCOMPARE(monaco->ituZone, 27);
    QCOMPARE(monaco->continent, std::string("EU"));
}

// Every DXCC entity of the shipped file has its own current number, and each
// '*' entity names the DXCC entity it is part of.
void TestCountryFile::dxccNumbers()
{
    const CountryFile& file = logbook::BuiltInCountryFile();
    std::set<int> numbers;
    // By reference, since EntityByDxcc() is compared with the address of e below.
    for (const logbook::Entity& e : file.Entities()) {
        // A WAE-only entity has number 0 and names a parent in countsFor. The parent must be a
        // DXCC entity in its own right, so one step is enough to reach it.
        if (e.waeOnly) {
            QVERIFY2(e.dxcc == 0 && e.countsFor > 0 && !file.EntityByDxcc(e.countsFor)->waeOnly, e.name.c_str());
            continue;
        }
        QVERIFY2(e.dxcc > 0, e.name.c_str());
        // insert() reports false for a number already seen, so two entities with one number fail
        // with the second one's name.
        QVERIFY2(numbers.insert(e.dxcc).second, e.name.c_str());
        QCOMPARE(e.countsFor, e.dxcc);
        QCOMPARE(file.EntityByDxcc(e.dxcc), &e);
        const logbook::DxccEntry* entry = logbook::DxccEntryOf(e.dxcc);
        QVERIFY(entry && !entry->deleted);
    }
    QCOMPARE(numbers.size(), std::size_t(340));
    QCOMPARE(file.EntityByDxcc(291)->name, std::string("United States of America"));
    QCOMPARE(file.EntityByDxcc(24)->name, std::string("Bouvet"));
    QCOMPARE(file.EntityByDxcc(2), nullptr);  // Abu Ail, deleted
    QVERIFY(logbook::DxccEntryOf(2)->deleted);
    std::string error;
    logbook::ParseDxccList("1 C VE CANADA\n2 X - NOWHERE\n", error);
    QCOMPARE(error, std::string("line 2 is no \"NUMBER C|D|W PREFIX NAME\" line"));
    logbook::ParseDxccList("2 D VE ABU AIL\n", error);  // a deleted entity has no prefix
    QVERIFY(!error.empty());
}

// The built-in list is TrustedQSL's DXCC list, number for number.
void TestCountryFile::dxccListAgainstTrustedQsl()
{
    QFile config("/usr/share/TrustedQSL/config.xml");
    // A machine without the package skips the comparison rather than failing it.
    if (!config.open(QIODevice::ReadOnly))
        QSKIP("TrustedQSL is not installed (Debian package trustedqsl)");
    QXmlStreamReader xml(&config);
    bool inDxcc = false;
    int compared = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("dxcc"))
            inDxcc = true;
        else if (xml.isEndElement() && xml.name() == QLatin1String("dxcc"))
            inDxcc = false;
        else if (inDxcc && xml.isStartElement() && xml.name() == QLatin1String("entity")) {
            // The attributes are read first, because readElementText() moves the reader on to the
            // closing tag. A missing or unreadable number becomes 0 and is passed over.
            const int number = xml.attributes().value("arrlId").toInt();
            const bool deleted = xml.attributes().value("deleted") == QLatin1String("1");
            const QString name = xml.readElementText();
            if (number == 0)
                continue;
            const logbook::DxccEntry* entry = logbook::DxccEntryOf(number);
            QVERIFY2(entry, qPrintable(name));
            QCOMPARE(QString::fromStdString(entry->name), name);
            QCOMPARE(entry->deleted, deleted);
            ++compared;
        }
    }
    // Every numbered entry was found above, so equal counts mean that the built-in list has no
    // extra ones.
    QCOMPARE(std::size_t(compared), logbook::DxccEntities().size());
}

// Entries the shipped file lacks: the same prefix or call twice (the first
// kept), a shorter prefix after a longer one, prefixes and calls past the ten
// characters a packed key holds, positions of their own.
void TestCountryFile::referenceEdges()
{
    const char* text =
        "Alpha:  1:  2:  NA:  10.00:  20.00:  1.0:  VP2:\n"
        "    VP2E(3),=VP2EXY<11.0/21.0>~-4.0~,VP2,VP2M{SA},ABCDEFGHIJK1[30],=ABCDEFGHIJ1KLM(7),=VP2EXY(9),\n"
        "    =Q1/ABCDEFGHIJ(8)<1.5/2.5>,VP(5)<3.0/4.0>;\n"
        "Beta:  3:  4:  SA:  -10.00:  -20.00:  -3.0:  VP2M:\n"
        "    VP2M,=VP2EXY,V,VP2E(12),ABCDEFGHIJK1,ABCDEFGHIJK;\n";
    CountryFile file;
    QVERIFY(file.Parse(text));
    const logbook::reference::CountryLookup plain(file);
    const Items items = ItemsOf(text);
    // Three distinct exact calls and seven distinct prefixes: VP2E, VP2, VP2M, VP, V, ABCDEFGHIJK1
    // and ABCDEFGHIJK.
    QCOMPARE(plain.ExactCalls(), items.exact.size());
    QCOMPARE(plain.Prefixes(), items.prefixes.size());
    const auto& alpha = file.Entities()[0];
    const auto& beta = file.Entities()[1];
    QCOMPARE(file.Locate("VP2EXY")->cqZone, 1);  // the first "=VP2EXY", without a zone of its own
    QCOMPARE(file.Locate("VP2EXY")->latitude, 11.0);
    QCOMPARE(file.Locate("VP2EXY")->utcOffset, 4.0);
    QCOMPARE(file.Locate("VP2E1A")->cqZone, 3);
    QCOMPARE(file.Locate("VP2M1A")->entity, &alpha);
    QCOMPARE(file.Locate("VP2M1A")->continent, std::string("SA"));
    QCOMPARE(file.Locate("VP1A")->latitude, 3.0);  // "VP" after "VP2": no mere start of one
    QCOMPARE(file.Locate("V1A")->entity, &beta);
    QCOMPARE(file.Locate("ABCDEFGHIJK1XY")->ituZone, 30);
    // The last character differs from ABCDEFGHIJK1, so the 11-character prefix under Beta answers;
    // a key cut at ten characters would confuse the two.
    QCOMPARE(file.Locate("ABCDEFGHIJK9")->entity, &beta);
    QCOMPARE(file.Locate("ABCDEFGHIJ1KLM")->cqZone, 7);
    QCOMPARE(file.Locate("q1/abcdefghij")->longitude, -2.5);
    // These forms, portable ones among them, have no answer written out; the reference decides.
    for (const char* call : {"VP2EXY", "VP2EXY/P", "VP2EXY/4", "VP2E1A", "VP2M1A", "VP1A", "V1A", "VP2/W1AW", "W1AW/VP2",
                             "VP2E/W1AW", "W1AW/VP2E", "VP2M/VP2E", "ABCDEFGHIJK1XY", "ABCDEFGHIJK9", "ABCDEFGHIJK1",
                             "ABCDEFGHIJ1KLM", "ABCDEFGHIJ1KLM/P", "Q1/ABCDEFGHIJ", "ABCDEFGHIJ/Q1", "W1AW", "VP2E/MM"})
        QVERIFY2(SameAsReference(file, plain, call), call);
}

// Every prefix and exact call of the shipped file, in the forms a log gives
// them, and a few thousand calls made up of its prefixes and of any characters:
// Locate answers as its reference does.
void TestCountryFile::referenceShippedFile()
{
    QFile shipped(qEnvironmentVariable("GRIDLOC_SOURCE_DIR") + "/data/cty.dat");
    QVERIFY(shipped.open(QIODevice::ReadOnly));
    const QByteArray text = shipped.readAll();
    // The lookup uses the built-in copy and the items come from the file on disk; the checks below
    // fail if the copies hold different numbers of entries.
    const CountryFile& file = logbook::BuiltInCountryFile();
    const logbook::reference::CountryLookup plain(file);
    const Items items = ItemsOf(std::string_view(text.constData(), text.size()));
    QCOMPARE(plain.ExactCalls(), items.exact.size());
    QCOMPARE(plain.Prefixes(), items.prefixes.size());
    std::vector<std::string> calls;
    for (const std::string& call : items.exact) {
        std::string lower = call;
        for (char& c : lower)
            c = textrules::AsciiLower(c);
        for (const std::string& form : {call, lower, call + "/P", call + "/6", "PJ4/" + call, call + "/MM", call + "/QRP",
                                        call + "/KH6", "VE3/" + call})
            calls.push_back(form);
    }
    for (const std::string& prefix : items.prefixes)
        for (const std::string& form : {prefix, prefix + "1AB", prefix + "0XYZ", prefix + "AB", "W1AW/" + prefix,
                                        prefix + "/W1AW", prefix + "/DL1ABC", prefix + "1AB/2", "K1ABC/" + prefix + "/P"})
            calls.push_back(form);
    const std::vector<std::string> prefixes(items.prefixes.begin(), items.prefixes.end());
    // A fixed seed: a call that fails comes up again in the next run.
    std::mt19937 random(7);
    auto pick = [&](std::string_view from) { return from[random() % from.size()]; };
    for (int i = 0; i < 6000; ++i) {
        std::string call;
        switch (i % 3) {
        case 0:  // a prefix, digits and letters, maybe a part before or after
            call = prefixes[random() % prefixes.size()];
            for (int n = random() % 5; n > 0; --n)
                call += pick("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
            if (random() % 3 == 0)
                call = prefixes[random() % prefixes.size()] + "/" + call;
            if (random() % 3 == 0) {
                call += '/';
                call += random() % 2 ? prefixes[random() % prefixes.size()] : std::string(1, pick("0123456789PMAR"));
            }
            break;
        case 1:  // KG4 calls, call areas and suffixes
            // One letter repeated nought to four times, so the two-letter case and its neighbours
            // all occur.
            call = std::string("KG4") + std::string(random() % 5, 'A' + random() % 26);
            if (random() % 2) {
                call += '/';
                call += pick("0123456789P");
            }
            break;
        default:  // any characters a call has, some it has not, any case
            // Lengths from 1 to 22 reach past the 21 characters refused in calls(). The slash is
            // listed five times, which makes it more frequent.
            for (int n = 1 + random() % 22; n > 0; --n)
                call += pick("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefgxyz0123456789///// -.");
            break;
        }
        calls.push_back(call);
    }
    // Counts the differences rather than stopping at the first; SameAsReference() has named each
    // in a warning.
    std::size_t differ = 0;
    for (const std::string& call : calls)
        differ += !SameAsReference(file, plain, call);
    QCOMPARE(differ, std::size_t(0));
}

QTEST_APPLESS_MAIN(TestCountryFile)
#include "tst_countryfile.moc"
