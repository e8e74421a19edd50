/*
 * Gives each QML item a theme that it either sets itself or takes from the nearest ancestor that
 * has one, falling back to the global theme. Each KitAttached keeps an explicit theme and a
 * resolved one. The resolved theme is the explicit one, or else the resolved theme of the nearest
 * attached ancestor, found by walking parentOf. When the resolved theme changes, the object emits
 * themeChanged and propagate hands the change down: each branch stops at its first attached
 * descendant, whose own resolve carries it further. The global theme sits in a guarded static
 * pointer and falls back to a theme created once on first use.
 */
#include "Kit.h"

#include <QQmlEngine>

namespace torvo {
namespace {

// The item an item is part of: its parent item, or for the root item of a popup the item
// that declares the popup.
QObject* parentOf(QObject* object) {
    // Objects that are not items, such as a popup itself, go up through their QObject parent.
    auto* item = qobject_cast<QQuickItem*>(object);
    if (!item)
        return object->parent();
    // The root item of a popup has the popup as its QObject parent, so its theme comes from the
    // item named by the popup's "parent" property, not from wherever the root item is placed.
    if (QObject* owner = item->parent(); owner && owner->inherits("QQuickPopup"))
        return owner->property("parent").value<QQuickItem*>();
    if (item->parentItem())
        return item->parentItem();
    return item->parent();
}

KitAttached* attachedOf(QObject* object) {
    // Passing false means no attached object is created, so walking past items that never touched
    // Kit.theme does not give each of them one.
    return qobject_cast<KitAttached*>(qmlAttachedPropertiesObject<Kit>(object, false));
}

// Re-resolves the attached themes below `object`.
void propagate(QObject* object) {
    // Items without an attached object are passed through, so a theme reaches attached items
    // nested below plain ones.
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        for (QQuickItem* child : item->childItems()) {
            if (KitAttached* a = attachedOf(child))
                a->resolve();
            else
                propagate(child);
        }
    }
    // Popups are not child items, so they are found among the QObject children and entered at the
    // parent item of their content item, which parentOf maps back to this object.
    for (QObject* child : object->children()) {
        if (!child->inherits("QQuickPopup"))
            continue;
        auto* content = child->property("contentItem").value<QQuickItem*>();
        QQuickItem* root = content ? content->parentItem() : nullptr;
        if (!root)
            continue;
        if (KitAttached* a = attachedOf(root))
            a->resolve();
        else
            propagate(root);
    }
}

// A QPointer becomes null if the global theme is destroyed, and globalTheme then serves the
// fallback instead of a dangling pointer.
QPointer<KitTheme>& globalSlot() {
    static QPointer<KitTheme> theme;
    return theme;
}

} // namespace

KitAttached::KitAttached(QObject* owner) : QObject(owner) {
    // Only objects with no resolved theme show the global theme, so only they announce a global
    // change.
    connect(Kit::instance(), &Kit::globalThemeChanged, this, [this] {
        if (!resolved_)
            emit themeChanged();
    });
    watchParent();
    // Set directly instead of through resolve, so no signal is emitted while the object is still
    // being built.
    resolved_ = inherited();
}

KitTheme* KitAttached::theme() const {
    return resolved_ ? resolved_.data() : Kit::globalTheme();
}

void KitAttached::setTheme(KitTheme* theme) {
    // Setting null, which resetTheme does, makes the object inherit again.
    if (explicit_ == theme)
        return;
    explicit_ = theme;
    resolve();
}

void KitAttached::resetTheme() {
    setTheme(nullptr);
}

KitTheme* KitAttached::inherited() const {
    // The first attached ancestor already holds the result of its own walk, so the search ends
    // there even when that result is null.
    for (QObject* o = parentOf(parent()); o; o = parentOf(o))
        if (KitAttached* a = attachedOf(o))
            return a->resolved_;
    return nullptr;
}

void KitAttached::watchParent() {
    // A reparented item may have a different ancestor theme, so a parent change triggers a fresh
    // resolve.
    if (auto* item = qobject_cast<QQuickItem*>(parent()))
        parentWatch_ = connect(item, &QQuickItem::parentChanged, this, &KitAttached::resolve);
}

void KitAttached::resolve() {
    KitTheme* next = explicit_ ? explicit_.data() : inherited();
    // An unchanged result emits nothing and stops propagate, which ends the recursion down the
    // tree.
    if (next == resolved_)
        return;
    resolved_ = next;
    emit themeChanged();
    propagate(parent());
}

KitAttached* Kit::qmlAttachedProperties(QObject* object) {
    return new KitAttached(object);
}

Kit* Kit::instance() {
    static Kit* kit = new Kit;
    return kit;
}

KitTheme* Kit::globalTheme() {
    QPointer<KitTheme>& slot = globalSlot();
    if (!slot) {
        // Created once and marked CppOwnership, so the QML engine never deletes the object it
        // hands out as the fallback.
        static KitTheme* fallback = [] {
            auto* t = new KitTheme;
            QQmlEngine::setObjectOwnership(t, QQmlEngine::CppOwnership);
            return t;
        }();
        return fallback;
    }
    return slot;
}

void Kit::setGlobalTheme(KitTheme* theme) {
    if (globalSlot() == theme)
        return;
    globalSlot() = theme;
    emit instance()->globalThemeChanged();
}

} // namespace torvo
