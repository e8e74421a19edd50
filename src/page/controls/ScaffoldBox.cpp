/*
 * Lays out a scaffold. The app bar and the bottom bar are measured at full width and their own
 * heights, the body fills the space between them, and the floating button goes where fabPosition
 * puts it. Each setter stores a slot or an option, emits changed and asks for a new layout. Each
 * layout also publishes, through dockedFab, where a button docked on the bottom bar lies in that
 * bar's coordinates. It then sets the z order of the items.
 */
#include "ScaffoldBox.h"

#include <cmath>

namespace torvo {

using layout::BoxConstraints;

ScaffoldBox::ScaffoldBox(QQuickItem* parent) : LayoutBox(parent) {}

// QPointer slots become null when their item is destroyed, so a deleted bar counts as absent at
// the next layout.
void ScaffoldBox::setSlot(QPointer<QQuickItem>& slot, QQuickItem* item) {
    if (slot == item)
        return;
    slot = item;
    emit changed();
    markNeedsLayout();
}

void ScaffoldBox::setAppBar(QQuickItem* item) {
    setSlot(m_appBar, item);
}
void ScaffoldBox::setBody(QQuickItem* item) {
    setSlot(m_body, item);
}
void ScaffoldBox::setBottomBar(QQuickItem* item) {
    setSlot(m_bottomBar, item);
}
void ScaffoldBox::setFloatingButton(QQuickItem* item) {
    setSlot(m_fab, item);
}

void ScaffoldBox::setFabLocation(const QString& location) {
    if (location == m_fabLocation)
        return;
    m_fabLocation = location;
    emit changed();
    markNeedsLayout();
}

void ScaffoldBox::setFabOffset(const QPointF& offset) {
    if (offset == m_fabOffset)
        return;
    m_fabOffset = offset;
    emit changed();
    markNeedsLayout();
}

void ScaffoldBox::setRtl(bool rtl) {
    if (rtl == m_rtl)
        return;
    m_rtl = rtl;
    emit changed();
    markNeedsLayout();
}

void ScaffoldBox::setBodyUnderAppBar(bool under) {
    if (under == m_bodyUnderAppBar)
        return;
    m_bodyUnderAppBar = under;
    emit changed();
    markNeedsLayout();
}

ScaffoldBox* ScaffoldBox::enclosing(const QQuickItem* item) {
    // The search starts at the parent, so a scaffold box passed in never returns itself.
    for (QQuickItem* it = item ? item->parentItem() : nullptr; it; it = it->parentItem())
        if (auto* box = qobject_cast<ScaffoldBox*>(it))
            return box;
    return nullptr;
}

QPointF ScaffoldBox::fabPosition(const QString& location, QPointF offset, QSizeF size, QSizeF fab,
                                 qreal appBarHeight, qreal bottomBarHeight, bool rtl) {
    // An empty location measures the offset back from the bottom-right corner. For example, size
    // 400x800 with offset (80, 100) puts the button's top-left at (320, 700).
    if (location.isEmpty())
        return {size.width() - offset.x(), size.height() - offset.y()};
    const bool mini = location.startsWith(QLatin1String("mini"));
    // A mini location gets a margin of 24 instead of 16 and loses its "mini" prefix, so
    // "minicenterdocked" is matched as "centerdocked".
    const qreal margin = mini ? 8 + 16 : 16;
    const QString where = mini ? location.mid(4) : location;
    qreal x;
    if (where.startsWith(QLatin1String("center"))) {
        x = (size.width() - fab.width()) / 2;
    } else {
        const bool start = where.startsWith(QLatin1String("start"));
        // `start != rtl` mirrors the side, so a start location in right-to-left goes to the right.
        // For example, width 400, button 56 and margin 16 give an end x of 328.
        x = (start != rtl) ? margin : size.width() - fab.width() - margin;
    }
    const qreal bottomEdge = size.height() - bottomBarHeight;
    qreal y;
    if (where.endsWith(QLatin1String("top"))) {
        y = appBarHeight - fab.height() / 2;
    } else if (where.endsWith(QLatin1String("docked")) && bottomBarHeight > 0) {
        y = bottomEdge - fab.height() / 2;
    } else if (where.endsWith(QLatin1String("contained")) && bottomBarHeight > 0) {
        y = bottomEdge + (bottomBarHeight - fab.height()) / 2;
    } else {
        // For example, height 800, no bottom bar and a 56-high button give y = 800 - 56 - 16 =
        // 728.
        y = bottomEdge - fab.height() - margin;
    }
    return {x, y};
}

QSizeF ScaffoldBox::measureContent(const BoxConstraints& c) {
    // An unbounded maximum falls back to the minimum; otherwise the box takes all the space
    // offered.
    const qreal w = std::isfinite(c.maxWidth) ? c.maxWidth : c.minWidth;
    const qreal h = std::isfinite(c.maxHeight) ? c.maxHeight : c.minHeight;
    const QSizeF size(w, h);
    auto bar = [&](QQuickItem* item) -> qreal {
        if (!item || !item->isVisible())
            return 0;
        // Bars get a tight width and any height up to the whole scaffold.
        const QSizeF s = measureItem(item, BoxConstraints{w, w, 0, h});
        return s.height();
    };
    const qreal top = bar(m_appBar);
    // The bottom bar is clamped to the height the app bar leaves. For example, with height 600, an
    // app bar of 560 and a bottom bar of 64, the bottom bar gets 40.
    const qreal bottom = std::min(bar(m_bottomBar), std::max<qreal>(0, h - top));
    if (m_appBar && m_appBar->isVisible())
        place(m_appBar, QRectF(0, 0, w, top));
    if (m_bottomBar && m_bottomBar->isVisible())
        place(m_bottomBar, QRectF(0, h - bottom, w, bottom));
    if (m_body && m_body->isVisible()) {
        const qreal bodyTop = m_bodyUnderAppBar ? 0 : top;
        const qreal bodyHeight = std::max<qreal>(0, h - bodyTop - bottom);
        measureItem(m_body, BoxConstraints::tight(QSizeF(w, bodyHeight)));
        place(m_body, QRectF(0, bodyTop, w, bodyHeight));
    }
    QRectF docked;
    if (m_fab && m_fab->isVisible()) {
        const QSizeF fab = measureItem(m_fab, BoxConstraints{0, w, 0, h});
        const QPointF at = fabPosition(m_fabLocation, m_fabOffset, size, fab, top, bottom, m_rtl);
        place(m_fab, QRectF(at, fab));
        if (bottom > 0 && m_fabLocation.endsWith(QLatin1String("docked")))
            docked = QRectF(at, fab).translated(0, -(h - bottom));
    }
    if (docked != m_dockedFab) {
        m_dockedFab = docked;
        emit dockedFabChanged();
    }
    // Body, bars and button are stacked in that order, the app bar over a body under it.
    if (m_body)
        m_body->setZ(0);
    for (QQuickItem* item : {m_bottomBar.data(), m_appBar.data()})
        if (item)
            item->setZ(1);
    if (m_fab)
        m_fab->setZ(2);
    return size;
}

} // namespace torvo
