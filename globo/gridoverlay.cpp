#include "gridoverlay.h"

#include "gridlines.h"
#include "palette.h"
#include "placement.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

// The labels of one kind in one font, their texts laid out once.
struct GridLabelSet {
    std::vector<globo::LatLon> centres;
    std::vector<QStaticText> texts;
    std::vector<double> advances;
    double height = 0;
};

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

// Without the lines under the field lines when those are drawn.
const std::vector<globo::Polyline>& gridLines(double lonStep, double latStep, double sample, bool underFields = false)
{
    static std::map<std::tuple<double, double, double, bool>, std::vector<globo::Polyline>> made;
    auto [at, fresh] = made.try_emplace({lonStep, latStep, sample, underFields});
    if (fresh)
        at->second = underFields ? globo::GridLines(lonStep, latStep, sample, kFieldWidth, kFieldHeight)
                                 : globo::GridLines(lonStep, latStep, sample);
    return at->second;
}

// Every run of every line in one path, so that a single stroke draws them all.
QPainterPath projected(const GlobeProjector& projector, const std::vector<globo::Polyline>& lines)
{
    QPainterPath path;
    for (const globo::Polyline& line : lines)
        for (const QPolygonF& run : projector.polylines(line, std::numeric_limits<double>::infinity()))
            path.addPolygon(run);
    return path;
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

bool sameQth(std::optional<globo::LatLon> a, std::optional<globo::LatLon> b)
{
    return a.has_value() == b.has_value() && (!a || (a->lat == b->lat && a->lon == b->lon));
}

// Length on the picture of the span from a to b; 0 when an end is out of sight.
double spanPixels(const GlobeProjector& projector, globo::LatLon a, globo::LatLon b)
{
    QPointF pa, pb;
    if (!projector.toPixel(a, pa) || !projector.toPixel(b, pb))
        return 0;
    return std::hypot(pa.x() - pb.x(), pa.y() - pb.y());
}

const GridLabelSet& labelSet(const std::vector<globo::GridLabel>& labels, const QFont& font)
{
    static std::map<std::pair<std::size_t, QString>, GridLabelSet> made;
    auto [at, fresh] = made.try_emplace({labels.size(), font.key()});
    if (fresh) {
        GridLabelSet& set = at->second;
        const QFontMetricsF metrics(font);
        set.height = metrics.height();
        for (const globo::GridLabel& label : labels) {
            const QString text = QString::fromStdString(label.text);
            set.centres.push_back(label.centre);
            set.advances.push_back(metrics.horizontalAdvance(text));
            set.texts.emplace_back(text);
            set.texts.back().setTextFormat(Qt::PlainText);
            set.texts.back().prepare(QTransform(), font);
        }
    }
    return at->second;
}

// Labels of cells halfWidth x halfHeight degrees around their centres, where the cell
// shows at least minPixels wide and leaves room for the text: which, and where their
// text's top left corner goes.
void placeLabels(const GlobeProjector& projector, const GridLabelSet& labels, double halfWidth, double halfHeight,
                 double minPixels, std::vector<std::pair<int, QPointF>>& placed)
{
    placed.clear();
    const QRectF picture(0, 0, projector.width(), projector.height());
    for (std::size_t i = 0; i < labels.centres.size(); ++i) {
        QPointF at;
        const globo::LatLon c = labels.centres[i];
        if (!projector.toPixel(c, at) || !picture.contains(at))
            continue;
        const double advance = labels.advances[i];
        const double across = spanPixels(projector, {c.lat, c.lon - halfWidth}, {c.lat, c.lon + halfWidth});
        if (across < std::max(minPixels, advance + 4))
            continue;
        if (spanPixels(projector, {c.lat - halfHeight, c.lon}, {c.lat + halfHeight, c.lon}) < labels.height + 2)
            continue;
        placed.emplace_back(int(i), at - QPointF(advance / 2, labels.height / 2));
    }
}

void drawLabels(QPainter& painter, const GridLabelSet& labels, const std::vector<std::pair<int, QPointF>>& placed)
{
    for (const auto& [i, topLeft] : placed)
        painter.drawStaticText(topLeft, labels.texts[std::size_t(i)]);
}

QFont labelFont(QFont font, bool field)
{
    font.setPixelSize(field ? 12 : 10);
    font.setBold(field);
    return font;
}
} // namespace

void GridOverlay::project(const GlobeProjector& projector, std::optional<globo::LatLon> qth, const QFont& font)
{
    if (sameView(lines_.view, projector.view()) && lines_.graticule == showGraticule && lines_.grid == showGrid
        && sameQth(lines_.qth, qth))
        return;
    lines_ = Lines();
    lines_.view = projector.view();
    lines_.graticule = showGraticule;
    lines_.grid = showGrid;
    lines_.qth = qth;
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
        static const std::vector<globo::GridLabel> fields = globo::FieldLabels();
        lines_.fieldLabels = &labelSet(fields, lines_.fieldFont);
        placeLabels(projector, *lines_.fieldLabels, 10, 5, 0, lines_.fieldsPlaced);
        if (2 * perDegree >= SquareLabelsFrom) {
            static const std::vector<globo::GridLabel> squares = globo::SquareLabels();
            lines_.squareLabels = &labelSet(squares, lines_.squareFont);
            placeLabels(projector, *lines_.squareLabels, 1, 0.5, SquareLabelsFrom, lines_.squaresPlaced);
        }
    }
}

void GridOverlay::paint(QPainter& painter, const GlobeProjector& projector, std::optional<globo::LatLon> qth)
{
    if (lines_.fieldFont != labelFont(painter.font(), true))
        lines_.view = sphaerix::View::Sized(-1, -1);  // placed for another font
    project(projector, qth, painter.font());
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
        painter.setPen(palette::label);
        painter.setFont(lines_.fieldFont);
        drawLabels(painter, *lines_.fieldLabels, lines_.fieldsPlaced);
        if (lines_.squareLabels) {
            painter.setFont(lines_.squareFont);
            drawLabels(painter, *lines_.squareLabels, lines_.squaresPlaced);
        }
    }
    painter.restore();
}
