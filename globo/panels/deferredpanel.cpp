#include "deferredpanel.h"

#include <QLayout>

void DeferredPanel::ensureBuilt()
{
    if (built_)
        return;
    built_ = true;
    build();
    // Children made under a visible panel would wait for the next turn of the event
    // loop to show themselves (the layout posts it): shown now, they are in the first paint.
    if (!isVisible())
        return;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!(child->isHidden() && child->testAttribute(Qt::WA_WState_ExplicitShowHide)) && !child->isWindow())
            child->show();
    // The dock around it and the window were laid out for the empty panel: laid out again
    // now, before anything is painted, the map does not move a turn of the event loop later.
    updateGeometry();
    for (QWidget* w = this; w; w = w->parentWidget())
        if (QLayout* layout = w->layout())
            layout->activate();
}

void DeferredPanel::showEvent(QShowEvent* event)
{
    ensureBuilt();
    QWidget::showEvent(event);
}
