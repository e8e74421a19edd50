/*
 * Implements the box layout protocol on Qt Quick items and the attached per-child parameters that
 * feed it. Changes to parameters, children or a root's size mark boxes dirty up to the root, which
 * schedules a polish; updatePolish measures the tree top down, caching each box's size per
 * constraints, then arrange applies the recorded placements. The pass depth counter keeps signals
 * caused by the pass from scheduling another one.
 */
#include "LayoutBox.h"

#include <QtQuick/private/qquickitem_p.h>
#include <cmath>

namespace torvo::layout {

namespace {
// Depth of layout passes running now: changes that plain children report while
// they are being measured are consequences of the pass, not new work.
int s_passDepth = 0;

qreal finiteOr(qreal v, qreal fallback) {
    return std::isfinite(v) ? v : fallback;
}
} // namespace

// The attached object is parented to its item, so it is deleted with it.
BoxParams* Box::qmlAttachedProperties(QObject* object) {
    return new BoxParams(object);
}

BoxParams* Box::params(const QQuickItem* item, bool create) {
    return qobject_cast<BoxParams*>(
        qmlAttachedPropertiesObject<Box>(const_cast<QQuickItem*>(item), create));
}

BoxParams::BoxParams(QObject* parent) : QObject(parent) {}

// Only a box that is the direct parent item of the attached item is told; it then dirties the path
// to the root.
void BoxParams::notify() {
    emit changed();
    if (auto* item = qobject_cast<QQuickItem*>(parent())) {
        if (auto* box = qobject_cast<LayoutBox*>(item->parentItem())) {
            box->markNeedsLayout();
        }
    }
}

// NaN never equals itself, so without the isnan test assigning NaN to an unset edge would notify
// each time; for int and bool members only equality counts.
#define TORVO_BOX_SETTER(name, member, type)                                                       \
    void BoxParams::name(type v) {                                                                 \
        if (member == v || (std::isnan(double(member)) && std::isnan(double(v)))) {                \
            return;                                                                                \
        }                                                                                          \
        member = v;                                                                                \
        notify();                                                                                  \
    }
TORVO_BOX_SETTER(setFlex, m_flex, int)
TORVO_BOX_SETTER(setLeft, m_left, qreal)
TORVO_BOX_SETTER(setTop, m_top, qreal)
TORVO_BOX_SETTER(setRight, m_right, qreal)
TORVO_BOX_SETTER(setBottom, m_bottom, qreal)
TORVO_BOX_SETTER(setSpan, m_span, qreal)
TORVO_BOX_SETTER(setFill, m_fill, bool)
TORVO_BOX_SETTER(setIgnore, m_ignore, bool)
#undef TORVO_BOX_SETTER

void BoxParams::setFit(Box::FlexFit v) {
    if (m_fit != v) {
        m_fit = v;
        notify();
    }
}

bool BoxParams::isPositioned() const {
    return !std::isnan(m_left) || !std::isnan(m_top) || !std::isnan(m_right) ||
           !std::isnan(m_bottom);
}

LayoutBox::LayoutBox(QQuickItem* parent) : QQuickItem(parent) {}

LayoutBox::~LayoutBox() = default;

LayoutBox* LayoutBox::layoutParent() const {
    return qobject_cast<LayoutBox*>(parentItem());
}

bool LayoutBox::isRoot() const {
    return layoutParent() == nullptr;
}

void LayoutBox::markNeedsLayout() {
    // Always walk to the root: a box that was skipped by its parent in the last
    // pass can be dirty under a clean parent.
    m_dirty = true;
    if (LayoutBox* parent = layoutParent()) {
        parent->markNeedsLayout();
    } else {
        polish();
    }
}

// A clean box still reruns measureContent when asked with different constraints.
QSizeF LayoutBox::measure(const BoxConstraints& constraints) {
    if (!m_dirty && m_measured && constraints == m_constraints) {
        return m_size;
    }
    ++s_passDepth;
    m_placements.clear();
    QSizeF size = measureContent(constraints);
    // Non-finite sizes become 0 both before and after constraining, so the cached size is finite.
    size = constraints.constrain(QSizeF(finiteOr(size.width(), 0), finiteOr(size.height(), 0)));
    size = QSizeF(finiteOr(size.width(), 0), finiteOr(size.height(), 0));

    // Fill children are measured tight at the fill rectangle and placed after the content;
    // contentCount keeps them out of the baseline search.
    const size_t contentCount = m_placements.size();
    const QRectF fill = fillRect(size);
    for (QQuickItem* child : fillChildren()) {
        measureItem(child, BoxConstraints::tight(fill.size()));
        place(child, fill);
    }

    m_baseline = qQNaN();
    // Uses the first content placement whose item still exists; with none the baseline stays NaN.
    for (size_t i = 0; i < contentCount; ++i) {
        if (const Placement& p = m_placements[i]; p.item) {
            m_baseline = p.rect.y() + itemBaseline(p.item, p.rect.height());
            break;
        }
    }
    m_constraints = constraints;
    m_size = size;
    m_dirty = false;
    m_measured = true;
    --s_passDepth;
    return size;
}

void LayoutBox::place(QQuickItem* child, const QRectF& rect) {
    m_placements.push_back({child, rect});
}

void LayoutBox::arrange() {
    const bool wasArranging = m_arranging;
    m_arranging = true;
    ++s_passDepth;
    // A root is never resized here; it publishes its size as implicit size in layoutNow.
    if (!isRoot() && size() != m_size) {
        setSize(m_size);
    }
    for (const Placement& p : m_placements) {
        QQuickItem* item = p.item;
        // Skips items destroyed or reparented since measuring.
        if (!item || item->parentItem() != this) {
            continue;
        }
        item->setPosition(p.rect.topLeft());
        // A child box takes its own measured size, not the rect's size.
        if (auto* box = qobject_cast<LayoutBox*>(item)) {
            box->arrange();
        } else {
            item->setSize(p.rect.size());
        }
    }
    --s_passDepth;
    m_arranging = wasArranging;
}

void LayoutBox::layoutNow() {
    if (!isRoot()) {
        return;
    }
    BoxConstraints c;
    if (widthValid()) {
        c.minWidth = c.maxWidth = width();
    }
    if (heightValid()) {
        c.minHeight = c.maxHeight = height();
    }
    // Setting the implicit size may resize the root; the flag stops geometryChange from marking
    // another pass.
    m_arranging = true;
    const QSizeF s = measure(c);
    setImplicitSize(s.width(), s.height());
    m_arranging = false;
    arrange();
}

void LayoutBox::updatePolish() {
    if (!isRoot()) {
        return;
    }
    layoutNow();
    if (m_dirty) {
        // A binding reacted to this pass by changing a box: once more next frame.
        polish();
    }
}

void LayoutBox::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Nested boxes are sized by their parent's arrange, so only a root reacts.
    if (!m_arranging && newGeometry.size() != oldGeometry.size() && isRoot()) {
        markNeedsLayout();
    }
}

