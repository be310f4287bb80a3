#pragma once
// The graticule and the Maidenhead grid drawn over the globe: meridians and
// parallels, field lines with their two-letter labels, square lines with their
// four-character labels once a square is wide enough, and the QTH's square.
// Labels are ringed by a thin halo, inside the picture, clear of the station markers.

#include "glyphoutlines.h"
#include "labelplacer.h"
#include "path.h"
#include "projection.h"

#include <QFont>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

class GlobeProjector;

class GridOverlay {
public:
    bool showGraticule = true;  // toggled with M
    bool showGrid = true;       // toggled with G
    bool copyLabels = true;     // labels drawn once and copied; false draws each from its text every time

    // Labels stay clear of the markers of the stations given. Gives the labels drawn.
    const std::vector<PlacedLabel>& paint(QPainter& painter, const GlobeProjector& projector,
                                          std::optional<globo::LatLon> qth, std::optional<globo::LatLon> dx = std::nullopt);

    static constexpr double SquareLinesFrom = 12;   // pixels across a square at the centre of the view
    static constexpr double SquareLabelsFrom = 40;  // pixels across a square where its label goes
    static constexpr double MarkerClearance = 8;    // pixels from a station's centre kept free of labels
    static constexpr double HaloWidth = 1.5;        // pixels of halo around a label's glyphs
    static constexpr int PictureMargin = 2;         // pixels of a label's picture above and below its box
    static constexpr int MaxLabelPictures = 2048;   // labels kept drawn; all are dropped past this

private:
    // The lines projected on the view they were made for, drawn again as they are until
    // the view, the stations or what is shown changes; the labels placed with them.
    struct Lines {
        sphaerix::View view = sphaerix::View::Sized(-1, -1);
        bool graticule = false, grid = false;
        std::optional<globo::LatLon> qth, dx;
        QPainterPath graticulePath, squarePath, fieldPath, qthPath;
        QFont fieldFont, squareFont;
        std::vector<PlacedLabel> fieldsPlaced, squaresPlaced, placed;  // placed: both, fields first
    };
    void project(const GlobeProjector& projector, std::optional<globo::LatLon> qth, std::optional<globo::LatLon> dx,
                 const QFont& font);
    void drawLabels(QPainter& painter, const QFont& font, const std::vector<PlacedLabel>& labels);
    // The label's glyphs from its font's glyphs kept, or with none given, from the font.
    static QPainterPath glyphsOf(const QFont& font, const QString& text, const QRectF& box, GlyphOutlines* outlines);
    static QImage labelPicture(const QPainterPath& glyphs, QSize size, QPainter::RenderHints hints);
    // The label's picture, drawn the first time it is asked for.
    const QImage& keptPicture(const QPainter& painter, const QString& text, QSize size);
    GlyphOutlines& outlinesFor(const QFont& font);
    Lines lines_;
    std::optional<LabelTexts> fieldTexts_, squareTexts_;  // the labels' sizes, measured once per font
    std::optional<GlyphOutlines> fieldGlyphs_, squareGlyphs_;
    QHash<QString, QImage> labelPictures_;  // labels drawn once, halo and text
};
