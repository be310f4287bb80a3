#include "tcompass.h"

#include <QtTest>

namespace {
// The window's instance: 288 x 288, needle 70 long and 5 wide, silver hub of 35.
void configureAsInWindow(TCompass& c)
{
    c.resize(288, 288);
    c.setNeedleLength(70);
    c.setNeedleWidth(5);
    c.setColor(QColor(192, 192, 192));
    c.setCenterCircleWidth(35);
    c.setCenterCircleColor(Qt::black);
    c.setNeedleColor(QColor(255, 255, 0));
}

class CountingCompass : public TCompass {
public:
    int requests = 0;

protected:
    void requestRepaint() override
    {
        ++requests;
        TCompass::requestRepaint();
    }
};
} // namespace

class TestCompass : public QObject {
    Q_OBJECT
private slots:
    void initialValues();
    void newControlGeometry();
    void needleEnds_data();
    void needleEnds();
    void needlePixels_data();
    void needlePixels();
    void paintsOnlyHubAndNeedle();
    void headingStoredUnreduced();
    void repaintRequests();
    void sizeSetsWidthAndHeight();
};

void TestCompass::initialValues()
{
    const TCompass c;
    QCOMPARE(c.size(), QSize(184, 184));
    QCOMPARE(c.Heading(), 90);
    QCOMPARE(c.NeedleLength(), 82);
    QCOMPARE(c.NeedleWidth(), 2);
    QCOMPARE(c.Color(), QColor(255, 255, 255));
    QCOMPARE(c.Size(), 0);
    QCOMPARE(c.OuterCircleWidth(), 2);
    QCOMPARE(c.CenterCircleWidth(), 23);
    QCOMPARE(c.CenterCircleColor(), QColor(0, 0, 0));
    QCOMPARE(c.NeedleColor(), QColor(0, 0, 128));
}

void TestCompass::newControlGeometry()
{
    const TCompass c;
    QCOMPARE(c.hubBox().topLeft(), QPoint(80, 80));
    QCOMPARE(c.hubBox().bottomRight(), QPoint(104, 104));
    QCOMPARE(c.needle(), QLine(92, 92, 174, 92));
}

void TestCompass::needleEnds_data()
{
    QTest::addColumn<int>("heading");
    QTest::addColumn<QPoint>("end");
    QTest::newRow("0") << 0 << QPoint(144, 74);
    QTest::newRow("90") << 90 << QPoint(214, 144);
    QTest::newRow("180") << 180 << QPoint(144, 214);
    QTest::newRow("270") << 270 << QPoint(74, 144);
    QTest::newRow("45") << 45 << QPoint(193, 95);
    QTest::newRow("200") << 200 << QPoint(121, 209);
    QTest::newRow("450 like 90") << 450 << QPoint(214, 144);
    QTest::newRow("-90 like 270") << -90 << QPoint(74, 144);
}

void TestCompass::needleEnds()
{
    QFETCH(int, heading);
    QFETCH(QPoint, end);
    TCompass c;
    configureAsInWindow(c);
    c.setHeading(heading);
    QCOMPARE(c.hubBox().topLeft(), QPoint(126, 126));
    QCOMPARE(c.hubBox().bottomRight(), QPoint(162, 162));
    QCOMPARE(c.needle(), QLine(QPoint(144, 144), end));
}

void TestCompass::needlePixels_data() { needleEnds_data(); }

void TestCompass::needlePixels()
{
    QFETCH(int, heading);
    QFETCH(QPoint, end);
    TCompass c;
    configureAsInWindow(c);
    c.setHeading(heading);
    const QImage image = c.grab().toImage();
    const QColor yellow(255, 255, 0);
    QCOMPARE(image.pixelColor(end), yellow);
    QCOMPARE(image.pixelColor(144, 144), yellow);
    // Well beyond the needle's end nothing is painted.
    const QPoint beyond = QPoint(144, 144) + (end - QPoint(144, 144)) * 8 / 7;
    QCOMPARE(image.pixelColor(beyond).alpha(), 0);
}

void TestCompass::paintsOnlyHubAndNeedle()
{
    TCompass c;
    configureAsInWindow(c);
    c.setHeading(0);
    const QImage image = c.grab().toImage();
    QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(image.pixelColor(250, 250).alpha(), 0);
    QCOMPARE(image.pixelColor(124, 144).alpha(), 0);    // just outside the hub
    QCOMPARE(image.pixelColor(150, 150), QColor(192, 192, 192));  // hub fill beside the needle
    QCOMPARE(image.pixelColor(144, 160), QColor(192, 192, 192));
    QCOMPARE(image.pixelColor(126, 144), QColor(0, 0, 0));        // hub outline
    QCOMPARE(image.pixelColor(144, 161), QColor(0, 0, 0));
}

void TestCompass::headingStoredUnreduced()
{
    TCompass c;
    c.setHeading(450);
    QCOMPARE(c.Heading(), 450);
    c.setHeading(-90);
    QCOMPARE(c.Heading(), -90);
}

void TestCompass::repaintRequests()
{
    CountingCompass c;
    c.setHeading(90);
    c.setHeading(90);
    QCOMPARE(c.requests, 2);
    c.setNeedleLength(82);
    c.setNeedleWidth(2);
    c.setColor(Qt::white);
    c.setOuterCircleWidth(2);
    c.setCenterCircleWidth(23);
    c.setCenterCircleColor(Qt::black);
    c.setNeedleColor(QColor(0, 0, 128));
    c.setSize(0);
    QCOMPARE(c.requests, 2);
    c.setNeedleColor(Qt::yellow);
    QCOMPARE(c.requests, 3);
}

void TestCompass::sizeSetsWidthAndHeight()
{
    TCompass c;
    c.resize(288, 288);
    c.setSize(0);
    QCOMPARE(c.size(), QSize(288, 288));
    c.setSize(200);
    QCOMPARE(c.size(), QSize(200, 200));
    QCOMPARE(c.Size(), 200);
}

QTEST_MAIN(TestCompass)
#include "tst_compass.moc"
