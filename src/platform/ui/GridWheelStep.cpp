/*
 * Turns a wheel event over an item view into one single step of its vertical scroll bar and
 * consumes it, so the view does not scroll again.
 */
#include "platform/ui/GridWheelStep.h"

#include <QAbstractItemView>
#include <QScrollBar>
#include <QWheelEvent>

namespace ui {

bool GridWheelStep::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::Wheel) return false;
    for (QObject* o = watched; o; o = o->parent()) {
        if (auto* view = qobject_cast<QAbstractItemView*>(o)) {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            view->verticalScrollBar()->triggerAction(delta <= 0 ? QAbstractSlider::SliderSingleStepAdd
                                                                : QAbstractSlider::SliderSingleStepSub);
            return true;
        }
        // The search ends at the window, so a dialog never scrolls a grid in its parent.
        if (o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) break;
    }
    return false;
}

}  // namespace ui
