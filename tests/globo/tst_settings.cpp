/*
 * Checks how the program's settings are loaded from and saved to an INI file, in a temporary
 * folder made anew for each case. A typical case saves sample() or writes raw bytes, damages the
 * file in one way, loads it with a new GloboSettings and compares the whole GloboState, the
 * warning and what is left on disk. The damage is graded: a bad line or value costs only itself, a
 * corrupt file is moved aside whole, and a path that holds no regular file is left as it is. The
 * last test needs no file and covers which QTH is to be stored after a run.
 */
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void init();
    void defaultFileIsTheProgramsOwn();
    void missingFileGivesDefaultsQuietly();
    void roundTripKeepsEverything();
    void keysAreThoseOfEarlierFiles();
    void unreadableFileGivesDefaults_data();
    void unreadableFileGivesDefaults();
    void corruptFilesAreKeptAsideWithTimeStamps();
    void specialFilesAreNeverOpenedForReading();
    void badLineIsSkippedAlone_data();
    void badLineIsSkippedAlone();
    void byteOrderMarkIsRead();
    void senselessValueFallsBackAlone_data();
    void senselessValueFallsBackAlone();
    void commandLineQth_data();
    void commandLineQth();

private:
    // Replaces whatever the file held before. Returns the path, or an empty string if the file
    // cannot be opened.
    QString write(const QByteArray& contents);
    // Owns the folder: replacing or destroying the object deletes it with everything the case left
    // inside, copies kept aside included.
    std::unique_ptr<QTemporaryDir> dir;
    QString path;
};

// QCOMPARE finds this overload by the argument's type and prints its result when two states
// differ. The text must come from qstrdup(), because Qt Test frees it with delete[]. It shows the
// stations, view, overlays, geometry and rotator, not the remaining fields.
char* toString(const GloboState& s)
{
    QStringList overlays;
    for (auto it = s.overlays.cbegin(); it != s.overlays.cend(); ++it)
        overlays << it.key() + '=' + (it.value() ? "true" : "false");
    // The first arg() call fills %1 to %6 with strings in one pass; the port is an int and takes
    // %7 in a second call.
    return qstrdup(qPrintable(QStringLiteral("{%1 %2 %3 [%4] %5 %6:%7}")
                                  .arg(s.qth, s.dx, s.view, overlays.join(' '), QString::fromLatin1(s.geometry.toHex()),
                                       s.rotatorHost)
                                  .arg(s.rotatorPort)));
}

namespace {
// The check handed to load() in place of the program's own, kept simple: six characters, the first
// a letter no later than R. "GG66qs" passes, "ZZ99zz" fails on its Z and "hello" on its length.
// Lower-case first letters come after R in character order and fail too.
bool isLocator(const QString& t) { return t.size() == 6 && t.at(0).isLetter() && t.at(0) <= u'R'; }

// The state most tests save and expect back, so each value must be one that load() accepts. The
// view and the rotator's host and port differ from the defaults, so losing them on the way cannot
// go unnoticed.
GloboState sample()
{
    GloboState s;
    s.qth = "GG66qs";
    s.dx = "IM58kr";
    s.view = "flat";
    s.overlays = {{"land", false}, {"grid", true}};
    // The length is given because the data contains zero bytes; read as a plain C string it would
    // end at the first one.
    s.geometry = QByteArray("\x01\xd9\xd0\xcb\x00\x03\x00\x00", 8);
    s.panels = QByteArray("\x00\x00\x00\xff\x00\x00", 6);
    s.rotatorHost = "rotor.local";
    s.rotatorPort = 4599;
    s.onAir.wsjtxGroup = "239.255.0.1";
    s.onAir.wsjtxPort = 2238;
    s.onAir.followWsjtx = true;
    s.onAir.fadeMinutes = 30;
    s.onAir.clusterHost = "dxc.example.org";
    s.onAir.clusterPort = 7000;
    s.onAir.callsign = "EA8/DL1ABC";
    s.onAir.clusterOn = true;
    s.onAir.spotsBand = "20m";
    s.rigHost = "shack.local";
    s.rigPort = 4540;
    s.rigOn = true;
    s.rigFollowBand = true;
    s.beamWidth = 45;
    s.gpsHost = "gps.local";
    s.gpsPort = 2950;
    s.gpsOn = true;
    return s;
}
} // namespace

