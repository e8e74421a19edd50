/*
 * Keeps one program-wide scrollable factory and lets a ScrollableSlot hand its first layout child
 * to that factory once the QML component is complete. The factory lives in a function-local
 * static, created on first use. An empty std::function means no factory is installed.
 */
#include "Scrollable.h"

#include "ControlObject.h"

namespace torvo {

namespace {
ScrollableFactory& installed() {
    static ScrollableFactory factory;
    return factory;
}
} // namespace

void setScrollableFactory(ScrollableFactory factory) {
    installed() = std::move(factory);
}

const ScrollableFactory& scrollableFactory() {
    return installed();
}

ScrollableSlot::ScrollableSlot(QQuickItem* parent) : LayoutBox(parent) {}

void ScrollableSlot::setControl(ControlObject* control) {
    // Emits only on a real change. The factory is consulted only in componentComplete, so later
    // changes do not re-wrap the content.
    if (m_control != control) {
        m_control = control;
        emit changed();
    }
}

void ScrollableSlot::setAxis(int axis) {
    if (m_axis != axis) {
        m_axis = axis;
        emit changed();
    }
}

void ScrollableSlot::componentComplete() {
    // Base completion runs first so that the layout children are known.
    LayoutBox::componentComplete();
    const ScrollableFactory& factory = scrollableFactory();
    const QList<QQuickItem*> children = layoutChildren();
    if (!factory || !m_control || children.isEmpty()) {
        return;
    }
    m_scroller =
        factory(m_control, children.first(), m_axis == 0 ? Qt::Horizontal : Qt::Vertical, this);
    if (m_scroller) {
        emit scrollerChanged();
        // The content has moved under the scroller, so the slot must be measured again.
        markNeedsLayout();
    }
}

} // namespace torvo
