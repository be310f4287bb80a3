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
inline const QColor labelHalo(250, 248, 238);  // opaque: no line shows through a label
inline const QColor qthSquare(30, 90, 200);
inline const QColor night(12, 18, 48, 125);
inline const QColor greyLine(70, 70, 90, 70);
inline const QColor rings(70, 80, 100, 150);
inline const QColor ringLabel(40, 48, 66);
inline const QColor path(255, 200, 0);
inline const QColor longPath(255, 120, 30);
inline const QColor qth(40, 120, 255);
inline const QColor dx(255, 60, 60);
inline const QColor bearing(0, 150, 90);
inline const QColor rotator(255, 0, 255);  // the rotator's heading on the globe
inline const QColor spot(200, 40, 40);  // the cluster's spots and the path to the one pointed at
// The log's squares: three states that differ in hue and in strength.
inline const QColor squareNeeded(214, 40, 40, 110);
inline const QColor squareWorked(255, 176, 0, 150);
inline const QColor squareConfirmed(0, 150, 70, 170);
inline const QColor awardOutline(30, 30, 30, 200);
inline const QColor awardDim(10, 12, 20, 120);
} // namespace palette
