#pragma once

#include "store/Effects.h"

#include <QPointer>

namespace torvo {

class WindowManager;

// The reducer's view of the desktop window.
class WindowService : public WindowInterface {
public:
    explicit WindowService(WindowManager* manager) : m_manager(manager) {}

    void getWindowMediaData(std::function<void(const WindowMediaData&)> done) override;
    void windowToFront() override;

private:
    QPointer<WindowManager> m_manager;
};

} // namespace torvo
