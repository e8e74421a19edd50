/*
 * Keeps the current state and three listener tables: listeners per control id keyed by handle, the
 * id of each such handle for unwatch, and the page listeners. setState swaps in the new state,
 * diffs the control maps to find the changed ids, adds their parents, then calls the listeners of
 * those ids and, when page fields differ, the page listeners.
 */
#include "ControlSource.h"

#include <vector>

namespace torvo {

StateControlSource::StateControlSource(AppState initial) : m_state(std::move(initial)) {}

std::uint64_t StateControlSource::watch(const std::string& id, Listener changed) {
    // Id and page listeners share one counter, so a handle is unique across both tables and
    // unwatch can try the page table first.
    const std::uint64_t handle = m_next++;
    m_byId[id].emplace(handle, std::move(changed));
    m_idOf.emplace(handle, id);
    return handle;
}

std::uint64_t StateControlSource::watchPage(Listener changed) {
    const std::uint64_t handle = m_next++;
    m_page.emplace(handle, std::move(changed));
    return handle;
}

void StateControlSource::unwatch(std::uint64_t handle) {
    if (m_page.erase(handle)) {
        return;
    }
    auto it = m_idOf.find(handle);
    if (it == m_idOf.end()) {
        return;
    }
    auto byId = m_byId.find(it->second);
    if (byId != m_byId.end()) {
        byId->second.erase(handle);
        if (byId->second.empty()) {
            // Removing empty entries keeps m_byId from growing with ids that nobody watches any
            // more.
            m_byId.erase(byId);
        }
    }
    m_idOf.erase(it);
}

void StateControlSource::setState(const AppState& state) {
    // The old state is kept only for the diff; listeners called below read the new one through
    // state().
    const AppState old = std::move(m_state);
    m_state = state;

    std::set<std::string> touched;
    // When sameAs reports the two maps the same, the diff is skipped and only page listeners can
    // run.
    if (!old.controls.sameAs(state.controls)) {
        ControlMap::diff(old.controls, state.controls, [&](const std::string& id) {
            touched.insert(id);
            // The parent's view holds the child records: it is touched too.
            for (const ControlMap* map : {&old.controls, &state.controls}) {
                if (ControlPtr c = map->get(id); c && !c->parentId.empty()) {
                    touched.insert(c->parentId);
                }
            }
        });
    }
    // Listeners may unwatch or watch others: collect the handles first and
    // look each one up again before calling it.
    std::vector<std::uint64_t> handles;
    for (const std::string& id : touched) {
        if (auto it = m_byId.find(id); it != m_byId.end()) {
            for (const auto& entry : it->second) {
                handles.push_back(entry.first);
            }
        }
    }
    const bool pageChanged = old.fieldsDiffer(state);
    if (pageChanged) {
        for (const auto& entry : m_page) {
            handles.push_back(entry.first);
        }
    }
    // Id listeners come before page listeners; a handle that an earlier listener unwatched is not
    // found and is skipped.
    for (std::uint64_t handle : handles) {
        // The listener is copied out, so it keeps running even if it unwatches itself.
        Listener listener;
        if (auto p = m_page.find(handle); p != m_page.end()) {
            listener = p->second;
        } else if (auto id = m_idOf.find(handle); id != m_idOf.end()) {
            auto& listeners = m_byId[id->second];
            if (auto l = listeners.find(handle); l != listeners.end()) {
                listener = l->second;
            }
        }
        if (listener) {
            listener();
        }
    }
}

} // namespace torvo
