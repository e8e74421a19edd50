#pragma once

#include "protocol/Control.h"

#include <QColor>
#include <QPointF>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace torvo {

class WindowManager;

// The page's window attributes, decoded. Absent attributes stay absent.
struct PageWindowAttributes {
    QString title;
    std::optional<QColor> bgcolor;
    std::optional<double> width, height, minWidth, minHeight, maxWidth, maxHeight, top, left;
    std::optional<double> opacity, progressBar;
    std::optional<QString> center, close;
    std::optional<bool> fullScreen, minimized, maximized, shadow, minimizable, maximizable,
        alwaysOnTop, alwaysOnBottom, resizable, movable, preventClose, titleBarHidden, visible,
        focused, destroy, waitUntilReadyToShow, skipTaskBar, frameless;
    bool titleBarButtonsHidden = false;
    std::optional<QPointF> alignment;
    std::optional<QString> badgeLabel, icon;

    // Reads the attributes of the page control. Colors are decoded by `color` (none when the text
    // is not a color); without one, Qt's color names and "#RRGGBB" / "#AARRGGBB" texts are read.
    using ColorDecoder = std::function<std::optional<QColor>(const std::string&)>;
    static PageWindowAttributes read(const Control& page, const ColorDecoder& color = {});
};

// Applies the page's window attributes to the window, step by step in a fixed order, each step
// only when its value changed since it was last applied. A failing step ends the update; it is
// logged and, its value not being remembered, tried again at the next update. An update asked for
// while one runs (a window operation can lead to a new page build) runs right after it, with the
// latest attributes.
class PageWindowUpdate {
public:
    explicit PageWindowUpdate(WindowManager* window);

    // `resolveIcon` turns the icon text into a file path (the asset resolver); identity when empty.
    void update(const PageWindowAttributes& attributes,
                const std::function<QString(const QString&)>& resolveIcon = {});

private:
    void run(const PageWindowAttributes& a);

    // The value of each window property as last applied; every slot starts absent.
    struct Applied {
        std::optional<QString> title;
        std::optional<QColor> bgcolor;
        std::optional<double> width, height, minWidth, minHeight, maxWidth, maxHeight, top, left;
        std::optional<double> opacity, progressBar;
        std::optional<bool> minimizable, minimized, maximizable, maximized;
        std::optional<QPointF> alignment;
        std::optional<QString> badgeLabel, icon;
        std::optional<bool> shadow, resizable, movable, fullScreen, alwaysOnTop, alwaysOnBottom,
            preventClose, titleBarHidden, visible, focused, frameless, skipTaskBar;
        std::optional<QString> center, close;
        bool destroyed = false;
    };

    QPointer<WindowManager> m_window;
    Applied m_applied;
    bool m_running = false;
    std::optional<PageWindowAttributes> m_pending;
    std::function<QString(const QString&)> m_resolveIcon;
};

} // namespace torvo
