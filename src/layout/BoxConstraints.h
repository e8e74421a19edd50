#pragma once

#include <QMarginsF>
#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace torvo::layout {

inline constexpr qreal kInfinity = std::numeric_limits<qreal>::infinity();

// The size range a parent allows a child: each child picks a size inside it.
// "Tight" on an axis means min == max. Max values may be infinite (unbounded).
struct BoxConstraints {
    qreal minWidth = 0;
    qreal maxWidth = kInfinity;
    qreal minHeight = 0;
    qreal maxHeight = kInfinity;

    static BoxConstraints tight(QSizeF size) {
        return {size.width(), size.width(), size.height(), size.height()};
    }
    static BoxConstraints loose(QSizeF size) { return {0, size.width(), 0, size.height()}; }
    static BoxConstraints unbounded() { return {}; }

    bool hasBoundedWidth() const { return std::isfinite(maxWidth); }
    bool hasBoundedHeight() const { return std::isfinite(maxHeight); }
    bool hasTightWidth() const { return minWidth >= maxWidth; }
    bool hasTightHeight() const { return minHeight >= maxHeight; }
    bool isTight() const { return hasTightWidth() && hasTightHeight(); }

    qreal constrainWidth(qreal w) const {
        return std::clamp(w, minWidth, std::max(minWidth, maxWidth));
    }
    qreal constrainHeight(qreal h) const {
        return std::clamp(h, minHeight, std::max(minHeight, maxHeight));
    }
    QSizeF constrain(QSizeF s) const {
        return {constrainWidth(s.width()), constrainHeight(s.height())};
    }
    // The largest size allowed; an unbounded axis falls back to its minimum.
    QSizeF biggest() const {
        return {hasBoundedWidth() ? maxWidth : minWidth,
                hasBoundedHeight() ? maxHeight : minHeight};
    }
    QSizeF smallest() const { return {minWidth, minHeight}; }

    BoxConstraints loosen() const { return {0, maxWidth, 0, maxHeight}; }
    // Shrinks both ranges by the insets; never below zero.
    BoxConstraints deflate(const QMarginsF& m) const {
        const qreal h = m.left() + m.right();
        const qreal v = m.top() + m.bottom();
        const qreal minW = std::max<qreal>(0, minWidth - h);
        const qreal minH = std::max<qreal>(0, minHeight - v);
        return {minW, std::max(minW, maxWidth - h), minH, std::max(minH, maxHeight - v)};
    }
    // These constraints kept inside `outer`.
    BoxConstraints enforce(const BoxConstraints& outer) const {
        return {outer.constrainWidth(minWidth), outer.constrainWidth(maxWidth),
                outer.constrainHeight(minHeight), outer.constrainHeight(maxHeight)};
    }
    // Tight on each axis whose value is given (not NaN), otherwise unchanged.
    BoxConstraints tighten(qreal width, qreal height) const {
        BoxConstraints c = *this;
        if (!std::isnan(width)) {
            c.minWidth = c.maxWidth = constrainWidth(width);
        }
        if (!std::isnan(height)) {
            c.minHeight = c.maxHeight = constrainHeight(height);
        }
        return c;
    }
    // Tight on the given axes (not NaN), loose (0 to infinity) on the others.
    static BoxConstraints tightFor(qreal width, qreal height) {
        BoxConstraints c;
        if (!std::isnan(width)) {
            c.minWidth = c.maxWidth = width;
        }
        if (!std::isnan(height)) {
            c.minHeight = c.maxHeight = height;
        }
        return c;
    }

    bool operator==(const BoxConstraints&) const = default;
};

} // namespace torvo::layout
