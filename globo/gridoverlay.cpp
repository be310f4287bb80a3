#include "gridoverlay.h"

#include "gridlines.h"
#include "labelhalo.h"
#include "labelplacer.h"
#include "palette.h"
#include "placement.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <tuple>
#include <vector>

namespace {
constexpr double kFieldWidth = 20, kFieldHeight = 10;  // degrees

// Degrees between the points of a line, from the few spacings whose lines are kept:
// close enough that the chords keep within a quarter pixel of the curves.
double sampleFor(const GlobeProjector& projector)
{
    const double fits = projector.chordDegrees();
    double sample = 0.25;
    for (double s : {0.5, 1.0, 2.0, 3.0, 5.0, 10.0, 90.0})
        if (s <= fits)
            sample = s;
    return sample;
}

// A grid's lines with their points' sines and cosines, made once for all views.
struct Grid {
    std::vector<globo::Polyline> lines;
    std::vector<std::vector<LatLonTrig>> trig;
};

// Without the lines under the field lines when those are drawn.
const Grid& gridLines(double lonStep, double latStep, double sample, bool underFields = false)
{
    static std::map<std::tuple<double, double, double, bool>, Grid> made;
    auto [at, fresh] = made.try_emplace({lonStep, latStep, sample, underFields});
    if (fresh) {
        Grid& grid = at->second;
        grid.lines = underFields ? globo::GridLines(lonStep, latStep, sample, kFieldWidth, kFieldHeight)
                                 : globo::GridLines(lonStep, latStep, sample);
        for (const globo::Polyline& line : grid.lines)
            grid.trig.push_back(trigOf(line));
    }
    return at->second;
}

// Every run of every line in one path, so that a single stroke draws them all.
QPainterPath projected(const GlobeProjector& projector, const std::vector<globo::Polyline>& lines,
                       const std::vector<std::vector<LatLonTrig>>* trig = nullptr)
{
    QPainterPath path;
    for (std::size_t i = 0; i < lines.size(); ++i)
        for (const QPolygonF& run :
             projector.polylines(lines[i], std::numeric_limits<double>::infinity(), trig ? &(*trig)[i] : nullptr))
            path.addPolygon(run);
    return path;
}

QPainterPath projected(const GlobeProjector& projector, const Grid& grid)
{
    return projected(projector, grid.lines, &grid.trig);
}

// One pixel wide whatever the painter's scale: Qt draws such pens along the line
// without building an outline of every segment.
QPen hairline(const QColor& colour)
{
    QPen pen(colour, 1);
    pen.setCosmetic(true);
    return pen;
}

bool sameView(const sphaerix::View& a, const sphaerix::View& b)
{
    return a.flat == b.flat && a.radius == b.radius && a.angleX == b.angleX && a.angleY == b.angleY
           && a.angleZ == b.angleZ && a.width == b.width && a.height == b.height;
}

bool sameStation(std::optional<globo::LatLon> a, std::optional<globo::LatLon> b)
{
    return a.has_value() == b.has_value() && (!a || (a->lat == b->lat && a->lon == b->lon));
}

// Integral: a picture laid at a whole pixel keeps its pixels.
bool whole(double v) { return v == std::floor(v); }

QFont labelFont(QFont font, bool field)
{
    font.setPixelSize(field ? 12 : 10);
    font.setBold(field);
    return font;
}
} // namespace

