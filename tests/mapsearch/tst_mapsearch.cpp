// Where a program finds its map: order of the places, what counts as found, and
// the message that names the places tried.
#include "mapsearch.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestMapSearch : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void order_data();
    void order();
    void messages_data();
    void messages();

private:
    // Names in the tables are relative to the staged tree; "" stays "" (not given).
    std::string at(const QString& relative) const
    {
        return relative.isEmpty() ? std::string() : QDir(root.path()).filePath(relative).toStdString();
    }

    QTemporaryDir root;
};

void TestMapSearch::initTestCase()
{
    QVERIFY(root.isValid());
    QDir dir(root.path());
    // Installed layouts (bin next to share/gridloc), a map next to the program,
    // a folder that only has the map's name, and files named by hand.
    for (const char* folder : {"usr/bin", "usr/share/gridloc", "both/bin", "both/share/gridloc", "env", "odd/bin",
                               "odd/bin/SPHAERIX.DAT", "odd/share/gridloc", "bare/bin"})
        QVERIFY(dir.mkpath(folder));
    for (const char* file : {"usr/share/gridloc/SPHAERIX.DAT", "both/bin/SPHAERIX.DAT",
                             "both/share/gridloc/SPHAERIX.DAT", "env/SPHAERIX.DAT", "odd/share/gridloc/SPHAERIX.DAT",
                             "mine.dat", "usr/share/gridloc/OTHER.DAT", "env/OTHER.DAT"}) {
        QFile f(dir.filePath(file));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
}

void TestMapSearch::order_data()
{
    QTest::addColumn<QString>("explicitFile");
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("exeDir");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QStringList>("tried");

    const QString map = "SPHAERIX.DAT";
    QTest::newRow("a named file comes first") << "mine.dat" << "env" << "both/bin" << map << "mine.dat"
                                              << QStringList{"mine.dat"};
    QTest::newRow("a missing named file is not replaced")
        << "gone.dat" << "env" << "both/bin" << map << "" << QStringList{"gone.dat"};
    QTest::newRow("environment: a folder") << "" << "env" << "both/bin" << map << "env/SPHAERIX.DAT"
                                           << QStringList{"env/SPHAERIX.DAT", "both/bin/SPHAERIX.DAT",
                                                          "both/share/gridloc/SPHAERIX.DAT"};
    QTest::newRow("environment: a file") << "" << "mine.dat" << "usr/bin" << map << "mine.dat"
                                         << QStringList{"mine.dat", "usr/bin/SPHAERIX.DAT",
                                                        "usr/share/gridloc/SPHAERIX.DAT"};
    QTest::newRow("environment: the map file, another file beside it")
        << "" << "env/SPHAERIX.DAT" << "usr/bin" << "OTHER.DAT" << "env/OTHER.DAT"
        << QStringList{"env/OTHER.DAT", "usr/bin/OTHER.DAT", "usr/share/gridloc/OTHER.DAT"};
    QTest::newRow("environment: the map file, nothing beside it")
        << "" << "both/bin/SPHAERIX.DAT" << "usr/bin" << "OTHER.DAT" << "usr/share/gridloc/OTHER.DAT"
        << QStringList{"both/bin/OTHER.DAT", "usr/bin/OTHER.DAT", "usr/share/gridloc/OTHER.DAT"};
    QTest::newRow("environment naming nothing falls through")
        << "" << "gone" << "usr/bin" << map << "usr/share/gridloc/SPHAERIX.DAT"
        << QStringList{"gone", "usr/bin/SPHAERIX.DAT", "usr/share/gridloc/SPHAERIX.DAT"};
    QTest::newRow("the program's folder before share") << "" << "" << "both/bin" << map << "both/bin/SPHAERIX.DAT"
                                                       << QStringList{"both/bin/SPHAERIX.DAT",
                                                                      "both/share/gridloc/SPHAERIX.DAT"};
    QTest::newRow("installed layout") << "" << "" << "usr/bin" << map << "usr/share/gridloc/SPHAERIX.DAT"
                                      << QStringList{"usr/bin/SPHAERIX.DAT", "usr/share/gridloc/SPHAERIX.DAT"};
    QTest::newRow("a folder of the map's name is no map")
        << "" << "" << "odd/bin" << map << "odd/share/gridloc/SPHAERIX.DAT"
        << QStringList{"odd/bin/SPHAERIX.DAT", "odd/share/gridloc/SPHAERIX.DAT"};
    QTest::newRow("another map name") << "" << "" << "usr/bin" << "OTHER.DAT" << "usr/share/gridloc/OTHER.DAT"
                                      << QStringList{"usr/bin/OTHER.DAT", "usr/share/gridloc/OTHER.DAT"};
    QTest::newRow("nothing found") << "" << "" << "bare/bin" << map << ""
                                   << QStringList{"bare/bin/SPHAERIX.DAT", "bare/share/gridloc/SPHAERIX.DAT"};
    QTest::newRow("nothing given") << "" << "" << "" << map << "" << QStringList{};
}

void TestMapSearch::order()
{
    QFETCH(QString, explicitFile);
    QFETCH(QString, environment);
    QFETCH(QString, exeDir);
    QFETCH(QString, name);
    QFETCH(QString, found);
    QFETCH(QStringList, tried);

    const sphaerix::MapSearch search = sphaerix::FindMapFile(at(explicitFile), at(environment), at(exeDir),
                                                             name.toStdString());
    QCOMPARE(QString::fromStdString(search.found), QString::fromStdString(at(found)));
    QStringList triedHere;
    for (const std::string& place : search.tried)
        triedHere << QString::fromStdString(place);
    QStringList expected;
    for (const QString& place : tried)
        expected << QString::fromStdString(at(place));
    QCOMPARE(triedHere, expected);
}

void TestMapSearch::messages_data()
{
    QTest::addColumn<QStringList>("tried");
    QTest::addColumn<QString>("message");
    QTest::newRow("one place") << QStringList{"/x/mine.dat"} << "Cannot find /x/mine.dat";
    QTest::newRow("every place") << QStringList{"/e", "/usr/bin/SPHAERIX.DAT", "/usr/share/gridloc/SPHAERIX.DAT"}
                                 << "Cannot find SPHAERIX.DAT; looked at /e, /usr/bin/SPHAERIX.DAT, "
                                    "/usr/share/gridloc/SPHAERIX.DAT";
    QTest::newRow("no place") << QStringList{} << "Cannot find SPHAERIX.DAT";
}

void TestMapSearch::messages()
{
    QFETCH(QStringList, tried);
    QFETCH(QString, message);
    sphaerix::MapSearch search;
    for (const QString& place : tried)
        search.tried.push_back(place.toStdString());
    QCOMPARE(QString::fromStdString(sphaerix::MapNotFoundMessage(search)), message);
}

QTEST_GUILESS_MAIN(TestMapSearch)
#include "tst_mapsearch.moc"
