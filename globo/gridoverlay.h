#pragma once
// The graticule and the Maidenhead grid drawn over the globe: meridians and
// parallels, field lines with their two-letter labels, square lines with their
// four-character labels once a square is wide enough, and the QTH's square.

#include "path.h"
#include "projection.h"

#include <QFont>
#include <QPainterPath>
#include <QPointF>
#include <vector>
#include <optional>

class GlobeProjector;
struct GridLabelSet;
class QPainter;

class GridOverlay {
public:
    bool showGraticule = true;  // toggled with M
    bool showGrid = true;       // toggled with G

    void paint(QPainter& painter, const GlobeProjector& projector, std::optional<globo::LatLon> qth);

    static constexpr double SquareLinesFrom = 12;   // pixels across a square at the centre of the view
    static constexpr double SquareLabelsFrom = 40;  // pixels across a square where its label goes

private:
    // The lines projected on the view they were made for, drawn again as they are until
    // the view, the QTH or what is shown changes.
    struct Lines {
        sphaerix::View view = sphaerix::View::Sized(-1, -1);
        bool graticule = false, grid = false;
        std::optional<globo::LatLon> qth;
        QPainterPath graticulePath, squarePath, fieldPath, qthPath;
        QFont fieldFont, squareFont;
        const GridLabelSet* fieldLabels = nullptr;
        const GridLabelSet* squareLabels = nullptr;  // none while squares are too small for them
        std::vector<std::pair<int, QPointF>> fieldsPlaced, squaresPlaced;  // label, its text's top left
    };
    void project(const GlobeProjector& projector, std::optional<globo::LatLon> qth, const QFont& font);
    Lines lines_;
};