void GridOverlay::project(const GlobeProjector& projector, std::optional<globo::LatLon> qth,
                          std::optional<globo::LatLon> dx, const QFont& font)
{
    if (sameView(lines_.view, projector.view()) && lines_.graticule == showGraticule && lines_.grid == showGrid
        && sameStation(lines_.qth, qth) && sameStation(lines_.dx, dx))
        return;
    lines_ = Lines();
    lines_.view = projector.view();
    lines_.graticule = showGraticule;
    lines_.grid = showGrid;
    lines_.qth = qth;
    lines_.dx = dx;
    lines_.fieldFont = labelFont(font, true);
    lines_.squareFont = labelFont(font, false);
    const double perDegree = projector.pixelsPerDegree();
    const double sample = sampleFor(projector);
    if (showGraticule) {
        const double step = globo::GraticuleStep(perDegree);
        lines_.graticulePath = projected(projector, gridLines(step, step, sample, showGrid));
    }
    if (showGrid) {
        if (2 * perDegree >= SquareLinesFrom)
            lines_.squarePath = projected(projector, gridLines(2, 1, sample, true));
        lines_.fieldPath = projected(projector, gridLines(kFieldWidth, kFieldHeight, sample));
        if (qth)
            lines_.qthPath = projected(projector, {globo::SquareOutline(*qth, 0.25)});
        std::vector<QRectF> markers;
        for (const std::optional<globo::LatLon>& station : {qth, dx}) {
            QPointF at;
            if (station && projector.toPixel(*station, at))
                markers.push_back(QRectF(at - QPointF(MarkerClearance, MarkerClearance),
                                         QSizeF(2 * MarkerClearance, 2 * MarkerClearance)));
        }
        LabelPlacer placer(projector, std::move(markers));
        static const std::vector<globo::GridLabel> fields = globo::FieldLabels();
        if (!fieldTexts_ || fieldTexts_->font() != lines_.fieldFont)
            fieldTexts_.emplace(fields, lines_.fieldFont);
        lines_.fieldsPlaced = placer.place(fields, *fieldTexts_, nullptr, 10, 5, 0);
        if (2 * perDegree >= SquareLinesFrom && 2 * perDegree >= SquareLabelsFrom) {
            static const std::vector<globo::GridLabel> squares = globo::SquareLabels();
            static const std::vector<UnitVector> centres = CentreDirections(squares);
            if (!squareTexts_ || squareTexts_->font() != lines_.squareFont)
                squareTexts_.emplace(squares, lines_.squareFont);
            lines_.squaresPlaced = placer.place(squares, *squareTexts_, &centres, 1, 0.5, SquareLabelsFrom);
        }
        lines_.placed = lines_.fieldsPlaced;
        lines_.placed.insert(lines_.placed.end(), lines_.squaresPlaced.begin(), lines_.squaresPlaced.end());
    }
}