void LayoutBox::componentComplete() {
    QQuickItem::componentComplete();
    markNeedsLayout();
}

void LayoutBox::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    switch (change) {
    case ItemChildAddedChange:
        watchChild(value.item);
        markNeedsLayout();
        break;
    case ItemChildRemovedChange:
        disconnect(value.item, nullptr, this, nullptr);
        markNeedsLayout();
        break;
    // Reparenting can turn a box into a root or a nested box.
    case ItemParentHasChanged:
    case ItemSceneChange:
        markNeedsLayout();
        break;
    default:
        break;
    }
}

void LayoutBox::watchChild(QQuickItem* child) {
    connect(child, &QQuickItem::visibleChanged, this, &LayoutBox::childChanged);
    // Child boxes report changes by marking up the chain, so only plain items need their implicit
    // size and baseline watched.
    if (!qobject_cast<LayoutBox*>(child)) {
        connect(child, &QQuickItem::implicitWidthChanged, this, &LayoutBox::childChanged);
        connect(child, &QQuickItem::implicitHeightChanged, this, &LayoutBox::childChanged);
        connect(child, &QQuickItem::baselineOffsetChanged, this, &LayoutBox::childChanged);
    }
}

void LayoutBox::childChanged() {
    if (s_passDepth == 0) {
        markNeedsLayout();
    }
}

namespace {
// The item's own visible setting, not its effective visibility, which would be false for every
// child while the box itself is hidden.
bool explicitlyVisible(QQuickItem* item) {
    return QQuickItemPrivate::get(item)->explicitVisible;
}
} // namespace

QList<QQuickItem*> LayoutBox::layoutChildren() const {
    QList<QQuickItem*> result;
    for (QQuickItem* child : childItems()) {
        if (!explicitlyVisible(child) || child->inherits("QQuickRepeater")) {
            continue;
        }
        if (BoxParams* params = Box::params(child);
            params && (params->ignore() || params->fill())) {
            continue;
        }
        result.append(child);
    }
    return result;
}

QList<QQuickItem*> LayoutBox::fillChildren() const {
    QList<QQuickItem*> result;
    for (QQuickItem* child : childItems()) {
        BoxParams* params = Box::params(child);
        if (params && params->fill() && !params->ignore() && explicitlyVisible(child)) {
            result.append(child);
        }
    }
    return result;
}

// A tight constraint fixes a plain item's size without touching the item; arrange applies it.
QSizeF LayoutBox::measureItem(QQuickItem* item, const BoxConstraints& c) {
    if (auto* box = qobject_cast<LayoutBox*>(item)) {
        return box->measure(c);
    }
    if (c.isTight()) {
        return c.smallest();
    }
    // Implicit width 250 under max width 200 sets width 200; the height is then the implicit
    // height at 200, clamped.
    const qreal w = c.constrainWidth(finiteOr(item->implicitWidth(), 0));
    if (item->width() != w) {
        // Width first: the implicit height of wrapping text depends on it.
        ++s_passDepth;
        item->setWidth(w);
        --s_passDepth;
    }
    const qreal h = c.constrainHeight(finiteOr(item->implicitHeight(), 0));
    return {w, h};
}

// An item with no baseline reports its bottom edge, so baseline alignment lines up bottoms.
qreal LayoutBox::itemBaseline(QQuickItem* item, qreal height) {
    if (auto* box = qobject_cast<LayoutBox*>(item)) {
        return std::isnan(box->baseline()) ? height : box->baseline();
    }
    const qreal b = item->baselineOffset();
    return b > 0 ? b : height;
}

QSizeF LayoutBox::measureContent(const BoxConstraints& c) {
    // Loosened child constraints let children be smaller than the box's minimum, while the box
    // itself still starts from its smallest allowed size.
    QSizeF size = c.smallest();
    const BoxConstraints childConstraints = c.loosen();
    for (QQuickItem* child : layoutChildren()) {
        const QSizeF s = measureItem(child, childConstraints);
        size = size.expandedTo(s);
        place(child, QRectF(QPointF(), s));
    }
    return size;
}

} // namespace torvo::layout
