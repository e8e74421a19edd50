#pragma once
// The hook through which a scrolling family makes control views scrollable
// ("column", "row" and later others) without the views knowing it.
//
// A view puts its content box inside a ScrollableSlot:
//
//     ScrollableSlot { control: root.control; axis: root.control.scrollAxis
//         FlexBox { ... } }
//
// Without a registered factory the slot simply holds the content. With one,
// the slot calls it once, when it is complete, with the control, the content and
// the axis; the factory returns the scrolling item it made as a child of the
// slot, holding the content (reparented into it), or null to leave the content
// where it is. The returned item reads the control's scroll attributes itself
// (it may follow `ControlObject::changed`) and lays the content out: it should
// be a layout::LayoutBox, measured by the slot like any child.

#include "layout/LayoutBox.h"

#include <QPointer>
#include <functional>

namespace torvo {

class ControlObject;

using ScrollableFactory = std::function<QQuickItem*(ControlObject* control, QQuickItem* content,
                                                    Qt::Orientation axis, QQuickItem* slot)>;

// Installs the factory (one per program; a later call replaces it).
void setScrollableFactory(ScrollableFactory factory);
const ScrollableFactory& scrollableFactory();

class ScrollableSlot : public layout::LayoutBox {
    Q_OBJECT
    Q_PROPERTY(torvo::ControlObject* control READ control WRITE setControl NOTIFY changed)
    // Box.Horizontal (0) or Box.Vertical (1), as FlexControl::scrollAxis gives it.
    Q_PROPERTY(int axis READ axis WRITE setAxis NOTIFY changed)
    // The item made by the factory; null when the content is not wrapped.
    Q_PROPERTY(QQuickItem* scroller READ scroller NOTIFY scrollerChanged)
public:
    explicit ScrollableSlot(QQuickItem* parent = nullptr);

    ControlObject* control() const { return m_control; }
    void setControl(ControlObject* control);
    int axis() const { return m_axis; }
    void setAxis(int axis);
    QQuickItem* scroller() const { return m_scroller; }

signals:
    void changed();
    void scrollerChanged();

protected:
    void componentComplete() override;

private:
    QPointer<ControlObject> m_control;
    int m_axis = 1;
    QPointer<QQuickItem> m_scroller;
};

} // namespace torvo