void TestSettings::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
    // Only names the file. Nothing exists there until a test writes or saves.
    path = dir->filePath("globo.ini");
}

QString TestSettings::write(const QByteArray& contents)
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    f.write(contents);
    return path;
}

void TestSettings::defaultFileIsTheProgramsOwn()
{
    // Sends Qt's user-scope INI files to the temporary folder, for the whole process and for
    // settings objects made from now on. Without it the default file would be the one of the user
    // who runs the tests.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir->path());
    QCOMPARE(GloboSettings::defaultFile(), dir->filePath("Brovalia/globo.ini"));
    QCOMPARE(GloboSettings().file(), GloboSettings::defaultFile());
}

void TestSettings::missingFileGivesDefaultsQuietly()
{
    // Starts with some text, so an empty result proves that load() clears the warning and does not
    // merely leave it alone.
    QString warning = "untouched";
    const GloboState state = GloboSettings(path).load(&warning, isLocator);
    QVERIFY(warning.isEmpty());
    QCOMPARE(state, GloboState());
    QCOMPARE(state.rotatorHost, QString("localhost"));
    QCOMPARE(state.rotatorPort, 4533);
    QCOMPARE(state.view, QString("sphere"));
}

void TestSettings::roundTripKeepsEverything()
{
    // A section the program does not know must survive a save, so saving has to update the file
    // and not replace its whole contents.
    write("[future]\nthing=kept\n");
    GloboSettings settings(path);
    QVERIFY(settings.save(sample()));
    QString warning;
    // Read through a new object, so the values have to come from the file and not from the memory
    // of the one that saved them.
    QCOMPARE(GloboSettings(path).load(&warning, isLocator), sample());
    QVERIFY2(warning.isEmpty(), qPrintable(warning));
    QCOMPARE(QSettings(path, QSettings::IniFormat).value("future/thing").toString(), QString("kept"));
    QVERIFY(!QFile::exists(path + ".bad"));

    // Emptied stations are stored as empty, not as the old ones.
    GloboState cleared = sample();
    cleared.qth.clear();
    cleared.dx.clear();
    QVERIFY(settings.save(cleared));
    QCOMPARE(GloboSettings(path).load(&warning, isLocator), cleared);
}

// Files written by earlier versions name their values so; a key spelt anew would lose them.
void TestSettings::keysAreThoseOfEarlierFiles()
{
    QVERIFY(GloboSettings(path).save(sample()));
    const QSettings s(path, QSettings::IniFormat);
    // Values are compared as text, so booleans appear as words and ports as digits. Entries that
    // sample() does not set, such as the log file and the roster's switches, are expected with
    // their defaults, because save() writes them too.
    const QVariantMap expected{
        {"station/qth", "GG66qs"}, {"station/dx", "IM58kr"}, {"window/view", "flat"},
        {"window/geometry", QByteArray("\x01\xd9\xd0\xcb\x00\x03\x00\x00", 8)}, {"overlays/land", "false"},
        {"overlays/grid", "true"}, {"rotator/host", "rotor.local"}, {"rotator/port", "4599"}, {"log/file", ""},
        {"onair/wsjtxGroup", "239.255.0.1"}, {"onair/wsjtxPort", "2238"}, {"onair/wsjtxOn", "true"},
        {"onair/followWsjtx", "true"}, {"onair/fadeMinutes", "30"}, {"onair/clusterHost", "dxc.example.org"},
        {"onair/clusterPort", "7000"}, {"onair/callsign", "EA8/DL1ABC"}, {"onair/clusterOn", "true"},
        {"onair/spotsBand", "20m"}, {"window/panels", QByteArray("\x00\x00\x00\xff\x00\x00", 6)},
        {"roster/neededOnly", "false"}, {"roster/cqOnly", "false"}, {"roster/sound", "true"}, {"roster/notify", "true"},
        {"roster/highlight", "true"},
        {"rig/host", "shack.local"}, {"rig/port", "4540"}, {"rig/on", "true"}, {"rig/followBand", "true"},
        {"antenna/beamWidth", "45"}, {"gps/host", "gps.local"}, {"gps/port", "2950"}, {"gps/on", "true"}};
    // An equal count rules out extra keys and the loop rules out missing ones, so together they
    // prove that both sets are the same.
    QCOMPARE(s.allKeys().size(), expected.size());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        // Checked apart from the value, since a missing key also reads as an empty string and
        // would pass for "log/file".
        QVERIFY2(s.contains(it.key()), qPrintable(it.key()));
        QCOMPARE(s.value(it.key()).toString(), it.value().toString());
    }
}

