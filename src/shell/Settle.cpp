/*
 * Implements whenSettled as an object parented to the caller's context that deletes itself. A
 * timer polls every 15 ms, tracking when the activity counter last changed and when the window
 * last swapped a frame. The object finishes with true once both have been quiet for quietMs, or
 * with false once timeoutMs have passed since it was made. Deleting the context deletes the object
 * and its timer, so done is then never called.
 */
#include "Settle.h"

#include <QElapsedTimer>
#include <QQuickWindow>
#include <QTimer>

namespace torvo::shell {
namespace {

constexpr int kPollMs = 15;

class SettleWait : public QObject {
public:
    SettleWait(QQuickWindow* window, ActivityCounter activity, int timeoutMs, int quietMs,
               QObject* context, std::function<void(bool)> done)
        : QObject(context), window_(window), activity_(std::move(activity)), timeoutMs_(timeoutMs),
          quietMs_(quietMs), done_(std::move(done)) {
        clock_.start();
        last_ = current();
        if (window_) {
            connect(window_, &QQuickWindow::frameSwapped, this, [this] {
                lastFrameMs_ = clock_.elapsed();
                frameAfterChange_ = true;
            });
            // Asks for a frame at once, so a window with nothing pending still swaps one and sets
            // frameAfterChange_.
            window_->update();
        }
        auto* poll = new QTimer(this);
        connect(poll, &QTimer::timeout, this, &SettleWait::check);
        poll->start(kPollMs);
    }

private:
    quint64 current() const { return activity_ ? activity_() : 0; }

    void check() {
        const qint64 now = clock_.elapsed();
        const quint64 value = current();
        if (value != last_) {
            last_ = value;
            lastChangeMs_ = now;
            // A new value needs a frame drawn after it before the wait may succeed.
            frameAfterChange_ = false;
            if (window_)
                window_->update();
        }
        const bool onScreen = window_ && window_->isVisible() && window_->isExposed();
        const bool drawn = !onScreen || frameAfterChange_;
        // With quietMs 150, a change at 300 ms and a last frame at 320 ms, the first poll at or
        // after 470 ms succeeds.
        if (drawn && now - std::max(lastChangeMs_, lastFrameMs_) >= quietMs_)
            return finish(true);
        if (now >= timeoutMs_)
            finish(false);
    }

    void finish(bool settled) {
        // With done_ moved out, a poll that fires before the deferred deletion finds it empty and
        // calls nothing.
        auto done = std::move(done_);
        deleteLater();
        if (done)
            done(settled);
    }

    QPointer<QQuickWindow> window_;
    ActivityCounter activity_;
    int timeoutMs_;
    int quietMs_;
    std::function<void(bool)> done_;
    QElapsedTimer clock_;
    quint64 last_ = 0;
    qint64 lastChangeMs_ = 0;
    qint64 lastFrameMs_ = 0;
    bool frameAfterChange_ = false;
};

} // namespace

void whenSettled(QQuickWindow* window, const ActivityCounter& activity, int timeoutMs,
                 QObject* context, std::function<void(bool settled)> done, int quietMs) {
    new SettleWait(window, activity, timeoutMs, quietMs, context, std::move(done));
}

} // namespace torvo::shell
