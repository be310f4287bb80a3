// The globe control on a screen of device pixel ratio 2 (QT_SCALE_FACTOR=2, set
// before the application starts): composed at device pixels when asked, its
// picture is the one composed at twice the size and zoom, with no two-pixel
// steps along a straight coast; not asked, it composes at its own size as before.
#include "coastfixture.h"
#include "messages.h"
#include "tsphaerix.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// 2 x 2 blocks on even rows and columns whose four pixels are not all one colour:
// none in a picture scaled up from one of half the size.
int mixedBlocks(const QImage& image)
{
    int mixed = 0;
    for (int y = 0; y + 1 < image.height(); y += 2)
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb p = image.pixel(x, y);
            if (image.pixel(x + 1, y) != p || image.pixel(x, y + 1) != p || image.pixel(x + 1, y + 1) != p)
                ++mixed;
        }
    return mixed;
}
} // namespace

class TestTSphaerixHiDpi : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void composedAtDevicePixels_data();
    void composedAtDevicePixels();
    void notAskedComposesAtWidgetSize();

private:
    void setUp(TSphaerix& w, bool flat, QSize size, int zoom)
    {
        w.resize(size);
        w.setDatafilename(map);
        w.setFlat(flat);
        w.setRotateX(0);
        w.setRotateY(0);
        w.setZoom(zoom);
    }
    QTemporaryDir dir;
    QString map;
};

void TestTSphaerixHiDpi::initTestCase()
{
    QVERIFY(dir.isValid());
    map = dir.filePath("TRI.DAT");
    QVERIFY(writeFixture(map, triangleFile(170)));
    messages::setHandler([](messages::Kind, const QString& text) { QFAIL(qPrintable(text)); });
}

void TestTSphaerixHiDpi::composedAtDevicePixels_data()
{
    QTest::addColumn<bool>("flat");
    QTest::newRow("globe") << false;
    QTest::newRow("flat") << true;
}

void TestTSphaerixHiDpi::composedAtDevicePixels()
{
    QFETCH(bool, flat);
    TSphaerix sharp;
    QCOMPARE(sharp.devicePixelRatioF(), 2.0);
    setUp(sharp, flat, QSize(400, 200), 90);
    sharp.setComposeAtDevicePixels(true);
    sharp.setActive(true);
    const QImage picture = sharp.grab().toImage();
    QCOMPARE(picture.size(), QSize(800, 400));
    QCOMPARE(sharp.GlobeBitmap().devicePixelRatio(), 2.0);
    QCOMPARE(picture, sharp.GlobeBitmap());

    TSphaerix twiceAsLarge;  // composed at its own size: twice the widget, twice the zoom
    setUp(twiceAsLarge, flat, QSize(800, 400), 180);
    twiceAsLarge.setActive(true);
    twiceAsLarge.grab();
    QImage reference = twiceAsLarge.GlobeBitmap();
    reference.setDevicePixelRatio(2);
    QCOMPARE(sharp.GlobeBitmap(), reference);

    // The triangle's long side runs at 45 degrees: every step of it is one device pixel.
    QVERIFY2(mixedBlocks(picture) >= 90, qPrintable(QString::number(mixedBlocks(picture))));
}

void TestTSphaerixHiDpi::notAskedComposesAtWidgetSize()
{
    TSphaerix w;
    setUp(w, true, QSize(400, 200), 90);
    w.setActive(true);
    w.grab();
    QCOMPARE(w.GlobeBitmap().size(), QSize(400, 200));
    QCOMPARE(w.GlobeBitmap().devicePixelRatio(), 1.0);
    QImage scaled = w.grab().toImage();  // shown scaled up by the screen: two-pixel steps
    QCOMPARE(scaled.size(), QSize(800, 400));
    QCOMPARE(mixedBlocks(scaled), 0);
}

int main(int argc, char** argv)
{
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    TestTSphaerixHiDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tsphaerix_hidpi.moc"