void TestSettings::unreadableFileGivesDefaults_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("corrupt");  // else unreadable
    // The literal is split after \x7f because a hex escape takes every hex digit that follows, and
    // the E of ELF is one.
    static const char binary[] = "\x7f" "ELF\x02\x01\x01\x00\x00\x00[\xff\xfe\n\x00\x01=";
    // The length is passed because of the zero bytes inside; minus 1 drops the zero that ends the
    // literal.
    QTest::newRow("binary") << QByteArray(binary, sizeof binary - 1) << true;
    QTest::newRow("section never closed") << QByteArray("[station\nqth=GG66qs\n") << true;
    QTest::newRow("no line readable") << QByteArray("[station]\nqth GG66qs\n") << true;
    // 1 << 20 is 1048576 semicolons, a comment line after valid contents, so the size alone makes
    // the file count as corrupt.
    QTest::newRow("over 1 MB") << "[station]\nqth=GG66qs\n" + QByteArray(1 << 20, ';') << true;
    // Empty contents tell the test to make a folder at the path instead of a file.
    QTest::newRow("a folder in its place") << QByteArray() << false;
}

// Whatever the reason, load() has to return plain defaults and a warning on a single line. Corrupt
// contents are moved aside; a path that cannot be read as a file is reported and stays where it
// is.
void TestSettings::unreadableFileGivesDefaults()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, corrupt);
    if (contents.isEmpty())
        QVERIFY(QDir().mkpath(path));
    else
        write(contents);
    QString warning;
    GloboSettings settings(path);
    QCOMPARE(settings.load(&warning, isLocator), GloboState());
    QVERIFY(!warning.contains('\n'));
    if (!corrupt) {
        QCOMPARE(warning, QString("globo: configurações em %1 ilegíveis; usando os padrões").arg(path));
        QVERIFY(settings.keptAside().isEmpty());
        return;
    }
    // Moved aside whole, under a name the message gives.
    const QString aside = settings.keptAside();
    QVERIFY2(aside.startsWith(path + ".bad-20"), qPrintable(aside));
    QCOMPARE(warning,
             QString("globo: configurações em %1 corrompidas; usando os padrões (cópia guardada em %2)").arg(path, aside));
    QFile f(aside);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The copy has to match byte for byte, so that the user can still recover values from it by
    // hand.
    QCOMPARE(f.readAll(), contents);
    // The file is moved and not copied, so the save below starts without the corrupt contents.
    QVERIFY(!QFile::exists(path));
    QVERIFY(settings.save(sample()));
    QCOMPARE(GloboSettings(path).load(&warning, isLocator), sample());
}

// A second corruption keeps the first copy (which may hold the QTH); the last three are kept.
void TestSettings::corruptFilesAreKeptAsideWithTimeStamps()
{
    QStringList asides;
    for (int i = 0; i < 5; ++i) {
        // The number at the end tells the five contents apart, so it can be checked later which
        // copies survived.
        write("\x00corrupt " + QByteArray::number(i));
        GloboSettings settings(path);
        QString warning;
        settings.load(&warning, isLocator);
        QVERIFY(warning.contains(settings.keptAside()));
        // The loads follow each other quickly, yet each copy needs a name of its own, or a later
        // one would overwrite an earlier one.
        QVERIFY(!asides.contains(settings.keptAside()));
        asides << settings.keptAside();
    }
    // Sorted by name, which has to be the order of time as well: the comparison with asides below
    // relies on it.
    const QStringList kept = QDir(dir->path()).entryList({"globo.ini.bad-*"}, QDir::Files, QDir::Name);
    QCOMPARE(kept.size(), 3);
    // Of the corruptions 0 to 4 the copies 2, 3 and 4 remain, so kept[i] belongs to round i + 2.
    for (int i = 0; i < 3; ++i) {
        QFile f(dir->filePath(kept[i]));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), "\x00corrupt " + QByteArray::number(i + 2));
        QCOMPARE(dir->filePath(kept[i]), asides[i + 2]);
    }
}

