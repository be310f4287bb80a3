#pragma once
// A side panel in a dock of its own: the user may hide, move, float and restore
// it (the window's saveState keeps where). The panel scrolls inside its dock, so
// a long panel never sets the window's minimum size and a panel that grows (a
// text wrapping to more lines) never moves the map.

#include <Qt>

class QDockWidget;
class QMainWindow;
class QString;
class QWidget;

enum class PanelScroll { Inside, None };  // None: the panel scrolls by itself (a table)
QDockWidget* addPanelDock(QMainWindow* window, QWidget* panel, const QString& title, const char* objectName,
                          Qt::DockWidgetArea area = Qt::RightDockWidgetArea, PanelScroll scroll = PanelScroll::Inside);
