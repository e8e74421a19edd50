/*
 * Wraps one Flickable's contentX or contentY property. setFlickable wires the flickable's movement
 * signals to slots that report scroll events, and moveTo sets the same property either directly or
 * through a QPropertyAnimation. The extents are read live from the flickable's origin, content
 * size and viewport. Every event passes through emitEvent, which adds the current position and
 * extents and applies a per-kind throttle. The throttle is checked against a clock started at
 * construction, and emitEvent then hands the JSON to the notify callback.
 */
#include "ScrollController.h"

#include "window/WindowLog.h"

#include <algorithm>

namespace torvo {

ScrollController::ScrollController(QObject* parent) : QObject(parent) {
    m_clock.start();
}

void ScrollController::setFlickable(QQuickItem* flickable, bool vertical) {
    // Old connections and any running move are dropped first, so the previous flickable no longer
    // drives or receives anything.
    for (const auto& c : m_connections)
        disconnect(c);
    m_connections.clear();
    m_animation.stop();
    m_flickable = flickable;
    m_vertical = vertical;
    if (!flickable) {
        // Listeners hear of the change even when the flickable is cleared; the position then reads
        // 0.
        emit moved();
        return;
    }
    m_animation.setTargetObject(flickable);
    m_animation.setPropertyName(positionProperty());
    // The delta baseline starts at the new flickable's position, so the first update does not
    // report a jump from the old one.
    m_lastPosition = position();
    m_connections << connect(flickable,
                             vertical ? SIGNAL(contentYChanged()) : SIGNAL(contentXChanged()), this,
                             SLOT(onPositionChangedSlot()))
                  << connect(flickable, SIGNAL(movementStarted()), this, SLOT(onStartSlot()))
                  << connect(flickable, SIGNAL(movementEnded()), this, SLOT(onEndSlot()))
                  << connect(flickable, SIGNAL(draggingChanged()), this, SLOT(onUserSlot()));
    emit moved();
}

void ScrollController::setNotify(Notify notify, int intervalMs) {
    m_notify = std::move(notify);
    m_throttle.setInterval(intervalMs);
}

double ScrollController::position() const {
    return m_flickable ? m_flickable->property(positionProperty()).toDouble() : 0;
}

double ScrollController::minExtent() const {
    return m_flickable ? m_flickable->property(m_vertical ? "originY" : "originX").toDouble() : 0;
}

double ScrollController::viewport() const {
    return m_flickable ? (m_vertical ? m_flickable->height() : m_flickable->width()) : 0;
}

double ScrollController::maxExtent() const {
    if (!m_flickable)
        return 0;
    const double content =
        m_flickable->property(m_vertical ? "contentHeight" : "contentWidth").toDouble();
    // The range runs from the origin to origin + content − viewport and never drops below the
    // origin. For example, origin 0, content 1000 and viewport 400 give 600, and content shorter
    // than the viewport gives 0.
    return std::max(minExtent(), minExtent() + content - viewport());
}

void ScrollController::moveTo(double target, int durationMs, const QEasingCurve& easing) {
    if (!m_flickable)
        return;
    m_animation.stop();
    // Targets are clamped to the range, so a requested move never overscrolls.
    target = std::clamp(target, minExtent(), maxExtent());
    if (durationMs <= 0) {
        // A jump writes the property directly, and the position-change slot still reports it.
        m_flickable->setProperty(positionProperty(), target);
        return;
    }
    m_animation.setStartValue(position());
    m_animation.setEndValue(target);
    m_animation.setDuration(durationMs);
    m_animation.setEasingCurve(easing);
    m_animation.start();
}

void ScrollController::emitEvent(const char* kind,
                                 const std::function<void(ScrollEventData&)>& fill) {
    // Nothing is built when notifications are off or when this kind already fired within the
    // interval. Each kind is throttled separately, so a recent "update" does not drop an "end".
    if (!m_notify || !m_throttle.accept(kind, m_clock.elapsed()))
        return;
    ScrollEventData data;
    data.kind = kind;
    data.pixels = position();
    data.minExtent = minExtent();
    data.maxExtent = maxExtent();
    data.viewport = viewport();
    if (fill)
        fill(data);
    m_notify(data.toJson());
}

void ScrollController::onUserSlot() {
    if (!m_flickable)
        return;
    const bool dragging = m_flickable->property("dragging").toBool();
    const double velocity =
        m_flickable->property(m_vertical ? "verticalVelocity" : "horizontalVelocity").toDouble();
    // When not dragging the direction is idle. While dragging, a negative velocity is reverse and
    // zero or a positive velocity is forward.
    const char* direction = !dragging ? "idle" : velocity < 0 ? "reverse" : "forward";
    emitEvent("user", [&](ScrollEventData& d) { d.direction = direction; });
}

void ScrollController::onPositionChanged() {
    const double now = position();
    // The delta is measured from the last position seen, and the baseline is updated before
    // moved() is emitted.
    const double delta = now - m_lastPosition;
    m_lastPosition = now;
    emit moved();
    // A position past either extent is overscroll and is sent as "over" instead of "update". For
    // example, contentY −30 with origin 0 reports os −30.
    if (now < minExtent() || now > maxExtent()) {
        const double over = now < minExtent() ? now - minExtent() : now - maxExtent();
        emitEvent("over", [&](ScrollEventData& d) { d.overscroll = over; });
        return;
    }
    emitEvent("update", [&](ScrollEventData& d) { d.scrollDelta = delta; });
}

} // namespace torvo
