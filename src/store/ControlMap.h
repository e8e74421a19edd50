#pragma once
// The store's map of control id → control record: a persistent hash map (hash array mapped
// trie). Every update makes a new map that shares all untouched parts with the old one, so an
// update costs O(log n) whatever the size of the tree, and old states stay intact.

#include "protocol/Control.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace torvo {

namespace detail {
struct Trie;
}

class ControlMap {
    friend struct detail::Trie;
    struct Node;
    using NodePtr = std::shared_ptr<Node>;

public:
    // Batch editing: changes nodes it created itself in place, copies shared ones. Used by the
    // reducer as its working copy; the map it came from never changes.
    class Transient {
    public:
        explicit Transient(const ControlMap& from);
        // nullptr when absent.
        ControlPtr get(std::string_view id) const;
        bool contains(std::string_view id) const { return get(id) != nullptr; }
        void set(const std::string& id, ControlPtr control);
        // True when the id was present.
        bool erase(std::string_view id);
        std::size_t size() const { return size_; }
        // The map as it is now; later edits of this transient do not change it.
        ControlMap persistent();

    private:
        NodePtr root_;
        std::size_t size_ = 0;
        std::uint64_t edit_ = 0;
    };

    ControlMap();

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // The control stored under `id`, or nullptr.
    ControlPtr get(std::string_view id) const;
    bool contains(std::string_view id) const { return get(id) != nullptr; }
    // A new map with `id` → `control`.
    ControlMap set(const std::string& id, ControlPtr control) const;
    // A new map without `id`.
    ControlMap erase(std::string_view id) const;
    Transient transient() const { return Transient(*this); }

    // Calls fn(id, control) for every entry, in no particular order.
    void forEach(const std::function<void(const std::string&, const ControlPtr&)>& fn) const;
    std::vector<std::string> keys() const;

    // Same ids with equal control records (record equality, not identity).
    bool operator==(const ControlMap& other) const;
    // True when both maps share the same storage (then they are certainly equal).
    bool sameAs(const ControlMap& other) const { return root_ == other.root_; }

    // Calls fn(id) for every id that was added, removed or given another record between `from`
    // and `to`. Parts that the two maps share are skipped, so the cost follows the size of the
    // change. Ids whose record was replaced by an equal one may be reported too.
    static void diff(const ControlMap& from, const ControlMap& to,
                     const std::function<void(const std::string&)>& fn);

private:
    NodePtr root_;
    std::size_t size_ = 0;
};

} // namespace torvo
