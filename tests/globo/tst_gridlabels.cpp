// The grid's labels as a reader sees them: glyphs ringed by a halo with no box behind
// them, wholly inside the picture, none under a station marker, and squares partly in
// view labelled in the part that shows. Labels copied from pictures drawn once give the
// pixels of labels drawn from their texts each time, the glyphs' outlines kept give the
// font's, and the placement that passes over the squares out of reach places the labels
// that trying every square places. Small cells are labelled sparsely, so labels cover
// little of the map.
#include "glyphoutlines.h"
#include "gridoverlay.h"
#include "labelhalo.h"
#include "labelplacer.h"
#include "palette.h"
#include "placement.h"
#include "station.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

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
    void copiesDrawTheSamePixels_data();
    void copiesDrawTheSamePixels();
    void keptGlyphsDrawLikeTheFont_data();
    void keptGlyphsDrawLikeTheFont();
    void haloGrowsTheGlyphs();
    void skippingOutOfReachPlacesTheSame_data();
    void skippingOutOfReachPlacesTheSame();
    void labelsCoverLittleOfTheMap_data();
    void labelsCoverLittleOfTheMap();
    void strideThinsSmallCells();
};

namespace {
// Views from the whole globe to single squares, over the poles, the date line and the flat map.
void addViews()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("angleX");
    QTest::addColumn<int>("angleY");
    QTest::newRow("whole globe") << false << 180 << 23 << -47;
    QTest::newRow("globe filling the picture") << false << 480 << 23 << -47;
    QTest::newRow("square labels") << false << 1400 << 23 << -47;
    QTest::newRow("square labels, picture cuts squares") << false << 3000 << 23 << -47;
    QTest::newRow("over the north pole") << false << 2500 << -88 << 10;
    QTest::newRow("over the date line") << false << 2000 << 5 << 179;
    QTest::newRow("close in") << false << 9000 << -33 << 151;
    QTest::newRow("flat map") << true << 180 << 0 << 0;
}
} // namespace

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
        // Glyphs on their halo, and the map showing at the box's corners.
        const int inkGray = qGray(palette::label.rgb()) + 60;
        int glyphs = 0, haloes = 0;
        const QRect inside = label.box.toAlignedRect() & image.rect();
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                glyphs += qGray(image.pixel(x, y)) < inkGray;
                haloes += image.pixel(x, y) == halo;
            }
        QVERIFY2(glyphs > 0 && haloes > 0, qPrintable(name));
        for (QPoint corner : {inside.topLeft(), inside.topRight(), inside.bottomLeft(), inside.bottomRight()})
            QVERIFY2(image.pixel(corner) != halo, qPrintable(name));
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

void TestGridLabels::copiesDrawTheSamePixels_data()
{
    addViews();
}

void TestGridLabels::copiesDrawTheSamePixels()
{
    QFETCH(bool, flat);
    QFETCH(int, radius);
    QFETCH(int, angleX);
    QFETCH(int, angleY);
    const GlobeProjector projector(viewOf(flat, 770, 400, radius, angleX, angleY));
    // The QTH at the centre of the view, its square's label beside the marker.
    const std::optional<globo::LatLon> qth = projector.fromPixel(QPointF(385, 200));
    QVERIFY(qth);
    for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied}) {
        auto draw = [&](GridOverlay& overlay) {
            QImage image(770, 400, format);
            image.fill(palette::sea);
            QPainter painter(&image);
            overlay.paint(painter, projector, qth);
            painter.end();
            return image;
        };
        GridOverlay drawn, copied;
        drawn.copyLabels = false;
        const QImage reference = draw(drawn);
        for (int round = 0; round < 2; ++round)  // the pictures drawn and copied, then copied again
            QCOMPARE(draw(copied), reference);
    }
}

void TestGridLabels::keptGlyphsDrawLikeTheFont_data()
{
    QTest::addColumn<bool>("fields");
    QTest::newRow("fields, bold") << true;
    QTest::newRow("squares") << false;
}

// Every field's two letters, and after them every pair of digits and every letter
// followed by a digit, filled from the glyphs kept and from the font at a baseline.
void TestGridLabels::keptGlyphsDrawLikeTheFont()
{
    QFETCH(bool, fields);
    QFont font;
    font.setPixelSize(fields ? 12 : 10);
    font.setBold(fields);
    GlyphOutlines kept(font);
    const std::vector<globo::GridLabel> labels = globo::FieldLabels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const QString text = QString::fromStdString(labels[i].text) + (fields ? QString() : QString::number(100 + i % 100).mid(1));
        for (int round = 0; round < 2; ++round) {  // the glyphs taken from the font, then kept
            QImage a(40, 20, QImage::Format_ARGB32_Premultiplied), b = a.copy();
            a.fill(Qt::transparent);
            b.fill(Qt::transparent);
            QPainterPath fromFont;
            fromFont.addText(QPointF(3, 15), font, text);
            for (auto [image, path] : {std::pair{&a, fromFont}, std::pair{&b, kept.text(text, QPointF(3, 15))}}) {
                QPainter painter(image);
                painter.setRenderHint(QPainter::Antialiasing);
                painter.fillPath(path, Qt::black);
            }
            QVERIFY2(a == b, qPrintable(text));
        }
    }
}

