#pragma once

#include "factory/ControlObject.h"

class QWindow;

namespace torvo {

// "windowdragarea": its content (required, visible), with a pointer area over it that lets every
// event through to the content. Dragging starts the window system's own window move, so a
// frameless window can be moved; with "maximizable" (default true) a double click maximizes the
// window, or restores it when it is maximized.
class WindowDragAreaControl : public ControlObject {
    Q_OBJECT
    Q_PROPERTY(bool maximizable MEMBER m_maximizable NOTIFY changed)
public:
    // The window move that a drag starts; false when the window system refused it.
    Q_INVOKABLE bool startMove();
    // The double click.
    Q_INVOKABLE void doubleClicked();

    // Maximizes `window`, or restores it when maximized.
    static void toggleMaximized(QWindow* window);

protected:
    std::optional<QString> decode() override;

private:
    QWindow* window() const;
    bool m_maximizable = true;
};

} // namespace torvo
