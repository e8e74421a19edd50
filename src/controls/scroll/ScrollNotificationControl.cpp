/*
 * Forwards a ScrollController's notifications as "onScroll" events of the host control, with the
 * interval read from the host's attributes. The destructor clears the controller's callback, so no
 * call reaches this host through it afterwards.
 */
#include "ScrollNotificationControl.h"

#include "factory/ControlObject.h"
#include "page/scroll/ScrollController.h"
#include "protocol/Debug.h"

#include <algorithm>

namespace torvo {

ScrollNotificationControl::ScrollNotificationControl(ScrollController& controller,
                                                     ControlObject& host)
    : m_controller(controller), m_host(&host) {
    update();
}

ScrollNotificationControl::~ScrollNotificationControl() {
    m_controller.setNotify({});
}

void ScrollNotificationControl::update() {
    if (!m_host) {
        return;
    }
    const std::int64_t interval = m_host->control().attrInt("onscrollinterval", defaultIntervalMs);
    // Clamped to between 0 and one hour. An unchanged interval leaves the installed callback
    // alone.
    const int ms = int(std::clamp<std::int64_t>(interval, 0, 3600 * 1000));
    if (ms == m_intervalMs) {
        return;
    }
    m_intervalMs = ms;
    // The callback holds a QPointer, so once the host is deleted its calls do nothing.
    QPointer<ControlObject> host = m_host;
    m_controller.setNotify(
        [host](const std::string& json) {
            if (!host) {
                return;
            }
            debugPrint("ScrollNotification " + host->controlId().toStdString() + " event");
            host->triggerEvent(QStringLiteral("onScroll"), QString::fromStdString(json));
        },
        ms);
}

} // namespace torvo
