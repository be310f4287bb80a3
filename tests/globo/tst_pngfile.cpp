// globo's PNG writer: what it writes reads back pixel for pixel, from rows padded or
// not; a file it cannot write, or a picture it cannot take, is reported.
#include "pngfile.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>
#include <cstring>
#include <vector>

class TestPngFile : public QObject {
    Q_OBJECT
private slots:
    // The rows' size, padding and level reach readsBackExactly() as columns fetched by name, so a
    // renamed column must change in both methods.
    void readsBackExactly_data();
    void readsBackExactly();
    void failuresAreReported();
};

void TestPngFile::readsBackExactly_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("padding");  // bytes after each row's words
    QTest::addColumn<int>("level");
    QTest::newRow("one pixel") << QSize(1, 1) << 0 << 1;
    // One pixel takes 4 bytes, so 5 of padding makes a stride of 9: the second row starts at byte
    // 9, off any 4-byte boundary.
    QTest::newRow("one pixel, padded") << QSize(1, 3) << 5 << 1;
    QTest::newRow("odd width, rows padded") << QSize(37, 5) << 12 << 1;
    QTest::newRow("a map's size") << QSize(464, 640) << 0 << 1;
    QTest::newRow("a map's size, level 12") << QSize(464, 640) << 0 << 12;
}

void TestPngFile::readsBackExactly()
{
    QFETCH(QSize, size);
    QFETCH(int, padding);
    QFETCH(int, level);
    // The left half is flat and the right half varies. At width 37 the flat part is x 0 to 17; at
    // width 1 the half is 0, so the lone column comes from the formula.
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)  // every channel varies, and flat areas too
        for (int x = 0; x < size.width(); ++x)
            picture.setPixelColor(x, y, x < size.width() / 2 ? QColor(168, 196, 220) : QColor(x % 256, y % 256, (x * y) % 256));
    const std::ptrdiff_t stride = 4 * size.width() + padding;
    // The padding keeps the filler 0xa5. A writer that took padding for pixels, or stepped by the
    // width alone, would give a different picture. At width 37 a row is 148 bytes of pixels and 12
    // of filler.
    std::vector<std::uint8_t> rows(std::size_t(stride) * size.height(), 0xa5);
    for (int y = 0; y < size.height(); ++y)
        std::memcpy(rows.data() + y * stride, picture.constScanLine(y), 4 * std::size_t(size.width()));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("map.png"));
    std::string error;
    QVERIFY2(pngfile::WritePacking(file.toStdString(), {size.width(), size.height(), rows.data(), stride}, level, &error),
             error.c_str());
    const QImage back(file);
    QCOMPARE(back.size(), size);
    // The PNG reader picks its own pixel format, and images in different formats can compare
    // unequal, so the format is brought into line first.
    QCOMPARE(back.convertToFormat(QImage::Format_RGB32), picture);
}

void TestPngFile::failuresAreReported()
{
    std::uint8_t pixel[4] = {1, 2, 3, 0xff};
    std::string error;
    QVERIFY(!pngfile::WritePacking("/nonexistent-folder/map.png", {1, 1, pixel, 4}, 1, &error));
    QVERIFY(!error.empty());
    // Emptied before the next call, or the message left from the last one would satisfy the check.
    error.clear();
    QVERIFY(!pngfile::WritePacking("unused.png", {0, 1, pixel, 4}, 1, &error));
    QVERIFY(!error.empty());
    error.clear();
    QVERIFY(!pngfile::WritePacking("unused.png", {2, 1, pixel, 4}, 1, &error));  // rows shorter than their words
    QVERIFY(!error.empty());
    QTemporaryDir dir;
    error.clear();
    // Folder, size and stride are good here, which leaves the level as the one reason to refuse:
    // 12 is written above, 13 is not.
    QVERIFY(!pngfile::WritePacking(dir.filePath("map.png").toStdString(), {1, 1, pixel, 4}, 13, &error));
    QCOMPARE(error, std::string("no compression level 13"));
}

QTEST_APPLESS_MAIN(TestPngFile)
#include "tst_pngfile.moc"