// A FIFO at the path would block any open for reading until a writer comes.
void TestSettings::specialFilesAreNeverOpenedForReading()
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir->path());
    QVERIFY(QDir(dir->path()).mkpath("Brovalia"));
    const QString fifo = dir->filePath("Brovalia/globo.ini");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QCOMPARE(GloboSettings::defaultFile(), fifo);
    GloboSettings settings;
    QString warning, error;
    // No writer ever opens the FIFO, so a load that opened it for reading would hang here instead
    // of failing.
    QCOMPARE(settings.load(&warning, isLocator), GloboState());
    QCOMPARE(warning, QString("globo: configurações em %1 ilegíveis; usando os padrões").arg(fifo));
    // Saving must fail with an error that names the path, and must not put a regular file in the
    // FIFO's place, as the last check confirms.
    QVERIFY(!settings.save(sample(), &error));
    QVERIFY(error.contains(fifo));
    QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());
}

void TestSettings::badLineIsSkippedAlone_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("warning");  // fragment, empty for none
    // A comment carries no value, so bytes that are not valid UTF-8 do no harm there and need no
    // warning.
    QTest::newRow("Latin-1 in a comment") << QByteArray("; configura\xe7\xf5es do globo") << QString();
    // The 3 is the line's number in the file, which the test fixes by where it inserts the line;
    // %1 takes the path.
    QTest::newRow("a line without '='") << QByteArray("qth GG66qs") << "linhas ilegíveis em %1 ignoradas: 3";
    QTest::newRow("Latin-1 in a value") << QByteArray("name=Jo\xe3o") << "linhas ilegíveis em %1 ignoradas: 3";
}

