#pragma once
// Where the grid's labels go: wholly inside the picture (and on the disc of the
// sphere), clear of the station markers and of the labels placed before it.

#include "gridlines.h"
#include "placement.h"

#include <QFont>
#include <QFontMetricsF>
#include <QRectF>
#include <QString>
#include <vector>

// A label as placed: its text and the box it keeps to itself, in picture pixels.
struct PlacedLabel {
    QString text;
    QRectF box;
};

// The texts of a list of labels and their sizes in one font, each measured the first
// time it is asked for and kept: measuring shapes the text, which costs more than
// projecting its cell.
class LabelTexts {
public:
    struct Measured {
        QString text;
        double advance = 0;  // width of the text
        QRectF bounds;       // its box, from QFontMetricsF::boundingRect
    };
    LabelTexts(const std::vector<globo::GridLabel>& labels, const QFont& font);
    const Measured& at(std::size_t i);
    const QFont& font() const { return font_; }
    const QFontMetricsF& metrics() const { return metrics_; }

private:
    const std::vector<globo::GridLabel>& labels_;
    QFont font_;
    QFontMetricsF metrics_;
    std::vector<Measured> measured_;
    std::vector<bool> made_;
};

// The directions of the labels' centres, for passing over the labels out of reach
// with the view's turn alone, without angle functions.
std::vector<UnitVector> CentreDirections(const std::vector<globo::GridLabel>& labels);

constexpr double LabelMargin = 3;  // pixels kept free beside a label's text

// Labels go in every stride-th column and row of cells, the stride the least that
// keeps labels of labelArea within MaxLabelShare of cells of cellArea: small cells
// are labelled sparsely rather than buried under their labels.
constexpr double MaxLabelShare = 0.1;
int LabelStride(double cellArea, double labelArea);

class LabelPlacer {
public:
    LabelPlacer(const GlobeProjector& projector, std::vector<QRectF> markers);

    // Labels of cells halfWidth x halfHeight degrees around their centres, where the cell
    // shows at least minPixels wide and leaves room for the text. A cell partly in view
    // has its label in the part that shows; one under a marker has it beside the marker.
    // Every label of the list is tried, in its order, in the columns and rows of cells
    // that LabelStride leaves for the cells' size at the centre of the view.
    std::vector<PlacedLabel> place(const std::vector<globo::GridLabel>& labels, const QFont& font, double halfWidth,
                                   double halfHeight, double minPixels);
    // The same labels, with the texts measured before kept in `texts`; given the centres'
    // directions, the labels whose centres are plainly out of reach are passed over first.
    std::vector<PlacedLabel> place(const std::vector<globo::GridLabel>& labels, LabelTexts& texts,
                                   const std::vector<UnitVector>* directions, double halfWidth, double halfHeight,
                                   double minPixels);

private:
    struct Cell {
        globo::LatLon centre;
        double halfWidth, halfHeight;
        bool holds(QPointF pixel, const GlobeProjector& projector) const;
    };
    bool outOfReach(const UnitVector& direction, double reach) const;
    QRectF cellRect(const Cell& cell) const;
    QRectF insidePicture(QRectF box) const;
    bool fits(const QRectF& box, const Cell& cell) const;
    bool besideMarker(QRectF& box, const Cell& cell) const;

    const GlobeProjector& projector_;
    const QRectF picture_;
    const std::vector<QRectF> markers_;
    std::vector<PlacedLabel> placed_;
};
