#pragma once
// Finding the element of a control id in a visual tree: shared by the control fixtures.

#include "factory/ControlItem.h"

#include <QQuickItem>
#include <string>

namespace torvo::testing {

// The element of control `id` below `from` (depth first), or null.
inline ControlItem* findControlItem(QQuickItem* from, const std::string& id) {
    for (QQuickItem* child : from->childItems()) {
        if (auto* item = qobject_cast<ControlItem*>(child); item && item->id() == id) {
            return item;
        }
        if (ControlItem* found = findControlItem(child, id)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace torvo::testing
