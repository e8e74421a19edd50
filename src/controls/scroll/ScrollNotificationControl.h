#pragma once

#include <QPointer>
#include <string>

namespace torvo {

class ControlObject;
class ScrollController;

// Reports the scrolling of one scrollable's own viewport to the Python side: "onScroll" events
// of the host control carrying the notification's kind ("start", "update", "end", "user",
// "over") and metrics, at most one per kind within "onScrollInterval" milliseconds (default 10).
// Only the viewport's own movement is reported, never that of scrollables nested inside it.
class ScrollNotificationControl {
public:
    ScrollNotificationControl(ScrollController& controller, ControlObject& host);
    ~ScrollNotificationControl();

    // Reads "onScrollInterval" again (after a rebuild of the host).
    void update();

    static constexpr int defaultIntervalMs = 10;

private:
    ScrollController& m_controller;
    QPointer<ControlObject> m_host;
    int m_intervalMs = -1;
};

} // namespace torvo
