/*
 * Keeps one `ControlItem` per listed child id inside the parent item and reconciles that set with
 * the id list in `sync`/`syncOnce`, reusing elements whose id is still listed. A process-wide
 * nesting counter, raised and lowered by `beginViewCreation`/`endViewCreation`, defers syncs and
 * other queued work while any view is being created. Queued entries wait in `s_pending` and run in
 * order when the outermost creation ends. Each entry holds a `QPointer` context, so work whose
 * object has been destroyed is dropped. Calls to `beginViewCreation` and `endViewCreation` must be
 * paired.
 */
#include "ChildControls.h"

#include "ControlItem.h"
#include "layout/LayoutBox.h"

#include <algorithm>

namespace torvo {

namespace {
// Depth of nested view creations; work runs only when this is back to 0.
int s_creating = 0;
struct Pending {
    QPointer<QObject> context;
    std::function<void()> work;
    // `sync` marks its own entries so that a list is queued at most once; `whenNoViewIsCreated`
    // entries are never deduplicated.
    bool sync = false; // a ChildControls list waiting to sync
};
std::vector<Pending> s_pending;
} // namespace

void ChildControls::beginViewCreation() {
    ++s_creating;
}

void ChildControls::endViewCreation() {
    // Only the outermost end drains the queue.
    if (--s_creating > 0) {
        return;
    }
    // The loop re-checks emptiness because running work can queue more entries. Each entry is
    // moved out and erased before it runs, because that work may itself begin and end a view
    // creation, which drains the same queue recursively and must not find this entry again.
    while (!s_pending.empty()) {
        Pending next = std::move(s_pending.front());
        s_pending.erase(s_pending.begin());
        if (next.context) {
            next.work();
        }
    }
}

void ChildControls::whenNoViewIsCreated(QObject* context, std::function<void()> work) {
    if (s_creating > 0) {
        s_pending.push_back({context, std::move(work), false});
    } else {
        work();
    }
}

ChildControls::ChildControls(QQuickItem* parent) : QQuickItem(parent) {
    // Nothing to draw: the elements live in the parent item.
    setVisible(false);
    // The parent layout box skips this item; `componentComplete` sets this again for QML-made
    // lists.
    layout::Box::params(this, true)->setIgnore(true);
}

ChildControls::~ChildControls() {
    // The elements are owned by this list even though they live in the parent item. A `QPointer`
    // that is already null makes the delete a no-op.
    for (auto& [id, item] : m_items) {
        delete item.data();
    }
}

void ChildControls::setControl(ControlObject* control) {
    if (m_control == control) {
        return;
    }
    if (m_control) {
        // Drops every connection from the old control to this list, including the `changed` →
        // `pushInherited` one.
        disconnect(m_control, nullptr, this, nullptr);
    }
    m_control = control;
    if (m_control) {
        connect(m_control, &ControlObject::changed, this, &ChildControls::pushInherited);
    }
    emit controlChanged();
    // May be deferred or skipped: `sync` queues while a view is being created, and `syncOnce`
    // waits for completion, a parent item and services.
    sync();
}

void ChildControls::setIds(const QStringList& ids) {
    if (m_ids == ids) {
        return;
    }
    m_ids = ids;
    emit idsChanged();
    sync();
}

// No QML engine completes a list made here, so `m_complete` is set by hand. The ids are read now
// so that the `sync` inside `setControl` already builds the right elements.
ChildControls* ChildControls::create(QQuickItem* box, ControlObject* control,
                                     std::function<QStringList()> ids) {
    auto* list = new ChildControls(box);
    list->m_complete = true;
    // The default id source captures the raw control pointer and calls its `childIds()`.
    list->m_idsOf = ids ? std::move(ids) : [control] { return control->childIds(); };
    list->m_ids = list->m_idsOf();
    // The list is the connection's context object, so the connection ends when the list is
    // destroyed.
    connect(control, &ControlObject::childrenChanged, list,
            [list] { list->setIds(list->m_idsOf()); });
    list->setControl(control);
    return list;
}

void ChildControls::adopt(ChildControls& other) {
    QQuickItem* box = parentItem();
    for (auto& [id, item] : other.m_items) {
        // Null elements, and ids this list already has, are left behind with `other`.
        if (item && !m_items.contains(id)) {
            // Owned by the new box too: the old one is deleted with its view.
            item->setParent(box);
            item->setParentItem(box);
            m_items.emplace(id, item);
        }
    }
    // Clearing the map keeps `other`'s destructor from deleting the adopted elements. The
    // following sync deletes any whose id is not in `m_ids`.
    other.m_items.clear();
    sync();
}

QQuickItem* ChildControls::itemFor(const QString& id) const {
    auto it = m_items.find(id.toStdString());
    return it == m_items.end() ? nullptr : it->second.data();
}

void ChildControls::componentComplete() {
    QQuickItem::componentComplete();
    // Not laid out itself (set here: the engine replaces what the constructor attached).
    layout::Box::params(this, true)->setIgnore(true);
    m_complete = true;
    sync();
}

void ChildControls::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    // `value.item` is the new parent and may be null; the elements follow it and then resync
    // against it.
    if (change == ItemParentHasChanged) {
        // The elements live in the parent item: move them along.
        for (auto& [id, item] : m_items) {
            if (item) {
                item->setParentItem(value.item);
            }
        }
        sync();
    }
}

