/*
 * Wraps a panel in a named, movable dock and adds it to the window, either directly or inside a
 * vertical scroll area. The caller gets the dock back to show, hide or wire it.
 */
#include "paneldock.h"

#include <QDockWidget>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>

QDockWidget* addPanelDock(QMainWindow* window, QWidget* panel, const QString& title, const char* objectName,
                          Qt::DockWidgetArea area, PanelScroll scroll)
{
    auto* dock = new QDockWidget(title, window);
    // saveState and restoreState match docks by object name, so it must be unique and stay the
    // same between runs.
    dock->setObjectName(QLatin1String(objectName));
    dock->setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetFloatable);
    if (scroll == PanelScroll::None) {
        dock->setWidget(panel);
    } else {
        auto* scroller = new QScrollArea(dock);
        scroller->setFrameShape(QFrame::NoFrame);
        // The panel follows the width of the scroll area, so its text wraps; with the horizontal
        // bar off, anything wider would be out of reach.
        scroller->setWidgetResizable(true);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroller->setWidget(panel);
        // As wide as the panel needs, with room for the scroll bar it may show.
        scroller->setMinimumWidth(panel->minimumSizeHint().width() + scroller->verticalScrollBar()->sizeHint().width());
        dock->setWidget(scroller);
    }
    window->addDockWidget(area, dock);
    return dock;
}
