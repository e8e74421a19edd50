#pragma once

#include "WindowTypes.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace torvo {

class WindowManager;

// Listens to the window manager while it exists and turns each window event into a dispatch
// (the store's window-event action). The continuous "resize" and "move" are left out.
class WindowMedia : public QObject {
    Q_OBJECT
public:
    using Dispatch = std::function<void(const QString& eventName, const wm::WindowMediaData& data)>;

    WindowMedia(WindowManager* manager, Dispatch dispatch, QObject* parent = nullptr);

private:
    void onWindowEvent(const QString& name);

    QPointer<WindowManager> m_manager;
    Dispatch m_dispatch;
};

} // namespace torvo
