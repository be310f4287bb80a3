#pragma once
// globo's own calm colours, for the globe control's colour properties and the overlays.

#include <QColor>

namespace palette {
inline const QColor background(38, 42, 50);
inline const QColor sea(168, 196, 220);
inline const QColor land(228, 221, 194);
inline const QColor ice(246, 248, 250);
inline const QColor outline(120, 116, 100);
inline const QColor graticule(255, 255, 255, 120);
inline const QColor fieldLine(128, 52, 52, 170);
inline const QColor squareLine(128, 52, 52, 80);
inline const QColor label(110, 36, 36);
inline const QColor labelHalo(250, 248, 238);  // opaque: no line runs into a label's glyphs
inline const QColor qthSquare(30, 90, 200);
inline const QColor night(12, 18, 48, 125);
inline const QColor greyLine(70, 70, 90, 70);
inline const QColor rings(70, 80, 100, 150);
inline const QColor ringLabel(40, 48, 66);
inline const QColor path(255, 200, 0);
inline const QColor longPath(255, 120, 30);
// Checked pairwise in Machado 2009 deuteranopia and protanopia simulations: at least 17 CIEDE2000 apart.
inline const QColor qth(40, 120, 255);
inline const QColor dx(255, 60, 60);
inline const QColor rotator(25, 25, 35);  // the bearing the rotator reports, on the globe and the beam map
inline const QColor beamEdge(0, 120, 110);  // the antenna's beam: its edges and the rings of what is in it
inline const QColor beamFill(0, 150, 135, 55);
inline const QColor spot(200, 40, 40);    // the cluster's spots and the path to the one pointed at
inline const QColor heard(190, 190, 198);  // a station heard in a square of no state
// The states of a square, for the stations heard in it and the log's squares.
inline const QColor needed(200, 0, 120);
inline const QColor worked(245, 160, 0);
inline const QColor confirmed(0, 100, 40);
inline QColor withAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}
// The log's squares: the three states differ in strength as well.
inline const QColor squareNeeded = withAlpha(needed, 110);
inline const QColor squareWorked = withAlpha(worked, 150);
inline const QColor squareConfirmed = withAlpha(confirmed, 170);
inline const QColor awardOutline(30, 30, 30, 200);
inline const QColor awardDim(10, 12, 20, 120);
} // namespace palette
