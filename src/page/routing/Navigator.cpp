/*
 * Keeps a stack of page items in step with the list of NavigatorPage values it is given. Items are
 * reused by key, new ones are made through the page factory, and arrivals and departures are
 * animated. setPages is the entry point: it rebuilds m_stack, orders the items by z and starts the
 * animations, and then updateVisibility decides which items are shown. Animations are tracked in
 * m_running so that the page under the top one stays visible while one runs.
 */
#include "Navigator.h"

#include <QPropertyAnimation>

namespace torvo {

Navigator::Navigator(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemIsFocusScope);
    setActiveFocusOnTab(false);
}

// This is a linear search where the first match wins. It returns nullptr both for an unknown key
// and for an item that has already been destroyed, because the QPointer has then cleared.
QQuickItem* Navigator::pageItem(const QString& key) const {
    for (const Entry& e : m_stack)
        if (e.page.key == key)
            return e.item;
    return nullptr;
}

int Navigator::indexOf(const QString& key) const {
    for (std::size_t i = 0; i < m_stack.size(); ++i)
        if (m_stack[i].page.key == key)
            return int(i);
    return -1;
}

QString Navigator::topKey() const {
    return m_stack.empty() ? QString() : m_stack.back().page.key;
}

void Navigator::layoutPage(QQuickItem* item) {
    if (!item)
        return;
    item->setSize(size());
}

void Navigator::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Each page is resized to fill the navigator and put back at the origin.
    for (const Entry& e : m_stack) {
        layoutPage(e.item);
        if (e.item)
            e.item->setPosition({0, 0});
    }
}

bool Navigator::transitionRunning() const {
    // Entries whose animation was deleted by DeleteWhenStopped read as null and are skipped.
    for (const auto& a : m_running)
        if (a && a->state() == QAbstractAnimation::Running)
            return true;
    return false;
}

void Navigator::setPages(const std::vector<NavigatorPage>& pages) {
    std::vector<Entry> next;
    next.reserve(pages.size());
    std::map<QString, Entry> old;
    // Old entries are indexed by key so that surviving pages keep their item. If the old stack
    // held a key twice, the last entry wins.
    for (Entry& e : m_stack)
        old[e.page.key] = e;
    // This is captured before m_stack is replaced so that a page that stays on top is not animated
    // in again.
    const QString oldTop = topKey();
    for (const NavigatorPage& page : pages) {
        auto it = old.find(page.key);
        // A kept page takes the new page data but keeps its item. Erasing it means a key repeated
        // later in the list gets a fresh item.
        if (it != old.end()) {
            next.push_back({page, it->second.item});
            old.erase(it);
            continue;
        }
        // Without a factory an empty QQuickItem is created. A factory may return null, which is
        // kept as an entry without an item.
        QQuickItem* item = m_factory ? m_factory(page, this) : new QQuickItem(this);
        if (item) {
            item->setParentItem(this);
            layoutPage(item);
        }
        next.push_back({page, item});
    }
    m_stack = std::move(next);
    // Whatever is left in old was removed from the stack, and it leaves with its own page's
    // transition settings.
    for (auto& [key, entry] : old)
        if (entry.item)
            animateOut(entry.item, entry.page);
    // Pages added on top come in with their transition; pages below appear as they are.
    for (std::size_t i = 0; i < m_stack.size(); ++i) {
        // z follows stack order so that higher pages draw over lower ones.
        Entry& e = m_stack[i];
        if (!e.item)
            continue;
        e.item->setZ(double(i));
        // The dynamic property marks items that were already shown, so a reused item is never
        // animated in twice.
        if (e.item->property("torvoNavigatorShown").toBool())
            continue;
        e.item->setProperty("torvoNavigatorShown", true);
        // Only a new top page whose key differs from the previous top animates. For example,
        // changing [A] to [A, B, C] shows B at once and slides C in.
        if (i + 1 == m_stack.size() && e.page.key != oldTop)
            animateIn(e);
    }
    updateVisibility();
    emit pagesChanged();
}

void Navigator::animateIn(const Entry& entry) {
    // Fade pages and zero durations skip the animation, so the item appears in place.
    if (entry.page.fadeTransition || entry.page.durationMs <= 0)
        return;
    // Full-screen dialogs rise from the bottom edge, and other pages slide in from a quarter of
    // the width. The fade is a child of the slide animation, so it is deleted along with it.
    auto* animation =
        new QPropertyAnimation(entry.item, entry.page.fullscreenDialog ? "y" : "x", this);
    animation->setStartValue(entry.page.fullscreenDialog ? height() : width() * 0.25);
    animation->setEndValue(0.0);
    animation->setDuration(entry.page.durationMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    auto* fade = new QPropertyAnimation(entry.item, "opacity", animation);
    fade->setStartValue(0.0);
    fade->setEndValue(1.0);
    fade->setDuration(entry.page.durationMs);
    fade->start();
    m_running.push_back(animation);
    // When the slide ends, the page under the new one is hidden again.
    connect(animation, &QAbstractAnimation::finished, this, &Navigator::updateVisibility);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void Navigator::animateOut(QQuickItem* item, const NavigatorPage& page) {
    item->setZ(1e6); // over the page that is revealed
    // If the navigator is hidden or the duration is zero, the page is deleted at once.
    if (page.durationMs <= 0 || !isVisible()) {
        item->deleteLater();
        return;
    }
    auto* animation = new QPropertyAnimation(item, page.fullscreenDialog ? "y" : "x", this);
    animation->setStartValue(0.0);
    animation->setEndValue(page.fullscreenDialog ? height() : width() * 0.25);
    animation->setDuration(page.durationMs);
    animation->setEasingCurve(QEasingCurve::InCubic);
    auto* fade = new QPropertyAnimation(item, "opacity", animation);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    fade->setDuration(page.durationMs);
    fade->start();
    // The item may be deleted before the animation ends, and the guard keeps the code from
    // touching it then.
    QPointer<QQuickItem> guard(item);
    connect(animation, &QAbstractAnimation::finished, this, [this, guard] {
        if (guard)
            guard->deleteLater();
        updateVisibility();
    });
    m_running.push_back(animation);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void Navigator::updateVisibility() {
    const bool transition = transitionRunning();
    for (std::size_t i = 0; i < m_stack.size(); ++i) {
        if (!m_stack[i].item)
            continue;
        const bool top = i + 1 == m_stack.size();
        const bool underTop = i + 2 == m_stack.size();
        // Pages that are not shown stay alive; only their visibility changes.
        m_stack[i].item->setVisible(top || (underTop && transition));
    }
    // A page leaving reveals the one under it.
    if (transition && !m_stack.empty() && m_stack.back().item)
        m_stack.back().item->setVisible(true);
}

void Navigator::pop() {
    // The bottom page is never reported. The handler decides what happens, and the page is removed
    // only by a later setPages.
    if (m_stack.size() > 1 && m_onPop)
        m_onPop(topKey());
}

void Navigator::keyPressEvent(QKeyEvent* event) {
    // Alt must be the only modifier, so Alt+Shift+Left is passed on.
    const bool altLeft = event->key() == Qt::Key_Left && event->modifiers() == Qt::AltModifier;
    if (event->key() == Qt::Key_Back || altLeft) {
        pop();
        event->accept();
        return;
    }
    QQuickItem::keyPressEvent(event);
}

} // namespace torvo
