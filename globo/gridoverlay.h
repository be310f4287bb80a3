#pragma once
// The graticule and the Maidenhead grid drawn over the globe: meridians and
// parallels, field lines with their two-letter labels, square lines with their
// four-character labels once a square is wide enough, and the QTH's square.
// Labels sit on a small halo, inside the picture, clear of the station markers.

#include "path.h"
#include "projection.h"

#include <QFont>
#include <QPainterPath>
#include <QRectF>
#include <QString>
#include <optional>
#include <vector>

class GlobeProjector;
class QPainter;

// A label as placed: its text and the box of its halo, in picture pixels.
struct PlacedLabel {
    QString text;
    QRectF box;
};

class GridOverlay {
public:
    bool showGraticule = true;  // toggled with M
    bool showGrid = true;       // toggled with G

    // Labels stay clear of the markers of the stations given. Gives the labels drawn.
    const std::vector<PlacedLabel>& paint(QPainter& painter, const GlobeProjector& projector,
                                          std::optional<globo::LatLon> qth, std::optional<globo::LatLon> dx = std::nullopt);

    static constexpr double SquareLinesFrom = 12;   // pixels across a square at the centre of the view
    static constexpr double SquareLabelsFrom = 40;  // pixels across a square where its label goes
    static constexpr double MarkerClearance = 8;    // pixels from a station's centre kept free of labels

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
    Lines lines_;
};
