/*
 * Relays the manager's named window events to the dispatch function, each with window media data
 * read at that moment. The continuous "resize" and "move" are dropped, so only their settled forms
 * reach the store.
 */
#include "WindowMedia.h"

#include "WindowLog.h"
#include "WindowManager.h"

namespace torvo {

WindowMedia::WindowMedia(WindowManager* manager, Dispatch dispatch, QObject* parent)
    : QObject(parent), m_manager(manager), m_dispatch(std::move(dispatch)) {
    if (manager)
        connect(manager, &WindowManager::windowEvent, this, &WindowMedia::onWindowEvent);
}

void WindowMedia::onWindowEvent(const QString& name) {
    if (name == "resize" || name == "move")
        return;
    windowLog("[WindowManager] onWindowEvent: " + name);
    // Once the manager is gone, the dispatch still runs, with default data.
    const wm::WindowMediaData data = m_manager ? m_manager->mediaData() : wm::WindowMediaData{};
    windowLog("WindowMediaData: " + QString::fromStdString(data.toString()));
    if (m_dispatch)
        m_dispatch(name, data);
}

} // namespace torvo