// Pushes the control's current state to every existing element without rebuilding the list;
// `ControlItem::setInherited` ignores unchanged values.
void ChildControls::pushInherited() {
    if (!m_control) {
        return;
    }
    const ControlItem::Inherited inherited{m_control->controlPtr(), m_control->disabled(),
                                           m_control->adaptiveSetting(), m_control->rtl()};
    for (auto& [id, item] : m_items) {
        if (item) {
            item->setInherited(inherited);
        }
    }
}

void ChildControls::sync() {
    // While a view is being created, the sync is queued rather than run, so elements are only made
    // once creation has finished.
    if (s_creating > 0) {
        // Queued once: a list that is already waiting syncs only once.
        const bool queued =
            std::any_of(s_pending.begin(), s_pending.end(),
                        [this](const Pending& p) { return p.sync && p.context == this; });
        if (!queued) {
            s_pending.push_back({this, [this] { sync(); }, true});
        }
        return;
    }
    // Re-entrant call from within `syncOnce`: it is recorded and runs after the current pass
    // instead of nesting.
    if (m_syncing) {
        m_syncAgain = true;
        return;
    }
    m_syncing = true;
    do {
        m_syncAgain = false;
        syncOnce();
    } while (m_syncAgain);
    m_syncing = false;
}

void ChildControls::syncOnce() {
    QQuickItem* box = parentItem();
    // Nothing happens until the list is complete, has a control and a parent item, and the control
    // has services.
    if (!m_complete || !m_control || !box || !m_control->services()) {
        return;
    }
    std::map<std::string, QPointer<ControlItem>> next;
    QQuickItem* previous = this;
    const ControlItem::Inherited inherited{m_control->controlPtr(), m_control->disabled(),
                                           m_control->adaptiveSetting(), m_control->rtl()};
    for (const QString& qid : m_ids) {
        const std::string id = qid.toStdString();
        // Empty and duplicate ids are skipped. For example, [a, b, a] yields the elements a then
        // b.
        if (id.empty() || next.contains(id)) {
            continue;
        }
        ControlItem* item = nullptr;
        // An existing element is moved out of `m_items`, so whatever is left there afterwards is
        // exactly the set of ids no longer listed.
        if (auto it = m_items.find(id); it != m_items.end() && it->second) {
            item = it->second;
            m_items.erase(it);
            item->setInherited(inherited);
        } else {
            item = new ControlItem(m_control->services(), id, inherited, box);
        }
        // Stacking each element after the previous one, starting after this item, makes the visual
        // order follow `m_ids`.
        item->stackAfter(previous);
        previous = item;
        next.emplace(id, item);
    }
    // Elements of ids that were removed are deleted here.
    for (auto& [id, item] : m_items) {
        delete item.data();
    }
    m_items = std::move(next);
    // Only a `LayoutBox` parent needs to be told that its children changed.
    if (auto* layoutBox = qobject_cast<layout::LayoutBox*>(box)) {
        layoutBox->markNeedsLayout();
    }
}

} // namespace torvo
