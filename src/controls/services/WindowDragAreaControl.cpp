/*
 * Registers the "windowdragarea" control. decode stores "maximizable" and returns an error box
 * unless a visible child named "content" exists. startMove and doubleClicked act on the window
 * that holds the control's item, and do nothing useful when there is none.
 */
#include "WindowDragAreaControl.h"

#include "factory/ControlItem.h"
#include "factory/ControlRegistry.h"
#include "protocol/Debug.h"

#include <QQuickWindow>

namespace torvo {

TORVO_REGISTER_CONTROL(WindowDragAreaControl,
                       "qrc:/torvo/controls/services/WindowDragAreaControl.qml", "windowdragarea")

std::optional<QString> WindowDragAreaControl::decode() {
    logBuild("WindowDragArea");
    m_maximizable = control().attrBool("maximizable", true);
    bool hasContent = false;
    for (const ControlPtr& child : children()) {
        hasContent = hasContent || (child->name == "content" && child->isVisible());
    }
    if (!hasContent) {
        return errorBox(QStringLiteral("WindowDragArea.content must be provided and visible"));
    }
    return std::nullopt;
}

QWindow* WindowDragAreaControl::window() const {
    return item() ? item()->window() : nullptr;
}

bool WindowDragAreaControl::startMove() {
    QWindow* w = window();
    if (!w) {
        return false;
    }
    // False means no move began, either because there is no window or because the window system
    // declined; only the refusal is logged.
    const bool started = w->startSystemMove();
    if (!started) {
        debugPrint("WindowDragArea: the window system did not start a window move");
    }
    return started;
}

void WindowDragAreaControl::doubleClicked() {
    if (m_maximizable) {
        toggleMaximized(window());
    }
}

void WindowDragAreaControl::toggleMaximized(QWindow* w) {
    if (!w) {
        return;
    }
    const Qt::WindowStates states = w->windowStates();
    // Restoring clears only the maximized flag. Maximizing also clears minimized, so a minimized
    // window becomes plain Maximized. Other states such as full screen are kept either way.
    w->setWindowStates(states.testFlag(Qt::WindowMaximized)
                           ? states & ~Qt::WindowMaximized
                           : (states & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

} // namespace torvo