// Each label ringed by its halo, so that lines and coasts do not run into its glyphs,
// while the map shows between them. The label is drawn, halo and text, onto a clear
// picture of its box, taller by what its halo may spill over it (its sides leave room
// enough), that is laid over the map; drawn once and copied from then on, the first time
// too, so that a picture drawn again (a screenshot's) has the same pixels. copyLabels
// false draws every label from its text each time. A painter that scales, turns or shifts
// by part of a pixel has the glyphs' outline stroked for the halo instead, in its own pixels.
void GridOverlay::drawLabels(QPainter& painter, const QFont& font, const std::vector<PlacedLabel>& labels)
{
    painter.setFont(font);
    const QTransform& shift = painter.deviceTransform();
    const bool pictures = shift.type() <= QTransform::TxTranslate && whole(shift.dx()) && whole(shift.dy());
    for (const PlacedLabel& label : labels) {
        const QRectF& b = label.box;
        if (!pictures) {
            const QPainterPath glyphs = glyphsOf(font, label.text, b, copyLabels ? &outlinesFor(font) : nullptr);
            painter.strokePath(glyphs, QPen(palette::labelHalo, 2 * HaloWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.fillPath(glyphs, palette::label);
            continue;
        }
        const QPointF at(std::lrint(b.left()), std::lrint(b.top()) - PictureMargin);
        const QSize size(int(std::lrint(b.width())), int(std::lrint(b.height())));
        if (copyLabels)
            painter.drawImage(at, keptPicture(painter, label.text, size));
        else
            painter.drawImage(at, labelPicture(glyphsOf(font, label.text, QRectF(QPointF(0, PictureMargin), size), nullptr),
                                               size, painter.renderHints()));
    }
}

// The glyphs centred in the box, their baseline on a whole pixel.
QPainterPath GridOverlay::glyphsOf(const QFont& font, const QString& text, const QRectF& box, GlyphOutlines* outlines)
{
    const QFontMetricsF metrics(font);
    const QPointF baseline(std::lrint(box.left() + (box.width() - metrics.horizontalAdvance(text)) / 2),
                           std::lrint(box.top() + (box.height() - metrics.height()) / 2 + metrics.ascent()));
    if (outlines)
        return outlines->text(text, baseline);
    QPainterPath glyphs;
    glyphs.addText(baseline, font, text);
    return glyphs;
}

// The halo grows from the glyphs' coverage, filled from their outline: drawn as text, the
// glyphs would come from Qt's glyph cache, whose pixels depend on what was drawn before,
// and a copy could differ from drawing the label again.
QImage GridOverlay::labelPicture(const QPainterPath& glyphs, QSize size, QPainter::RenderHints hints)
{
    const QSize grown = size.grownBy(QMargins(0, PictureMargin, 0, PictureMargin));
    QImage coverage(grown, QImage::Format_Alpha8);
    coverage.fill(0);
    QPainter on(&coverage);
    on.setRenderHints(hints);
    on.fillPath(glyphs, Qt::black);
    on.end();
    QImage picture(grown, QImage::Format_ARGB32_Premultiplied);
    labelhalo::Paint(coverage.constBits(), coverage.bytesPerLine(), grown.width(), grown.height(), HaloWidth,
                     palette::labelHalo.rgb() & 0xffffff, palette::label.rgb() & 0xffffff,
                     reinterpret_cast<std::uint32_t*>(picture.bits()), picture.bytesPerLine() / 4);
    return picture;
}

GlyphOutlines& GridOverlay::outlinesFor(const QFont& font)
{
    std::optional<GlyphOutlines>& outlines = font.bold() ? fieldGlyphs_ : squareGlyphs_;
    if (!outlines || outlines->font() != font)
        outlines.emplace(font);
    return *outlines;
}

const QImage& GridOverlay::keptPicture(const QPainter& painter, const QString& text, QSize size)
{
    const QString key = text + QChar(0) + QChar(size.width()) + QChar(size.height()) + QChar(painter.font().bold());
    auto at = labelPictures_.find(key);
    if (at == labelPictures_.end()) {
        if (labelPictures_.size() >= MaxLabelPictures)
            labelPictures_.clear();
        const QPainterPath glyphs = glyphsOf(painter.font(), text, QRectF(QPointF(0, PictureMargin), QSizeF(size)),
                                             &outlinesFor(painter.font()));
        at = labelPictures_.insert(key, labelPicture(glyphs, size, painter.renderHints()));
    }
    return *at;
}

const std::vector<PlacedLabel>& GridOverlay::paint(QPainter& painter, const GlobeProjector& projector,
                                                   std::optional<globo::LatLon> qth, std::optional<globo::LatLon> dx)
{
    if (lines_.fieldFont != labelFont(painter.font(), true)) {
        lines_.view = sphaerix::View::Sized(-1, -1);  // placed for another font
        labelPictures_.clear();                        // and drawn in it
    }
    project(projector, qth, dx, painter.font());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setBrush(Qt::NoBrush);
    const double perDegree = projector.pixelsPerDegree();
    if (showGraticule)
        painter.strokePath(lines_.graticulePath, hairline(palette::graticule));
    if (showGrid) {
        const bool squares = 2 * perDegree >= SquareLinesFrom;
        if (squares)
            painter.strokePath(lines_.squarePath, hairline(palette::squareLine));
        painter.strokePath(lines_.fieldPath, hairline(palette::fieldLine));
        if (qth)
            painter.strokePath(lines_.qthPath, QPen(palette::qthSquare, 2));
        drawLabels(painter, lines_.fieldFont, lines_.fieldsPlaced);
        drawLabels(painter, lines_.squareFont, lines_.squaresPlaced);
    }
    painter.restore();
    return lines_.placed;
}
