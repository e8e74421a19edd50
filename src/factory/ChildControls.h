#pragma once

#include "ControlItem.h"

#include <QPointer>
#include <QQuickItem>
#include <functional>
#include <map>
#include <string>

namespace torvo {

class ControlItem;

// Creates the elements of a control's children in the view's layout box (its
// parent item), keyed by control id: reordering or inserting siblings keeps
// each child's element (editing state, scroll positions, animations). The
// elements are stacked right after this item, in the order of `ids`.
//
//     FlexBox { ChildControls { control: root.control; ids: root.control.childIds } }
class ChildControls : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(torvo::ControlObject* control READ control WRITE setControl NOTIFY controlChanged)
    Q_PROPERTY(QStringList ids READ ids WRITE setIds NOTIFY idsChanged)
public:
    explicit ChildControls(QQuickItem* parent = nullptr);
    ~ChildControls() override;

    ControlObject* control() const { return m_control; }
    void setControl(ControlObject* control);
    QStringList ids() const { return m_ids; }
    void setIds(const QStringList& ids);

    // A list made from C++ in `box` (a view made without QML), with the children of
    // `control` that childIds() lists; `ids` overrides that list.
    static ChildControls* create(QQuickItem* box, ControlObject* control,
                                 std::function<QStringList()> ids = {});
    // Takes over the elements of `other` (a view being replaced), so that they keep their
    // state; the next sync keeps those still listed.
    void adopt(ChildControls& other);

    // Views are created while no other view is being completed (a component
    // cannot start a new instance before the last one is complete): child
    // elements asked for during a view's creation are made when it ends.
    static void beginViewCreation();
    static void endViewCreation();
    // Runs `work` now when no view is being completed, else once the outermost
    // one is; dropped when `context` is gone by then. For code that creates
    // control elements outside ChildControls.
    static void whenNoViewIsCreated(QObject* context, std::function<void()> work);

    // The element of child `id`, or null.
    Q_INVOKABLE QQuickItem* itemFor(const QString& id) const;

signals:
    void controlChanged();
    void idsChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void componentComplete() override;

private:
    void sync();
    void syncOnce();
    void pushInherited();

    QPointer<ControlObject> m_control;
    QStringList m_ids;
    std::map<std::string, QPointer<ControlItem>> m_items;
    bool m_complete = false;
    std::function<QStringList()> m_idsOf;
    // A sync runs once at a time: creating an element can finish nested view creations, which
    // sync pending lists; a sync asked for meanwhile runs again right after.
    bool m_syncing = false;
    bool m_syncAgain = false;
};

} // namespace torvo
