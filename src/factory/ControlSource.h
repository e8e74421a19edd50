#pragma once
// How rendered controls observe the store: the current state, and a call when
// the record of one control or of one of its children changed.

#include "store/AppState.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <unordered_map>

namespace torvo {

class ControlSource {
public:
    using Listener = std::function<void()>;
    virtual ~ControlSource() = default;

    virtual const AppState& state() const = 0;
    // `changed` runs after every state change in which the record of `id`, or
    // the record of one of its children, was added, replaced or removed.
    virtual std::uint64_t watch(const std::string& id, Listener changed) = 0;
    // `changed` runs after every change of the page fields (size, brightness, media ...).
    virtual std::uint64_t watchPage(Listener changed) = 0;
    virtual void unwatch(std::uint64_t handle) = 0;
};

// A ControlSource fed with each new state (by the store's subscription): it
// finds the changed ids with ControlMap::diff, so the cost of a change follows
// its size, and calls the listeners of those ids and of their parents.
class StateControlSource : public ControlSource {
public:
    explicit StateControlSource(AppState initial = AppState::initial());

    void setState(const AppState& state);

    const AppState& state() const override { return m_state; }
    std::uint64_t watch(const std::string& id, Listener changed) override;
    std::uint64_t watchPage(Listener changed) override;
    void unwatch(std::uint64_t handle) override;

private:
    AppState m_state;
    std::uint64_t m_next = 1;
    std::unordered_map<std::string, std::map<std::uint64_t, Listener>> m_byId;
    std::unordered_map<std::uint64_t, std::string> m_idOf;
    std::map<std::uint64_t, Listener> m_page;
};

} // namespace torvo
