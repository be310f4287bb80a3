#include "coastfile.h"
#include "coastfixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace sphaerix;

class TestCoastFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void triangleExample();
    void recordCount_data();
    void recordCount();
    void trailingBytesNeverRead();
    void readsBeyondBufferAndOutOfOrder();
    void readOnlyFileOpens();
    void failures_data();
    void failures();
    void unreadableFile();
    void closeWithoutOpenFails();
    void reopenClosesEarlierFile();

private:
    QString path(const char* name) const { return dir.filePath(QString::fromLatin1(name)); }
    static std::string local(const QString& p) { return QFile::encodeName(p).toStdString(); }
    QTemporaryDir dir;
};

void TestCoastFile::init() { QVERIFY(dir.isValid()); }

void TestCoastFile::cleanup()
{
    if (DataFileOpen())
        CloseDataFile();
}

void TestCoastFile::triangleExample()
{
    const QByteArray bytes = triangleFile();
    QCOMPARE(bytes.toHex(' '), QByteArray("58 00 a9 00 00 00 00 00 01 00 00 00 00 00 38 4a 02 00 38 4a 00 00 00 00 "
                                          "02 00 00 00 38 4a 00 00 03 00 00 00 00 00 00 00"));
    QVERIFY(writeFixture(path("TRI.DAT"), bytes));
    OpenDataFile(local(path("TRI.DAT")));
    QCOMPARE(DataRecordCount, 5);
    const CoastRecord expected[] = {{88, 169, 0, 0}, {1, 0, 0, 19000}, {2, 19000, 0, 0}, {2, 0, 19000, 0}, {3, 0, 0, 0}};
    for (int n = 0; n < 5; ++n) {
        ReadDataRecord(n);
        QCOMPARE(DataRecord.Kind, expected[n].Kind);
        QCOMPARE(DataRecord.X, expected[n].X);
        QCOMPARE(DataRecord.Y, expected[n].Y);
        QCOMPARE(DataRecord.Z, expected[n].Z);
    }
    CloseDataFile();
    QVERIFY(!DataFileOpen());
}

void TestCoastFile::recordCount_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("1 byte") << QByteArray(1, 'x') << 0;
    QTest::newRow("7 bytes") << QByteArray(7, 'x') << 0;
    QTest::newRow("8 bytes") << QByteArray(8, 'x') << 1;
    QTest::newRow("41 bytes") << QByteArray(41, 'x') << 5;
}

void TestCoastFile::recordCount()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QVERIFY(writeFixture(path("N.DAT"), bytes));
    OpenDataFile(local(path("N.DAT")));
    QCOMPARE(DataRecordCount, count);
    CloseDataFile();
}

void TestCoastFile::trailingBytesNeverRead()
{
    QByteArray bytes = coastBytes({{1, -19000, 2, 3}, {2, 4, 5, 6}});
    bytes.append('\x7f');
    QCOMPARE(bytes.mid(2, 2), QByteArray("\xc8\xb5"));
    QVERIFY(writeFixture(path("T.DAT"), bytes));
    OpenDataFile(local(path("T.DAT")));
    QCOMPARE(DataRecordCount, 2);
    ReadDataRecord(0);
    QCOMPARE(DataRecord.X, std::int16_t(-19000));
    ReadDataRecord(1);
    QCOMPARE(DataRecord.Z, std::int16_t(6));
    // The lone trailing byte does not make a record: asking for it fails.
    QVERIFY_THROWS_EXCEPTION(IoError, ReadDataRecord(2));
    CloseDataFile();
}

void TestCoastFile::readsBeyondBufferAndOutOfOrder()
{
    const int count = 20000;  // more records than one buffer holds
    QByteArray bytes;
    for (int n = 0; n < count; ++n)
        bytes += coastBytes({{std::int16_t(n % 4), std::int16_t(n), std::int16_t(-n), std::int16_t(n / 3)}});
    QVERIFY(writeFixture(path("BIG.DAT"), bytes));
    OpenDataFile(local(path("BIG.DAT")));
    QCOMPARE(DataRecordCount, count);
    for (int n = 0; n < count; ++n) {
        ReadDataRecord(n);
        if (DataRecord.X != std::int16_t(n) || DataRecord.Y != std::int16_t(-n) || DataRecord.Z != n / 3)
            QFAIL(qPrintable(QStringLiteral("record %1").arg(n)));
    }
    for (int n : {19999, 3, 8192, 8191, 0, 12345}) {
        ReadDataRecord(n);
        QCOMPARE(int(DataRecord.X), int(std::int16_t(n)));
    }
    CloseDataFile();
}

void TestCoastFile::readOnlyFileOpens()
{
    QVERIFY(writeFixture(path("RO.DAT"), triangleFile()));
    QVERIFY(::chmod(QFile::encodeName(path("RO.DAT")).constData(), 0444) == 0);
    OpenDataFile(local(path("RO.DAT")));
    QCOMPARE(DataRecordCount, 5);
    ReadDataRecord(4);
    QCOMPARE(DataRecord.Kind, std::int16_t(ClosePolygon));
    CloseDataFile();
}

void TestCoastFile::failures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("code");
    QTest::newRow("missing") << "MISSING.DAT" << ENOENT;
    QTest::newRow("directory") << "SUBDIR" << EISDIR;
}

void TestCoastFile::failures()
{
    QFETCH(QString, name);
    QFETCH(int, code);
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("SUBDIR")) || QDir(dir.filePath("SUBDIR")).exists());
    QVERIFY(!DataFileExists(local(dir.filePath(name))));
    try {
        OpenDataFile(local(dir.filePath(name)));
        QFAIL("no error");
    } catch (const IoError& e) {
        QCOMPARE(e.code(), code);
        QCOMPARE(QString::fromLocal8Bit(e.what()), QString::fromLocal8Bit(std::strerror(code)));
    }
    QVERIFY(!DataFileOpen());
}

void TestCoastFile::unreadableFile()
{
    if (::geteuid() == 0)
        QSKIP("root reads every file");
    QVERIFY(writeFixture(path("NOREAD.DAT"), triangleFile()));
    QVERIFY(::chmod(QFile::encodeName(path("NOREAD.DAT")).constData(), 0) == 0);
    QVERIFY(DataFileExists(local(path("NOREAD.DAT"))));
    try {
        OpenDataFile(local(path("NOREAD.DAT")));
        QFAIL("no error");
    } catch (const IoError& e) {
        QCOMPARE(e.code(), EACCES);
    }
}

void TestCoastFile::closeWithoutOpenFails()
{
    try {
        CloseDataFile();
        QFAIL("no error");
    } catch (const IoError& e) {
        QCOMPARE(e.code(), EBADF);
    }
    QVERIFY_THROWS_EXCEPTION(IoError, ReadDataRecord(0));
}

void TestCoastFile::reopenClosesEarlierFile()
{
    QVERIFY(writeFixture(path("A.DAT"), coastBytes({{1, 1, 1, 1}})));
    QVERIFY(writeFixture(path("B.DAT"), coastBytes({{2, 2, 2, 2}, {3, 0, 0, 0}})));
    OpenDataFile(local(path("A.DAT")));
    ReadDataRecord(0);
    OpenDataFile(local(path("B.DAT")));  // an earlier pass ended without closing
    QCOMPARE(DataRecordCount, 2);
    ReadDataRecord(0);
    QCOMPARE(DataRecord.Kind, std::int16_t(NextPoint));
    CloseDataFile();
}

QTEST_GUILESS_MAIN(TestCoastFile)
#include "tst_coastfile.moc"
