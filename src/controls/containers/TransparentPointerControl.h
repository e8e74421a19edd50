#pragma once

#include "factory/ControlObject.h"
#include "layout/LayoutBox.h"

#include <QPointer>

namespace torvo {

// "transparentpointer": its content child receives the pointer, and so does
// whatever lies below it.
class TransparentPointerControl : public ControlObject {
    Q_OBJECT

protected:
    std::optional<QString> decode() override;
};

// A box whose content takes pointer presses as usual while a copy of each press
// (and of the moves and the release that follow it) also goes to the topmost
// item below the box that takes that button.
class TransparentPointer : public layout::LayoutBox {
    Q_OBJECT
public:
    explicit TransparentPointer(QQuickItem* parent = nullptr);

protected:
    bool childMouseEventFilter(QQuickItem* child, QEvent* event) override;

private:
    QQuickItem* itemBelow(const QPointF& scenePos, Qt::MouseButton button) const;
    QQuickItem* topmostAt(QQuickItem* item, const QPointF& scenePos, Qt::MouseButton button) const;

    QPointer<QQuickItem> m_target;
};

} // namespace torvo
