// gpsd's JSON reports as the GPS feed reads them.
#include "gps_protocol.h"

#include <QtTest>

using namespace gps;

Q_DECLARE_METATYPE(Report::Kind)

class TestGpsProtocol : public QObject {
    Q_OBJECT
private slots:
    void watch();
    void lines_data();
    void lines();
    void splitAndBounded();
};

void TestGpsProtocol::watch() { QCOMPARE(WatchCommand(), "?WATCH={\"enable\":true,\"json\":true};\n"); }

void TestGpsProtocol::lines_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<Report::Kind>("kind");
    QTest::addColumn<int>("fix");  // Fix as a number
    QTest::addColumn<bool>("position");
    QTest::addColumn<int>("used");
    QTest::addColumn<int>("seen");
    using K = Report::Kind;
    QTest::newRow("3-D fix") << QByteArray(R"({"class":"TPV","device":"/dev/ttyACM0","mode":3,"time":"2024-06-01T12:00:00.000Z","lat":-23.5505,"lon":-46.6333,"altHAE":760.1})")
                             << K::Position << 3 << true << -1 << -1;
    QTest::newRow("2-D fix") << QByteArray(R"({"class":"TPV","mode":2,"lat":51.5,"lon":-0.1})") << K::Position << 2 << true << -1 << -1;
    QTest::newRow("no fix") << QByteArray(R"({"class":"TPV","mode":1})") << K::Position << 1 << false << -1 << -1;
    QTest::newRow("mode unknown") << QByteArray(R"({"class":"TPV","mode":0,"lat":1,"lon":2})") << K::Position << 0 << false << -1 << -1;
    QTest::newRow("no mode") << QByteArray(R"({"class":"TPV","lat":1,"lon":2})") << K::Position << 0 << false << -1 << -1;
    QTest::newRow("fix without longitude") << QByteArray(R"({"class":"TPV","mode":3,"lat":1})") << K::Position << 3 << false << -1 << -1;
    QTest::newRow("poles and date line") << QByteArray(R"({"class":"TPV","mode":3,"lat":-90,"lon":180})") << K::Position << 3 << true << -1 << -1;
    QTest::newRow("latitude 200") << QByteArray(R"({"class":"TPV","mode":3,"lat":200.0,"lon":-46.6})") << K::Garbage << 0 << false << -1 << -1;
    QTest::newRow("longitude -181") << QByteArray(R"({"class":"TPV","mode":3,"lat":0,"lon":-181})") << K::Garbage << 0 << false << -1 << -1;
    QTest::newRow("NaN as gpsd 2 wrote it") << QByteArray(R"({"class":"TPV","mode":3,"lat":nan,"lon":1})") << K::Garbage << 0 << false << -1 << -1;
    QTest::newRow("latitude as text") << QByteArray(R"({"class":"TPV","mode":3,"lat":"-23.5","lon":1})") << K::Garbage << 0 << false << -1 << -1;
    QTest::newRow("huge exponent") << QByteArray(R"({"class":"TPV","mode":3,"lat":1e400,"lon":1})") << K::Garbage << 0 << false << -1 << -1;
    QTest::newRow("mode 7") << QByteArray(R"({"class":"TPV","mode":7})") << K::Garbage << 0 << false << -1 << -1;
    QTest::newRow("mode 2.5") << QByteArray(R"({"class":"TPV","mode":2.5})") << K::Garbage << 0 << false << -1 << -1;
    QTest::newRow("SKY with counts") << QByteArray(R"({"class":"SKY","nSat":12,"uSat":8,"satellites":[]})") << K::Satellites << 0 << false << 8 << 12;
    QTest::newRow("SKY with a list") << QByteArray(R"({"class":"SKY","satellites":[{"PRN":1,"used":true},{"PRN":2,"used":false},{"PRN":3,"used":true}]})")
                                     << K::Satellites << 0 << false << 2 << 3;
    QTest::newRow("SKY, negative count") << QByteArray(R"({"class":"SKY","uSat":-1})") << K::Garbage << 0 << false << -1 << -1;
    QTest::newRow("SKY, nothing said") << QByteArray(R"({"class":"SKY"})") << K::Satellites << 0 << false << -1 << -1;
    QTest::newRow("version") << QByteArray(R"({"class":"VERSION","release":"3.22","proto_major":3})") << K::Other << 0 << false << -1 << -1;
    QTest::newRow("no class") << QByteArray(R"({"mode":3,"lat":1,"lon":2})") << K::Garbage << 0 << false << -1 << -1;
    QTest::newRow("an array") << QByteArray(R"([1,2,3])") << K::Garbage << 0 << false << -1 << -1;
    QTest::newRow("cut short") << QByteArray(R"({"class":"TPV","mode":3,"lat":1)") << K::Garbage << 0 << false << -1 << -1;
    QTest::newRow("words") << QByteArray("hello") << K::Garbage << 0 << false << -1 << -1;
}

void TestGpsProtocol::lines()
{
    QFETCH(QByteArray, line);
    QFETCH(Report::Kind, kind);
    QFETCH(int, fix);
    QFETCH(bool, position);
    QFETCH(int, used);
    QFETCH(int, seen);
    const Report r = DecodeLine(line.toStdString());
    QCOMPARE(r.kind, kind);
    if (kind == Report::Kind::Garbage) {
        QCOMPARE(QByteArray::fromStdString(r.line), line.left(60));
        return;
    }
    QCOMPARE(static_cast<int>(r.fix), fix);
    QCOMPARE(r.hasPosition(), position);
    QCOMPARE(r.used, used);
    QCOMPARE(r.seen, seen);
}

void TestGpsProtocol::splitAndBounded()
{
    Decoder decoder;
    const std::string two = "{\"class\":\"TPV\",\"mode\":3,\"lat\":1.5,\"lon\":2.5}\r\n{\"class\":\"SKY\",\"uSat\":4,\"nSat\":9}\n";
    std::vector<Report> reports;
    for (char c : two)
        for (const Report& r : decoder.Feed(std::string_view(&c, 1)))
            reports.push_back(r);
    QCOMPARE(reports.size(), std::size_t(2));
    QCOMPARE(*reports[0].latitude, 1.5);
    QCOMPARE(reports[1].used, 4);
    const std::vector<Report> tooLong = decoder.Feed(std::string(kMaxLine + 10, '{') + "\n{\"class\":\"VERSION\"}\n");
    QCOMPARE(tooLong.size(), std::size_t(2));
    QCOMPARE(tooLong[0].kind, Report::Kind::LineTooLong);
    QCOMPARE(tooLong[1].kind, Report::Kind::Other);
}

QTEST_APPLESS_MAIN(TestGpsProtocol)
#include "tst_gps_protocol.moc"
