#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

namespace torvo {

// A one-shot timer restarted on every call: of a burst of run() calls only the
// last action runs, one delay after the burst ends.
class Debouncer {
public:
    explicit Debouncer(int milliseconds);
    ~Debouncer();
    Debouncer(const Debouncer&) = delete;
    Debouncer& operator=(const Debouncer&) = delete;

    void run(std::function<void()> action);
    // Cancels the pending action.
    void dispose();
    bool isPending() const { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_action;
};

} // namespace torvo
