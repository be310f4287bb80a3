// globo's PNG writer: what it writes reads back pixel for pixel; a file it cannot write is reported.
#include "pngfile.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

class TestPngFile : public QObject {
    Q_OBJECT
private slots:
    void readsBackExactly_data();
    void readsBackExactly();
    void unwritablePathIsReported();
};

void TestPngFile::readsBackExactly_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("words");  // the rows as a composed picture's 32-bit words
    QTest::newRow("one pixel") << QSize(1, 1) << 2 << false;
    QTest::newRow("odd width, rows padded in memory") << QSize(37, 5) << 2 << false;
    QTest::newRow("a map's size, level 0") << QSize(464, 640) << 0 << false;
    QTest::newRow("a map's size, level 9") << QSize(464, 640) << 9 << false;
    QTest::newRow("32-bit words, one pixel") << QSize(1, 1) << 2 << true;
    QTest::newRow("32-bit words, a map's size") << QSize(464, 640) << 2 << true;
}

void TestPngFile::readsBackExactly()
{
    QFETCH(QSize, size);
    QFETCH(int, level);
    QFETCH(bool, words);
    QImage picture(size, words ? QImage::Format_RGB32 : QImage::Format_RGB888);
    for (int y = 0; y < size.height(); ++y)  // every channel varies, and flat areas too
        for (int x = 0; x < size.width(); ++x)
            picture.setPixelColor(x, y, x < size.width() / 2 ? QColor(168, 196, 220) : QColor(x % 256, y % 256, (x * y) % 256));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("map.png"));
    std::string error;
    QVERIFY2(pngfile::WriteRgb(file.toStdString(), {picture.width(), picture.height(), picture.constBits(), picture.bytesPerLine(),
                                                words ? pngfile::Pixels::Word32 : pngfile::Pixels::Rgb},
                               level, &error),
             error.c_str());
    const QImage back(file);
    QCOMPARE(back.size(), size);
    QCOMPARE(back.convertToFormat(QImage::Format_RGB888), picture.convertToFormat(QImage::Format_RGB888));
}

void TestPngFile::unwritablePathIsReported()
{
    const std::uint8_t pixel[3] = {1, 2, 3};
    std::string error;
    QVERIFY(!pngfile::WriteRgb("/nonexistent-folder/map.png", {1, 1, pixel, 3}, 2, &error));
    QVERIFY(!error.empty());
    QVERIFY(!pngfile::WriteRgb("unused.png", {0, 1, pixel, 3}, 2, &error));
}

QTEST_APPLESS_MAIN(TestPngFile)
#include "tst_pngfile.moc"
