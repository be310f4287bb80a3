#include "tledlabel.h"

#include <QtTest>

class TestLedLabel : public QObject {
    Q_OBJECT
private slots:
    void segmentsOfCharacters_data();
    void segmentsOfCharacters();
};

void TestLedLabel::segmentsOfCharacters_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("top");     // segment a
    QTest::addColumn<int>("middle");  // segment g: 1 lit, 0 unlit, -1 crossed by a diagonal
    QTest::addColumn<bool>("lowerLeft");  // segment e
    QTest::newRow("8") << "8" << true << 1 << true;
    QTest::newRow("1") << "1" << false << 0 << false;
    QTest::newRow("7") << "7" << true << 0 << false;
    QTest::newRow("0") << "0" << true << 0 << true;
    QTest::newRow("space") << " " << false << 0 << false;
    QTest::newRow("K") << "K" << false << -1 << true;
    QTest::newRow("M") << "M" << false << -1 << true;
}

void TestLedLabel::segmentsOfCharacters()
{
    QFETCH(QString, caption);
    TLEDLabel led;
    led.resize(161, 32);
    led.setHorzSize(12);
    led.setVertSize(8);
    led.setCaption(caption);
    const QImage image = led.grab().toImage();
    const QRect cell = led.cellRect(0);
    QCOMPARE(cell.size(), QSize(16, 22));
    const QColor lit(0, 255, 0), unlit(0, 128, 0);
    const int t = 2;
    QFETCH(bool, top);
    QCOMPARE(image.pixelColor(cell.left() + t + 6, cell.top()), top ? lit : unlit);
    QFETCH(int, middle);
    if (middle >= 0)
        QCOMPARE(image.pixelColor(cell.left() + t + 6, cell.top() + t + 8), middle ? lit : unlit);
    QFETCH(bool, lowerLeft);
    QCOMPARE(image.pixelColor(cell.left(), cell.top() + 2 * t + 8 + 4), lowerLeft ? lit : unlit);
    QCOMPARE(image.pixelColor(0, 0), QColor(0, 0, 0));
}

QTEST_MAIN(TestLedLabel)
#include "tst_ledlabel.moc"
