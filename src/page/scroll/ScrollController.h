#pragma once

#include "ScrollLogic.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QPropertyAnimation>
#include <QQuickItem>
#include <functional>

namespace torvo {

// Drives one Qt Quick Flickable for a scrolling control: moves it (jumps and animated moves,
// clamped to the extent) and turns its movement into "onScroll" data ("start", "update", "end",
// "user", "over"), throttled per kind.
class ScrollController : public QObject {
    Q_OBJECT
public:
    using Notify = std::function<void(const std::string& json)>;

    explicit ScrollController(QObject* parent = nullptr);

    // The Flickable (a QQuickFlickable) and its axis.
    void setFlickable(QQuickItem* flickable, bool vertical = true);
    QQuickItem* flickable() const { return m_flickable; }

    // Turns scroll notifications on (`notify` non-empty; off with an empty one) with the throttle
    // interval in ms. Kept across flickable changes.
    void setNotify(Notify notify, int intervalMs = 10);

    // Moves to `target` (clamped to the extent): animated over durationMs, a jump when 0 or less.
    void moveTo(double target, int durationMs, const QEasingCurve& easing);
    bool isAnimating() const { return m_animation.state() == QAbstractAnimation::Running; }

    double position() const;
    double minExtent() const;
    double maxExtent() const;
    double viewport() const;

signals:
    // The position changed (by the user, a request or the content).
    void moved();

private slots:
    void onPositionChangedSlot() { onPositionChanged(); }
    void onStartSlot() { emitEvent("start"); }
    void onEndSlot() { emitEvent("end"); }
    void onUserSlot();

private:
    void onPositionChanged();
    void emitEvent(const char* kind, const std::function<void(ScrollEventData&)>& fill = {});
    const char* positionProperty() const { return m_vertical ? "contentY" : "contentX"; }

    QPointer<QQuickItem> m_flickable;
    bool m_vertical = true;
    QPropertyAnimation m_animation;
    Notify m_notify;
    ScrollThrottle m_throttle;
    QElapsedTimer m_clock;
    double m_lastPosition = 0;
    QList<QMetaObject::Connection> m_connections;
};

} // namespace torvo