// One glyph pixel, whole or half covered, in the middle of a clear picture: the halo
// covers what lies within 1.5 pixels of the glyph, softly at its rim, and the glyph
// lies over it.
void TestGridLabels::haloGrowsTheGlyphs()
{
    constexpr std::uint32_t Halo = 0xfaf8ee, Text = 0x6e2424;
    const struct {
        int coverage;
        int dx, dy;
        std::uint32_t pixel;
    } cases[] = {
        {255, 0, 0, 0xff000000 | Text},
        {255, 1, 0, 0xff000000 | Halo},
        {255, -1, -1, 0xff000000 | Halo},     // a diagonal neighbour within 1.5 pixels and a half
        {255, 0, 2, 0x7f7d7c77},              // half: the halo at half its alpha, premultiplied
        {255, -2, 1, 0x4342413f},             // its rim
        {255, 2, 2, 0},
        {255, 3, 0, 0},
        {128, 0, 0, 0xffb48e89},              // half the text over the whole halo
        {128, 1, 0, 0xff000000 | Halo},       // a half-covered pixel ringed in full, as a thin stem is
        {128, 0, 2, 0},
    };
    for (const auto& c : cases) {
        constexpr int Size = 9, Middle = 4;
        std::uint8_t coverage[Size * Size] = {};
        coverage[Middle * Size + Middle] = std::uint8_t(c.coverage);
        std::uint32_t pixels[Size * Size];
        labelhalo::Paint(coverage, Size, Size, Size, GridOverlay::HaloWidth, Halo, Text, pixels, Size);
        QCOMPARE(QString::number(pixels[(Middle + c.dy) * Size + Middle + c.dx], 16), QString::number(c.pixel, 16));
    }
}

void TestGridLabels::skippingOutOfReachPlacesTheSame_data()
{
    addViews();
}

void TestGridLabels::skippingOutOfReachPlacesTheSame()
{
    QFETCH(bool, flat);
    QFETCH(int, radius);
    QFETCH(int, angleX);
    QFETCH(int, angleY);
    const GlobeProjector projector(viewOf(flat, 770, 400, radius, angleX, angleY));
    const std::vector<QRectF> markers{QRectF(377, 192, 16, 16)};
    const std::vector<globo::GridLabel> fields = globo::FieldLabels(), squares = globo::SquareLabels();
    const std::vector<UnitVector> centres = CentreDirections(squares);
    QFont font;
    font.setPixelSize(10);
    LabelPlacer plain(projector, markers), quick(projector, markers);
    LabelTexts fieldTexts(fields, font), squareTexts(squares, font);
    for (int round = 0; round < 2; ++round) {  // the second with the texts measured before
        const std::vector<PlacedLabel> a = plain.place(fields, font, 10, 5, 0), b = quick.place(fields, fieldTexts, nullptr, 10, 5, 0);
        const std::vector<PlacedLabel> c = plain.place(squares, font, 1, 0.5, 30), d = quick.place(squares, squareTexts, &centres, 1, 0.5, 30);
        QCOMPARE(b.size(), a.size());
        QCOMPARE(d.size(), c.size());
        for (std::size_t i = 0; i < a.size(); ++i)
            QVERIFY(a[i].text == b[i].text && a[i].box == b[i].box);
        for (std::size_t i = 0; i < c.size(); ++i)
            QVERIFY2(c[i].text == d[i].text && c[i].box == d[i].box, qPrintable(c[i].text));
        if (radius >= 1400 && std::abs(angleX) < 60 && round == 0)
            QVERIFY(!c.empty());
    }
}

void TestGridLabels::labelsCoverLittleOfTheMap_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("radius");
    QTest::newRow("flat map, small") << true << QSize(600, 300) << 0;
    QTest::newRow("flat map, medium") << true << QSize(1000, 500) << 0;
    QTest::newRow("flat map, wide") << true << QSize(1360, 680) << 0;
    QTest::newRow("flat map, large") << true << QSize(2000, 1000) << 0;
    QTest::newRow("small globe") << false << QSize(400, 400) << 150;
    QTest::newRow("whole globe") << false << QSize(770, 400) << 180;
    QTest::newRow("globe filling the picture") << false << QSize(770, 400) << 480;
    QTest::newRow("square labels from") << false << QSize(770, 400) << 1146;
    QTest::newRow("square labels, wider") << false << QSize(770, 400) << 1800;
    QTest::newRow("square labels, wide") << false << QSize(770, 400) << 3000;
}

// Small cells are labelled sparsely: the labels' boxes never cover much of the map,
// and there are always some.
void TestGridLabels::labelsCoverLittleOfTheMap()
{
    QFETCH(bool, flat);
    QFETCH(QSize, size);
    QFETCH(int, radius);
    // The flat map's zoom follows its width.
    const GlobeProjector projector(viewOf(flat, size.width(), size.height(), flat ? 100 : radius, 23, -47));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    const std::vector<PlacedLabel> labels = GridOverlay().paint(painter, projector, centreOf("GG66qs"));
    painter.end();
    double mapArea = 0, labelArea = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            mapArea += projector.fromPixel(QPointF(x + 0.5, y + 0.5)).has_value();
    for (const PlacedLabel& label : labels)
        labelArea += label.box.width() * label.box.height();
    QVERIFY(labels.size() >= 8);
    QVERIFY2(labelArea <= 0.12 * mapArea, qPrintable(QString::number(labelArea / mapArea)));
}

void TestGridLabels::strideThinsSmallCells()
{
    const struct {
        double cellArea, labelArea;
        int stride;
    } cases[] = {
        {4000, 400, 1},   // a tenth: every cell
        {3999, 400, 2},   // just over: every other column and row
        {1000, 400, 2},   // 4 cells to a label
        {999, 400, 3},
        {400, 400, 4},    // labels as large as their cells
        {1, 400, 64},
    };
    for (const auto& c : cases)
        QCOMPARE(LabelStride(c.cellArea, c.labelArea), c.stride);
}

QTEST_MAIN(TestGridLabels)
#include "tst_gridlabels.moc"
