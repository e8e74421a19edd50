/*
 * Gives the reducer access to the window through a QPointer. Once the manager is gone, media data
 * comes back as defaults and bringing the window to front does nothing.
 */
#include "WindowService.h"

#include "WindowLog.h"
#include "WindowManager.h"

namespace torvo {

void WindowService::getWindowMediaData(std::function<void(const WindowMediaData&)> done) {
    done(m_manager ? m_manager->mediaData() : WindowMediaData{});
}

void WindowService::windowToFront() {
    if (!m_manager)
        return;
    try {
        m_manager->toFront();
    } catch (const std::exception& e) {
        windowLog(QString("windowToFront: ") + e.what());
    }
}

} // namespace torvo
