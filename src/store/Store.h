#pragma once
// The store: holds the AppState, dispatches actions synchronously through appReducer and
// notifies only the bindings whose inputs changed.

#include "store/Actions.h"
#include "store/AppState.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace torvo {

class Store;

// What one dispatch changed.
struct StoreChange {
    const AppState& previous;
    const AppState& current;
    // Ids of controls added, removed or given a new record.
    const std::vector<std::string>& changedControlIds;
    // A field other than `controls` changed.
    bool fieldsChanged;
};

// Something that re-reads the store when its inputs change (see StoreBinding). While it
// evaluates, the store records what it reads: `Store::control(id)` makes it depend on that id,
// `Store::fields()` on the fields other than the control map, `Store::state()` on everything.
// After a dispatch the store evaluates only the bindings that depend on a changed id or field.
class BindingBase {
public:
    explicit BindingBase(Store& store);
    virtual ~BindingBase();
    BindingBase(const BindingBase&) = delete;
    BindingBase& operator=(const BindingBase&) = delete;

    Store& store() const { return store_; }

protected:
    // Runs `read` with this binding as the reader whose inputs are recorded; the recorded inputs
    // replace the earlier ones unless `keepEarlier` is set.
    void track(const std::function<void()>& read, bool keepEarlier = false);
    // Called by the store when an input changed.
    virtual void onStoreChange() = 0;

private:
    friend class Store;
    Store& store_;
    std::uint64_t serial_;
};

class Store {
public:
    explicit Store(AppState initial = AppState::initial());
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // The whole state. Read inside a binding, it makes the binding depend on everything.
    const AppState& state() const;
    // The state, for reading fields other than `controls`: a binding that reads it is evaluated
    // when any of those fields changes.
    const AppState& fields() const;
    // The control `id` or nullptr; a binding that reads it depends on that id.
    ControlPtr control(std::string_view id) const;

    // Runs the reducer and notifies. A dispatch made while another one is running (from a
    // binding's builder, a listener or a reducer side effect) is queued and runs right after it.
    void dispatch(Action action);

    using Listener = std::function<void(const StoreChange&)>;
    // Called after every dispatch that changed the state.
    std::uint64_t subscribe(Listener listener);
    void unsubscribe(std::uint64_t handle);

    // Number of bindings attached (for tests and diagnostics).
    std::size_t bindingCount() const { return bindings_.size(); }

private:
    friend class BindingBase;
    struct Inputs {
        std::vector<std::string> ids;
        bool fields = false;
        bool everything = false;
    };

    void attach(BindingBase* binding);
    void detach(BindingBase* binding);
    void setInputs(BindingBase* binding, Inputs inputs);
    void unindex(std::uint64_t serial);
    void runOne(Action action);
    void notify(const AppState& previous, const std::vector<std::string>& changedIds,
                bool fieldsChanged);

    AppState state_;
    bool dispatching_ = false;
    std::deque<Action> queue_;

    std::uint64_t nextSerial_ = 1;
    std::unordered_map<std::uint64_t, BindingBase*> bindings_;
    std::unordered_map<std::uint64_t, Inputs> inputs_;
    std::unordered_map<std::string, std::vector<std::uint64_t>> byId_;
    std::unordered_set<std::uint64_t> fieldReaders_;
    std::unordered_set<std::uint64_t> everythingReaders_;
    // The inputs being recorded for the binding that is evaluating (innermost last).
    mutable std::vector<Inputs*> recording_;

    std::uint64_t nextListener_ = 1;
    std::vector<std::pair<std::uint64_t, Listener>> listeners_;
};

// The store's dispatch operation as a value; equal when it dispatches to the same store.
struct Dispatcher {
    Store* store = nullptr;
    void operator()(Action action) const {
        if (store)
            store->dispatch(std::move(action));
    }
    bool operator==(const Dispatcher&) const = default;
};

} // namespace torvo
