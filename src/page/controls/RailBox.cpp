/*
 * Sizes a navigation rail from its constraints. It records whether the height is unbounded, so the
 * view can show an error message instead of the layout failing.
 */
#include "RailBox.h"

#include "layout/Boxes.h"
#include "protocol/Debug.h"
#include "protocol/NumberText.h"

#include <cmath>

namespace torvo {

void RailBox::setRailWidth(qreal width) {
    if (width == m_railWidth)
        return;
    m_railWidth = width;
    emit changed();
    markNeedsLayout();
}

void RailBox::setFixedHeight(qreal height) {
    if (layout::sameValue(height, m_fixedHeight))
        return;
    m_fixedHeight = height;
    emit changed();
    markNeedsLayout();
}

QSizeF RailBox::measureContent(const layout::BoxConstraints& c) {
    if (debugPrinting()) {
        debugPrint("NavigationRail constraints.maxWidth: " + numberText(c.maxWidth));
        debugPrint("NavigationRail constraints.maxHeight: " + numberText(c.maxHeight));
    }
    // The rail is unbounded only when the constraints give no finite height and no fixed height is
    // set; NaN means no fixed height.
    const bool unbounded = !std::isfinite(c.maxHeight) && std::isnan(m_fixedHeight);
    if (unbounded != m_unbounded) {
        m_unbounded = unbounded;
        emit unboundedChanged();
    }
    if (unbounded) {
        // For example, with an infinite maxWidth the rail asks for 300 by 90 before the
        // constraints are applied.
        const qreal w = std::isfinite(c.maxWidth) ? c.maxWidth : 300;
        return c.constrain(QSizeF(w, 90));
    }
    const qreal h = std::isnan(m_fixedHeight) ? c.maxHeight : m_fixedHeight;
    return c.constrain(QSizeF(m_railWidth, h));
}

} // namespace torvo
