#pragma once
// The log's squares over the maps: each four-character square shaded as needed,
// worked or confirmed under the chosen band, mode and confirmations; with FFMA
// chosen its 488 squares are outlined (the needed ones shaded) and the rest of
// the world dimmed. Drawn on the sphere and the flat map through GlobeProjector
// and on the beam-heading map through its azimuthal view.

#include "gridlog.h"
#include "path.h"

#include <QString>
#include <optional>

class GlobeProjector;
class QPainter;
namespace sphaerix {
struct AzimuthalView;
}

class WorkedOverlay {
public:
    bool show = true;
    bool ffma = false;  // outline the 488 and dim the rest
    bool vucc = false;  // VUCC counts on the chosen band: a square not worked is needed

    void setStates(logbook::SquareStates states) { states_ = std::move(states); }
    const logbook::SquareStates& states() const { return states_; }

    void paint(QPainter& painter, const GlobeProjector& projector) const;
    void paint(QPainter& painter, const sphaerix::AzimuthalView& view) const;

    // "FN31 — confirmado, 6 m, W1AW 2024-03-15" for the square under a position;
    // a square not worked is "necessário" only where the chosen award counts it.
    QString describe(globo::LatLon position) const;

private:
    static constexpr double kOutlineFrom = 10;  // pixels across a square

    template <typename Project>
    void paintSquares(QPainter& painter, const Project& project, double width, double height, double squarePixels) const;

    logbook::SquareStates states_;
};