// Saves a valid file, slips one bad line in among the good ones and expects every saved value
// back. Only the bad line itself may be lost, even with other keys of the same section around it.
void TestSettings::badLineIsSkippedAlone()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, warning);
    QVERIFY(GloboSettings(path).save(sample()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QByteArray contents = f.readAll();
    f.close();
    // The line goes in as the file's third line, before the [station] section ends.
    QList<QByteArray> lines = contents.split('\n');
    // Index 2 counts from zero, so the line becomes the third one, as the expected warning says.
    lines.insert(2, line);
    write(lines.join('\n'));
    QString got;
    GloboSettings settings(path);
    const GloboState loaded = settings.load(&got, isLocator);
    QCOMPARE(loaded.qth, sample().qth);
    QCOMPARE(loaded, sample());
    if (warning.isEmpty())
        QVERIFY2(got.isEmpty(), qPrintable(got));
    else
        QVERIFY2(got.contains(warning.arg(path)), qPrintable(got));
    // A single unreadable line does not make the file corrupt, so nothing is moved aside.
    QVERIFY(settings.keptAside().isEmpty());
}

// A byte-order mark, as some editors write one, is neither a fault nor a write error.
void TestSettings::byteOrderMarkIsRead()
{
    QVERIFY(GloboSettings(path).save(sample()));
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray contents = f.readAll();
    f.close();
    // A saved file has no mark of its own, so the one tested is exactly the one added next.
    QVERIFY(contents.startsWith("["));
    // The mark's three bytes in UTF-8. Taken as text they would stand before the first "[" and
    // hide that section's header.
    write("\xef\xbb\xbf" + contents);
    GloboSettings settings(path);
    QString warning, error;
    QCOMPARE(settings.load(&warning, isLocator), sample());
    QVERIFY2(warning.isEmpty(), qPrintable(warning));
    // Saving over a file with the mark has to succeed too, and the result has to load as usual.
    QVERIFY2(settings.save(sample(), &error), qPrintable(error));
    QCOMPARE(GloboSettings(path).load(&warning, isLocator), sample());
}

void TestSettings::senselessValueFallsBackAlone_data()
{
    QTest::addColumn<QString>("line");  // replaces its key's line in a valid file
    QTest::addColumn<QString>("key");
    QTest::newRow("qth not a locator") << "[station]\nqth=ZZ99zz" << "station/qth";
    QTest::newRow("dx not a locator") << "[station]\ndx=hello" << "station/dx";
    QTest::newRow("unknown view") << "[window]\nview=globe" << "window/view";
    // Ports end at 65535; the next row tests the lower end, where 0 is refused.
    QTest::newRow("port too big") << "[rotator]\nport=70000" << "rotator/port";
    QTest::newRow("port zero") << "[rotator]\nport=0" << "rotator/port";
    // The whole text has to be a number; reading just the leading 45 would accept a mistyped
    // value.
    QTest::newRow("port not a number") << "[rotator]\nport=45x" << "rotator/port";
    QTest::newRow("host with a space") << "[rotator]\nhost=a b" << "rotator/host";
    QTest::newRow("host empty") << "[rotator]\nhost=" << "rotator/host";
    QTest::newRow("toggle neither") << "[overlays]\nland=maybe" << "overlays/land";
    // An unquoted comma makes QSettings read a list of two strings, and a list is no locator even
    // if its first entry is one.
    QTest::newRow("qth a list") << "[station]\nqth=GG66qs, IM58kr" << "station/qth";
    QTest::newRow("geometry plain text") << "[window]\ngeometry=big" << "window/geometry";
    QTest::newRow("group not multicast") << "[onair]\nwsjtxGroup=192.168.0.1" << "onair/wsjtxGroup";
    QTest::newRow("wsjtx port zero") << "[onair]\nwsjtxPort=0" << "onair/wsjtxPort";
    // Only the words true and false count as a switch, so yes, and the 1 in the last row, are
    // refused.
    QTest::newRow("wsjtx on neither") << "[onair]\nwsjtxOn=yes" << "onair/wsjtxOn";
    // One minute more than a day: 24 × 60 = 1440.
    QTest::newRow("fade too long") << "[onair]\nfadeMinutes=1441" << "onair/fadeMinutes";
    QTest::newRow("cluster host with a space") << "[onair]\nclusterHost=dxc example.org" << "onair/clusterHost";
    QTest::newRow("callsign with a semicolon") << "[onair]\ncallsign=K1ABC;rm" << "onair/callsign";
    QTest::newRow("no such band") << "[onair]\nspotsBand=21m" << "onair/spotsBand";
    QTest::newRow("rig port zero") << "[rig]\nport=0" << "rig/port";
    QTest::newRow("beam too wide") << "[antenna]\nbeamWidth=200" << "antenna/beamWidth";
    QTest::newRow("beam width a word") << "[antenna]\nbeamWidth=wide" << "antenna/beamWidth";
    QTest::newRow("gps on neither") << "[gps]\non=1" << "gps/on";
}

// Swaps one key of a valid file for a senseless value. load() has to use the default for that key
// alone and name it in the warning, while all the other values stay as saved.
void TestSettings::senselessValueFallsBackAlone()
{
    QFETCH(QString, line);
    QFETCH(QString, key);
    QVERIFY(GloboSettings(path).save(sample()));
    {
        // QSettings writes its changes at the latest when it is destroyed. The inner block ends
        // its life before the append, so the file on disk no longer has the old key and no later
        // write can undo the new line.
        QSettings s(path, QSettings::IniFormat);
        s.remove(key);
    }
    QFile f(path);
    QVERIFY(f.open(QIODevice::Append));
    // The section's header appears a second time in the file, and its key still belongs to the
    // same section. The leading newline keeps the header on a line of its own.
    f.write("\n" + line.toUtf8() + "\n");
    f.close();

    QString warning;
    const GloboState loaded = GloboSettings(path).load(&warning, isLocator);
    // The whole text is compared and lists one key, so a second value refused by mistake would
    // fail here.
    QCOMPARE(warning, QString("globo: valores sem sentido em %1 (%2); usando os padrões para eles").arg(path, key));

    // Everything else is as saved; the refused value is the default.
    GloboState expected = sample();
    const GloboState defaults;
    // Each row's key matches one of these lines. A new row needs a line here as well, or the saved
    // value stays expected where the default is loaded.
    if (key == "station/qth") expected.qth = defaults.qth;
    if (key == "station/dx") expected.dx = defaults.dx;
    if (key == "window/view") expected.view = defaults.view;
    if (key == "window/geometry") expected.geometry = defaults.geometry;
    if (key == "rotator/port") expected.rotatorPort = defaults.rotatorPort;
    if (key == "rotator/host") expected.rotatorHost = defaults.rotatorHost;
    // A refused overlay is left out of the map and not set to false, so the map has no opinion on
    // it.
    if (key == "overlays/land") expected.overlays.remove("land");
    const OnAirState air;
    if (key == "onair/wsjtxGroup") expected.onAir.wsjtxGroup = air.wsjtxGroup;
    if (key == "onair/wsjtxPort") expected.onAir.wsjtxPort = air.wsjtxPort;
    if (key == "onair/wsjtxOn") expected.onAir.wsjtxOn = air.wsjtxOn;
    if (key == "onair/fadeMinutes") expected.onAir.fadeMinutes = air.fadeMinutes;
    if (key == "onair/clusterHost") expected.onAir.clusterHost = air.clusterHost;
    if (key == "onair/callsign") expected.onAir.callsign = air.callsign;
    if (key == "onair/spotsBand") expected.onAir.spotsBand = air.spotsBand;
    if (key == "rig/port") expected.rigPort = defaults.rigPort;
    if (key == "antenna/beamWidth") expected.beamWidth = defaults.beamWidth;
    if (key == "gps/on") expected.gpsOn = defaults.gpsOn;
    QCOMPARE(loaded, expected);
}

// The rows give the QTH in the file, the one from the command line, the one in the window at the
// end and whether --save was given, then the QTH to be stored. A command-line QTH counts for one
// run only: while it is still the current one, the stored QTH is kept, unless --save is given or
// nothing was stored.
void TestSettings::commandLineQth_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("fromCommandLine");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("kept");
    QTest::newRow("none given, typed") << "GG66qs" << "" << "FN31pr" << false << "FN31pr";
    QTest::newRow("given, for this run") << "GG66qs" << "IM58kr" << "IM58kr" << false << "GG66qs";
    // The comparison has to ignore case: "im58KR" and "IM58kr" are the same place, so the user has
    // changed nothing.
    QTest::newRow("given in another case") << "GG66qs" << "im58KR" << "IM58kr" << false << "GG66qs";
    QTest::newRow("given with --save") << "GG66qs" << "IM58kr" << "IM58kr" << true << "IM58kr";
    QTest::newRow("given, none stored yet") << "" << "IM58kr" << "IM58kr" << false << "IM58kr";
    // The current QTH is no longer the one given, so the user chose it in the window and it is
    // stored even without --save.
    QTest::newRow("given, then typed") << "GG66qs" << "IM58kr" << "FN31pr" << false << "FN31pr";
    // The refused text never became current, so the window still has the stored QTH and that
    // stays.
    QTest::newRow("given but refused") << "GG66qs" << "XX99zz" << "GG66qs" << false << "GG66qs";
    // Clearing the field is a choice of the user as well, so the stored QTH is emptied and not
    // kept.
    QTest::newRow("given, then cleared") << "GG66qs" << "IM58kr" << "" << false << "";
}

void TestSettings::commandLineQth()
{
    QFETCH(QString, stored);
    QFETCH(QString, fromCommandLine);
    QFETCH(QString, current);
    QFETCH(bool, save);
    QFETCH(QString, kept);
    QCOMPARE(qthToStore(stored, fromCommandLine, current, save), kept);
}

// Runs with a QCoreApplication only, so these tests need no display.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
