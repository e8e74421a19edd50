#include "Debouncer.h"

namespace torvo {

Debouncer::Debouncer(int milliseconds) {
    m_timer.setSingleShot(true);
    m_timer.setInterval(std::max(0, milliseconds));
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        // The action may run the debouncer again: take it out first.
        auto action = std::move(m_action);
        m_action = nullptr;
        if (action) {
            action();
        }
    });
}

Debouncer::~Debouncer() {
    dispose();
}

void Debouncer::run(std::function<void()> action) {
    m_timer.stop();
    m_action = std::move(action);
    m_timer.start();
}

void Debouncer::dispose() {
    m_timer.stop();
    m_action = nullptr;
}

} // namespace torvo
