// The grid's labels as a reader sees them: each on a halo that no line crosses,
// wholly inside the picture, none under a station marker, and squares partly in
// view labelled in the part that shows.
#include "gridoverlay.h"
#include "palette.h"
#include "placement.h"
#include "station.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <cmath>

namespace {
sphaerix::View viewOf(bool flat, int width, int height, int radius, int angleX, int angleY)
{
    sphaerix::View v = sphaerix::View::Sized(width, height);
    v.flat = flat;
    v.radius = radius;
    v.angleX = angleX;
    v.angleY = angleY;
    v.angleZ = 0;
    return v;
}

globo::LatLon centreOf(const QString& locator) { return globo::ReadStation(locator.toStdString())->centre; }
} // namespace

class TestGridLabels : public QObject {
    Q_OBJECT
private slots:
    void labelsRead_data();
    void labelsRead();
};

void TestGridLabels::labelsRead_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<int>("radius");
    QTest::addColumn<bool>("squares");  // square labels expected
    QTest::addColumn<int>("width");     // zoomed in: the edges cut squares of both outer columns
    // Stations: the QTH at the centre of the view, the DX in view too.
    QTest::newRow("whole globe") << false << 180 << false << 640;
    QTest::newRow("flat map") << true << 180 << false << 640;
    QTest::newRow("zoomed in on the QTH") << false << 3000 << true << 770;
}

void TestGridLabels::labelsRead()
{
    QFETCH(bool, flat);
    QFETCH(int, radius);
    QFETCH(bool, squares);
    QFETCH(int, width);
    const QSize size(width, 400);
    const globo::LatLon qth = centreOf("GG66qs"), dx = centreOf(squares ? "GG87" : "IM58kr");
    const GlobeProjector projector(viewOf(flat, size.width(), size.height(), radius, 23, -47));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const std::vector<PlacedLabel> labels = GridOverlay().paint(painter, projector, qth, dx);
    painter.end();
    QVERIFY(labels.size() > 5);

    std::vector<QRectF> markers;
    for (globo::LatLon station : {qth, dx}) {
        QPointF at;
        QVERIFY(projector.toPixel(station, at));
        markers.push_back(QRectF(at - QPointF(5.5, 5.5), QSizeF(11, 11)));
    }
    const QRgb halo = palette::labelHalo.rgb();
    bool partlyInView = false, qthSquare = false;
    for (const PlacedLabel& label : labels) {
        const QString name = label.text + QString::number(label.box.x());
        QVERIFY2(QRectF(0, 0, size.width(), size.height()).contains(label.box), qPrintable(name));  // not cut
        for (const QRectF& marker : markers)
            QVERIFY2(!marker.intersects(label.box), qPrintable(name));
        // The halo's sides beside the text, corners apart: halo alone, no line through it.
        const int top = int(std::ceil(label.box.top())) + 3, bottom = int(std::floor(label.box.bottom())) - 4;
        for (int x : {int(std::ceil(label.box.left())) + 1, int(std::floor(label.box.right())) - 2})
            for (int y = top; y <= bottom; ++y)
                QVERIFY2(image.pixel(x, y) == halo, qPrintable(QStringLiteral("%1 at %2,%3: %4").arg(name).arg(x).arg(y).arg(QColor(image.pixel(x, y)).name())));
        QPointF centre;
        if (label.text.size() == 4 && (!projector.toPixel(centreOf(label.text), centre) || !image.rect().contains(centre.toPoint())))
            partlyInView = true;
        qthSquare |= label.text == "GG66";
    }
    if (squares) {
        QVERIFY(partlyInView);  // a square whose centre is out of view, labelled in its visible part
        QVERIFY(qthSquare);     // the QTH's square, its label beside the marker
    }
}

QTEST_MAIN(TestGridLabels)
#include "tst_gridlabels.moc"
