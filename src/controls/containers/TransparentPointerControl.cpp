/*
 * Registers the transparent pointer control and the TransparentPointer item, a layout box that
 * filters its children's mouse events. On a press, it searches the window's item tree, skipping
 * its own subtree, for the topmost visible, enabled item under the point that accepts the button.
 * It then sends that item a mapped copy of the press and of each later move and release; the
 * release clears the target. The filter always returns false, so the box's content still receives
 * every event.
 */
#include "TransparentPointerControl.h"

#include "factory/ControlRegistry.h"

#include <QMouseEvent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <algorithm>

namespace torvo {

TORVO_REGISTER_CONTROL(TransparentPointerControl,
                       "qrc:/torvo/controls/containers/TransparentPointerControl.qml",
                       "transparentpointer")

namespace {
void registerTypes() {
    qmlRegisterType<TransparentPointer>("Torvo.Controls", 1, 0, "TransparentPointer");
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerTypes)

std::optional<QString> TransparentPointerControl::decode() {
    logBuild("TransparentPointer");
    return std::nullopt;
}

TransparentPointer::TransparentPointer(QQuickItem* parent) : LayoutBox(parent) {
    setFiltersChildMouseEvents(true);
}

QQuickItem* TransparentPointer::topmostAt(QQuickItem* item, const QPointF& scenePos,
                                          Qt::MouseButton button) const {
    // Stopping at this item skips the box and all of its content, so the search only finds items
    // outside it.
    if (item == this || !item->isVisible() || !item->isEnabled()) {
        return nullptr;
    }
    // Children above their parent, later and higher-z ones first.
    QList<QQuickItem*> children = item->childItems();
    std::stable_sort(children.begin(), children.end(),
                     [](QQuickItem* a, QQuickItem* b) { return a->z() < b->z(); });
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (QQuickItem* found = topmostAt(*it, scenePos, button)) {
            return found;
        }
    }
    if ((item->acceptedMouseButtons() & button) && item->contains(item->mapFromScene(scenePos))) {
        return item;
    }
    return nullptr;
}

QQuickItem* TransparentPointer::itemBelow(const QPointF& scenePos, Qt::MouseButton button) const {
    return window() ? topmostAt(window()->contentItem(), scenePos, button) : nullptr;
}

bool TransparentPointer::childMouseEventFilter(QQuickItem* child, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease) {
        return LayoutBox::childMouseEventFilter(child, event);
    }
    auto* mouse = static_cast<QMouseEvent*>(event);
    if (type == QEvent::MouseButtonPress) {
        m_target = itemBelow(mouse->scenePosition(), mouse->button());
    }
    // m_target is a QPointer, so if the target is destroyed mid-gesture, the remaining moves and
    // the release are not forwarded.
    if (QQuickItem* target = m_target) {
        const QPointF local = target->mapFromScene(mouse->scenePosition());
        // The copy carries the position mapped into the target's own coordinates, while the scene
        // and global positions stay as they were.
        QMouseEvent copy(type, local, mouse->scenePosition(), mouse->globalPosition(),
                         mouse->button(), mouse->buttons(), mouse->modifiers(),
                         mouse->pointingDevice());
        QCoreApplication::sendEvent(target, &copy);
    }
    if (type == QEvent::MouseButtonRelease) {
        m_target = nullptr;
    }
    return false; // the content gets the event as well
}

} // namespace torvo
