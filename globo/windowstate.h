#pragma once
// Between the globo window and what it remembers (settings.h).

#include "settings.h"

#include <QRect>

class GloboWindow;
class QWidget;

// A locator the window takes as a station.
bool isStationLocator(const QString& text);

GloboState captureState(const GloboWindow& window);
// Stations that the window refuses are left out (load has checked them).
// The on-air state is not started here: OnAirSettings::start runs it with
// the command line's values for the run.
void applyState(GloboWindow& window, const GloboState& state);

// A window's rectangle moved and shrunk into a screen's available area, never
// below the window's minimum size: a saved geometry from a larger screen, or an
// absurd one (20000 x 20000, far off screen), costs nothing.
QRect fitToScreen(const QRect& window, const QRect& available, const QSize& minimum);
// restoreGeometry, then fitToScreen on the screen the window lands on.
void restoreWindowGeometry(QWidget& window, const QByteArray& geometry);
