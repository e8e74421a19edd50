/*
 * Keeps the application state together with an index that maps control ids, the non-control fields
 * and whole-state reads to the bindings that read them. BindingBase::track runs a read function
 * while the store's recording stack points at a fresh Inputs, so control(), fields() and state()
 * note what was read; setInputs then replaces that binding's index entries. dispatch runs
 * appReducer once per action and queues dispatches made during a run. runOne diffs old and new
 * state so that notify calls only the affected bindings, in serial order, then every listener. A
 * binding registers on construction and unregisters on destruction, keyed by a serial that grows
 * with each attach.
 */
#include "store/Store.h"

#include "store/Reducer.h"

#include <algorithm>

namespace torvo {

BindingBase::BindingBase(Store& store) : store_(store), serial_(0) {
    store_.attach(this);
}

BindingBase::~BindingBase() {
    store_.detach(this);
}

// With keepEarlier the new record starts from the binding's current inputs, so this evaluation's
// reads are added to them rather than replacing them; pushing &inputs makes a nested track record
// into its own binding only, since reads go to the innermost entry.
void BindingBase::track(const std::function<void()>& read, bool keepEarlier) {
    Store::Inputs inputs;
    if (keepEarlier) {
        auto it = store_.inputs_.find(serial_);
        if (it != store_.inputs_.end())
            inputs = it->second;
    }
    store_.recording_.push_back(&inputs);
    try {
        read();
    } catch (...) {
        store_.recording_.pop_back();
        store_.setInputs(this, std::move(inputs));
        throw;
    }
    store_.recording_.pop_back();
    store_.setInputs(this, std::move(inputs));
}

Store::Store(AppState initial) : state_(std::move(initial)) {}

Store::~Store() = default;

const AppState& Store::state() const {
    if (!recording_.empty())
        recording_.back()->everything = true;
    return state_;
}

const AppState& Store::fields() const {
    if (!recording_.empty())
        recording_.back()->fields = true;
    return state_;
}

ControlPtr Store::control(std::string_view id) const {
    if (!recording_.empty())
        recording_.back()->ids.emplace_back(id);
    return state_.controls.get(id);
}

// Re-entrant dispatches wait in queue_ and run in FIFO order after the current action, so reducer
// runs never nest.
void Store::dispatch(Action action) {
    if (dispatching_) {
        queue_.push_back(std::move(action));
        return;
    }
    dispatching_ = true;
    try {
        runOne(std::move(action));
        while (!queue_.empty()) {
            Action next = std::move(queue_.front());
            queue_.pop_front();
            runOne(std::move(next));
        }
    } catch (...) {
        dispatching_ = false;
        queue_.clear();
        throw;
    }
    dispatching_ = false;
}

void Store::runOne(Action action) {
    // When no field differs and sameAs holds for the control maps, the old state is kept and
    // nobody is notified.
    AppState next = appReducer(state_, action);
    bool fieldsChanged = next.fieldsDiffer(state_);
    if (!fieldsChanged && next.controls.sameAs(state_.controls))
        return;
    std::vector<std::string> changedIds;
    ControlMap::diff(state_.controls, next.controls,
                     [&](const std::string& id) { changedIds.push_back(id); });
    // The maps can differ as objects yet yield no changed id; the new state is then adopted
    // silently.
    if (!fieldsChanged && changedIds.empty()) {
        state_ = std::move(next);
        return;
    }
    // The old state is kept alive here because StoreChange holds references to both states while
    // listeners run.
    AppState previous = std::move(state_);
    state_ = std::move(next);
    notify(previous, changedIds, fieldsChanged);
}

void Store::notify(const AppState& previous, const std::vector<std::string>& changedIds,
                   bool fieldsChanged) {
    std::vector<std::uint64_t> due;
    for (const std::string& id : changedIds) {
        auto it = byId_.find(id);
        if (it != byId_.end())
            due.insert(due.end(), it->second.begin(), it->second.end());
    }
    due.insert(due.end(), everythingReaders_.begin(), everythingReaders_.end());
    if (fieldsChanged)
        due.insert(due.end(), fieldReaders_.begin(), fieldReaders_.end());
    // Oldest binding first: parents are made before their children, and a parent's rebuild may
    // remove a child's binding, which is then skipped.
    std::sort(due.begin(), due.end());
    // Duplicates arise when one binding read several changed ids, or ids plus fields; unique after
    // the sort calls each binding once.
    due.erase(std::unique(due.begin(), due.end()), due.end());
    for (std::uint64_t serial : due) {
        auto it = bindings_.find(serial);
        if (it != bindings_.end())
            it->second->onStoreChange();
    }
    if (!listeners_.empty()) {
        StoreChange change{previous, state_, changedIds, fieldsChanged};
        auto listeners = listeners_; // a listener may unsubscribe
        for (auto& [handle, listener] : listeners)
            listener(change);
    }
}

std::uint64_t Store::subscribe(Listener listener) {
    std::uint64_t handle = nextListener_++;
    listeners_.emplace_back(handle, std::move(listener));
    return handle;
}

void Store::unsubscribe(std::uint64_t handle) {
    std::erase_if(listeners_, [handle](const auto& l) { return l.first == handle; });
}

void Store::attach(BindingBase* binding) {
    binding->serial_ = nextSerial_++;
    bindings_[binding->serial_] = binding;
}

// unindex must run before inputs_ is erased, because it finds the binding's ids through inputs_.
void Store::detach(BindingBase* binding) {
    unindex(binding->serial_);
    inputs_.erase(binding->serial_);
    bindings_.erase(binding->serial_);
}

// Each serial is removed by swapping it with the last entry, so id lists keep no order; an id
// whose list becomes empty is dropped from byId_.
void Store::unindex(std::uint64_t serial) {
    auto it = inputs_.find(serial);
    if (it == inputs_.end())
        return;
    for (const std::string& id : it->second.ids) {
        auto entry = byId_.find(id);
        if (entry == byId_.end())
            continue;
        auto& list = entry->second;
        auto pos = std::find(list.begin(), list.end(), serial);
        if (pos != list.end()) {
            *pos = list.back();
            list.pop_back();
        }
        if (list.empty())
            byId_.erase(entry);
    }
    fieldReaders_.erase(serial);
    everythingReaders_.erase(serial);
}

void Store::setInputs(BindingBase* binding, Inputs inputs) {
    std::uint64_t serial = binding->serial_;
    unindex(serial);
    // Sorting and deduplicating means a control read several times during one evaluation lists the
    // binding only once under that id.
    std::sort(inputs.ids.begin(), inputs.ids.end());
    inputs.ids.erase(std::unique(inputs.ids.begin(), inputs.ids.end()), inputs.ids.end());
    for (const std::string& id : inputs.ids)
        byId_[id].push_back(serial);
    if (inputs.fields)
        fieldReaders_.insert(serial);
    if (inputs.everything)
        everythingReaders_.insert(serial);
    inputs_[serial] = std::move(inputs);
}

} // namespace torvo
