// Grid lines and labels, and globo's command line.
#include "gridlines.h"
#include "options.h"

#include <QtTest>

class TestGridLines : public QObject {
    Q_OBJECT
private slots:
    void graticuleStepFollowsTheZoom_data();
    void graticuleStepFollowsTheZoom();
    void linesOfTheFields();
    void graticuleWithoutTheFieldLines();
    void labelsSitInTheirFieldsAndSquares();
    void squareOutlineOfAStation();
    void parseUtc_data();
    void parseUtc();
    void commandLine_data();
    void commandLine();
};

void TestGridLines::graticuleStepFollowsTheZoom_data()
{
    QTest::addColumn<double>("pixelsPerDegree");
    QTest::addColumn<double>("step");
    QTest::newRow("whole globe, zoom 250") << 4.36 << 10.0;
    QTest::newRow("just 40 px per 5 degrees") << 8.0 << 5.0;
    QTest::newRow("zoom 2000") << 34.9 << 5.0;
    QTest::newRow("40 px per degree") << 40.0 << 1.0;
    QTest::newRow("tiny") << 0.3 << 10.0;
}

void TestGridLines::graticuleStepFollowsTheZoom()
{
    QFETCH(double, pixelsPerDegree);
    QFETCH(double, step);
    QCOMPARE(globo::GraticuleStep(pixelsPerDegree), step);
}

void TestGridLines::linesOfTheFields()
{
    const auto lines = globo::GridLines(20, 10, 1);
    QCOMPARE(lines.size(), std::size_t(18 + 17));
    // First a meridian at the date line from pole to pole, every degree.
    QCOMPARE(lines[0].size(), std::size_t(181));
    QCOMPARE(double(lines[0].front().lat), -90.0);
    QCOMPARE(double(lines[0].back().lat), 90.0);
    QCOMPARE(double(lines[0][57].lon), -180.0);
    // The last is the parallel of 80 N across the whole map.
    QCOMPARE(double(lines.back().front().lat), 80.0);
    QCOMPARE(double(lines.back().front().lon), -180.0);
    QCOMPARE(double(lines.back().back().lon), 180.0);
}

// Under the field lines the graticule leaves its own out: meridians on 20s, parallels on 10s.
void TestGridLines::graticuleWithoutTheFieldLines()
{
    const auto lines = globo::GridLines(5, 5, 1, 20, 10);
    int meridians = 0, parallels = 0;
    for (const globo::Polyline& line : lines) {
        const bool meridian = line.front().lon == line.back().lon;
        const long double at = meridian ? line.front().lon + 180 : line.front().lat + 90;
        QVERIFY(std::fmod(double(at), meridian ? 20.0 : 10.0) != 0);
        ++(meridian ? meridians : parallels);
    }
    QCOMPARE(meridians, 72 - 18);
    QCOMPARE(parallels, 35 - 17);
    QCOMPARE(globo::GridLines(5, 5, 1, 0, 0).size(), globo::GridLines(5, 5, 1).size());
}

void TestGridLines::labelsSitInTheirFieldsAndSquares()
{
    const auto fields = globo::FieldLabels();
    QCOMPARE(fields.size(), std::size_t(324));
    const auto squares = globo::SquareLabels();
    QCOMPARE(squares.size(), std::size_t(32400));
    auto find = [](const std::vector<globo::GridLabel>& labels, const std::string& text) {
        for (const auto& l : labels)
            if (l.text == text)
                return l.centre;
        return globo::LatLon{999, 999};
    };
    const globo::LatLon gg = find(fields, "GG");  // 60 W .. 40 W, 30 S .. 20 S
    QCOMPARE(double(gg.lon), -50.0);
    QCOMPARE(double(gg.lat), -25.0);
    const globo::LatLon gg66 = find(squares, "GG66");  // 48 W .. 46 W, 24 S .. 23 S
    QCOMPARE(double(gg66.lon), -47.0);
    QCOMPARE(double(gg66.lat), -23.5);
    const globo::LatLon rr99 = find(squares, "RR99");
    QCOMPARE(double(rr99.lon), 179.0);
    QCOMPARE(double(rr99.lat), 89.5);
}

void TestGridLines::squareOutlineOfAStation()
{
    const globo::Polyline ring = globo::SquareOutline({-23.229167L, -46.625L}, 0.5);
    QCOMPARE(ring.size(), std::size_t(13));  // 4 + 2 + 4 + 2 steps and the closing point
    QCOMPARE(double(ring.front().lat), double(ring.back().lat));
    QCOMPARE(double(ring.front().lon), double(ring.back().lon));
    long double minLat = 90, maxLat = -90, minLon = 180, maxLon = -180;
    for (const auto& p : ring) {
        minLat = std::min(minLat, p.lat), maxLat = std::max(maxLat, p.lat);
        minLon = std::min(minLon, p.lon), maxLon = std::max(maxLon, p.lon);
    }
    QCOMPARE(double(minLat), -24.0);
    QCOMPARE(double(maxLat), -23.0);
    QCOMPARE(double(minLon), -48.0);
    QCOMPARE(double(maxLon), -46.0);
    // The last square before the date line and the pole stays on the map.
    const globo::Polyline corner = globo::SquareOutline({90, 180}, 1);
    for (const auto& p : corner)
        QVERIFY(p.lat >= 89 && p.lat <= 90 && p.lon >= 178 && p.lon <= 180);
}

void TestGridLines::parseUtc_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("seconds");  // -1: refused
    QTest::newRow("epoch") << "1970-01-01T00:00Z" << qint64(0);
    QTest::newRow("solstice") << "2026-06-21T12:00Z" << qint64(1782043200);
    QTest::newRow("leap day") << "2024-02-29T23:59Z" << qint64(1709251140);
    QTest::newRow("no leap day") << "2026-02-29T00:00Z" << qint64(-1);
    QTest::newRow("hour 24") << "2026-06-21T24:00Z" << qint64(-1);
    QTest::newRow("no Z") << "2026-06-21T12:00" << qint64(-1);
    QTest::newRow("seconds") << "2026-06-21T12:00:00Z" << qint64(-1);
    QTest::newRow("empty") << "" << qint64(-1);
    QTest::newRow("month of one digit") << "2026-6-21T12:00Z" << qint64(-1);
    QTest::newRow("signed year") << "+026-06-21T12:00Z" << qint64(-1);
    QTest::newRow("space in the minutes") << "2026-06-21T12: 0Z" << qint64(-1);
    QTest::newRow("month 13") << "2026-13-01T00:00Z" << qint64(-1);
}

void TestGridLines::parseUtc()
{
    QFETCH(QString, text);
    QFETCH(qint64, seconds);
    const auto utc = globo::ParseUtc(text.toStdString());
    QCOMPARE(utc ? qint64(*utc) : qint64(-1), seconds);
}

void TestGridLines::commandLine_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");  // empty: accepted
    QTest::newRow("all") << QStringList{"--utc", "2026-06-21T12:00Z", "--view", "azimuthal", "--size", "640x480",
                                        "--screenshot", "a.png", "GG66qs", "IM58kr"} << "";
    QTest::newRow("bad view") << QStringList{"--view", "round"} << "bad view for --view: round (sphere, flat or azimuthal)";
    QTest::newRow("bad size") << QStringList{"--size", "640"} << "bad size for --size: 640 (WxH, 100 to 8000 pixels each)";
    QTest::newRow("size without height") << QStringList{"--size", "640x"} << "bad size for --size: 640x (WxH, 100 to 8000 pixels each)";
    QTest::newRow("size of three numbers") << QStringList{"--size", "640x480x2"} << "bad size for --size: 640x480x2 (WxH, 100 to 8000 pixels each)";
    QTest::newRow("size signed") << QStringList{"--size", "+640x480"} << "bad size for --size: +640x480 (WxH, 100 to 8000 pixels each)";
    QTest::newRow("size too small") << QStringList{"--size", "99x400"} << "bad size for --size: 99x400 (WxH, 100 to 8000 pixels each)";
    QTest::newRow("bad time") << QStringList{"--utc", "noon"} << "bad time for --utc: noon (YYYY-MM-DDTHH:MMZ)";
    QTest::newRow("missing value") << QStringList{"--screenshot"} << "--screenshot needs a value";
    QTest::newRow("unknown") << QStringList{"--fast"} << "unknown option: --fast";
    QTest::newRow("three stations") << QStringList{"GG66qs", "IM58kr", "FN20"} << "at most two locators (QTH and DX)";
}

void TestGridLines::commandLine()
{
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    std::vector<std::string> raw;
    for (const QString& a : args)
        raw.push_back(a.toStdString());
    globo::Options o;
    std::string message;
    QCOMPARE(globo::ParseOptions(raw, o, message), error.isEmpty());
    QCOMPARE(QString::fromStdString(message), error);
    if (error.isEmpty()) {
        QCOMPARE(*o.utc, std::int64_t(1782043200));
        QVERIFY(o.view == globo::MapView::Azimuthal);
        QCOMPARE(*o.width, 640);
        QCOMPARE(*o.height, 480);
        QCOMPARE(*o.screenshot, std::string("a.png"));
        QCOMPARE(o.stations.size(), std::size_t(2));
    }
}

QTEST_APPLESS_MAIN(TestGridLines)
#include "tst_gridlines.moc"
