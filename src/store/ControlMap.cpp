/*
 * Implements the persistent control map as a hash array mapped trie. Each level takes five bits of
 * a key's hash to choose one of 32 slots, and each used slot holds either one inline entry or a
 * child node; once the shift reaches 64, a node is a plain list. Trie works on raw nodes, and
 * ControlMap and Transient wrap it around a root and a size. A node is changed in place only when
 * its edit token matches the editing Transient; any other node on the path is copied first.
 */
#include "store/ControlMap.h"

#include <atomic>
#include <bit>

namespace torvo {

namespace {
constexpr unsigned kBits = 5;
constexpr unsigned kMask = (1u << kBits) - 1;
// Below this depth the hash is used up; such nodes are plain lists of colliding entries.
constexpr unsigned kMaxShift = 64;

// Tokens start at 1, so nodes with edit 0, like the root of a new map, are always copied before a
// change.
std::uint64_t newEdit() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

std::size_t hashOf(std::string_view key) {
    return std::hash<std::string_view>{}(key);
}
} // namespace

// Bit i of dataMap marks slot i as an inline entry and bit i of nodeMap marks it as a child; the
// two maps never share a bit. data and children hold only the used slots, in slot order. edit
// names the Transient that may change the node in place.
struct ControlMap::Node {
    struct Entry {
        std::string key;
        std::size_t hash;
        ControlPtr value;
    };
    std::uint32_t dataMap = 0;
    std::uint32_t nodeMap = 0;
    std::vector<Entry> data;
    std::vector<NodePtr> children;
    std::uint64_t edit = 0;
};

namespace detail {

struct Trie {
    using Node = ControlMap::Node;
    using NodePtr = std::shared_ptr<Node>;
    using Entry = Node::Entry;

    // E.g. hash 101 (binary 1100101) gives slot 5 at shift 0 and slot 3 at shift 5.
    static unsigned bitPos(std::size_t hash, unsigned shift) {
        return static_cast<unsigned>((hash >> shift) & kMask);
    }
    // Counts the used slots below bit, e.g. map 10110 and bit 10000 give popcount(0110) = 2.
    static unsigned index(std::uint32_t map, std::uint32_t bit) {
        return static_cast<unsigned>(std::popcount(map & (bit - 1)));
    }

    // The copy shares the children; the caller must put it into the parent in place of n.
    static NodePtr editable(const NodePtr& n, std::uint64_t edit) {
        if (n->edit == edit)
            return n;
        auto copy = std::make_shared<Node>(*n);
        copy->edit = edit;
        return copy;
    }

    static ControlPtr get(const Node* n, std::string_view key, std::size_t hash) {
        for (unsigned shift = 0; n; shift += kBits) {
            if (shift >= kMaxShift) {
                for (const Entry& e : n->data)
                    if (e.key == key)
                        return e.value;
                return nullptr;
            }
            std::uint32_t bit = 1u << bitPos(hash, shift);
            if (n->dataMap & bit) {
                const Entry& e = n->data[index(n->dataMap, bit)];
                // A slot holds one entry, so another key there means the id is absent.
                return e.key == key ? e.value : nullptr;
            }
            if (!(n->nodeMap & bit))
                return nullptr;
            n = n->children[index(n->nodeMap, bit)].get();
        }
        return nullptr;
    }

    // Builds the subtree for two entries whose hashes agree above shift. Equal next slots add one
    // child per level; differing ones go inline in slot order, e.g. slots 7 and 2 store b first.
    static NodePtr mergeTwo(Entry a, Entry b, unsigned shift, std::uint64_t edit) {
        auto n = std::make_shared<Node>();
        n->edit = edit;
        if (shift >= kMaxShift) {
            n->data.push_back(std::move(a));
            n->data.push_back(std::move(b));
            return n;
        }
        unsigned pa = bitPos(a.hash, shift);
        unsigned pb = bitPos(b.hash, shift);
        if (pa == pb) {
            n->nodeMap = 1u << pa;
            n->children.push_back(mergeTwo(std::move(a), std::move(b), shift + kBits, edit));
        } else {
            n->dataMap = (1u << pa) | (1u << pb);
            if (pa < pb) {
                n->data.push_back(std::move(a));
                n->data.push_back(std::move(b));
            } else {
                n->data.push_back(std::move(b));
                n->data.push_back(std::move(a));
            }
        }
        return n;
    }

    // Returns n itself when nothing changed, so parents skip their copy and the map stays sameAs;
    // values are compared by pointer. added is set only for a new key.
    static NodePtr assoc(const NodePtr& n, unsigned shift, std::size_t hash, const std::string& key,
                         const ControlPtr& value, std::uint64_t edit, bool& added) {
        if (shift >= kMaxShift) {
            for (std::size_t i = 0; i < n->data.size(); ++i) {
                if (n->data[i].key == key) {
                    if (n->data[i].value == value)
                        return n;
                    NodePtr e = editable(n, edit);
                    e->data[i].value = value;
                    return e;
                }
            }
            NodePtr e = editable(n, edit);
            e->data.push_back({key, hash, value});
            added = true;
            return e;
        }
        std::uint32_t bit = 1u << bitPos(hash, shift);
        if (n->dataMap & bit) {
            unsigned idx = index(n->dataMap, bit);
            const Entry& d = n->data[idx];
            if (d.key == key) {
                if (d.value == value)
                    return n;
                NodePtr e = editable(n, edit);
                e->data[idx].value = value;
                return e;
            }
            // Another key holds the slot, so both move one level down. d is copied into mergeTwo
            // before the erase below, since when editable returns n, d points into that same
            // vector.
            NodePtr sub = mergeTwo(d, Entry{key, hash, value}, shift + kBits, edit);
            NodePtr e = editable(n, edit);
            e->data.erase(e->data.begin() + idx);
            e->dataMap ^= bit;
            e->nodeMap |= bit;
            e->children.insert(e->children.begin() + index(e->nodeMap, bit), std::move(sub));
            added = true;
            return e;
        }
        if (n->nodeMap & bit) {
            unsigned idx = index(n->nodeMap, bit);
            const NodePtr& child = n->children[idx];
            NodePtr updated = assoc(child, shift + kBits, hash, key, value, edit, added);
            // The child is unchanged, or it was already edited in place by this edit, so n needs
            // no copy.
            if (updated == child)
                return n;
            NodePtr e = editable(n, edit);
            e->children[idx] = std::move(updated);
            return e;
        }
        NodePtr e = editable(n, edit);
        e->data.insert(e->data.begin() + index(n->dataMap, bit), Entry{key, hash, value});
        e->dataMap |= bit;
        added = true;
        return e;
    }

    // Returns nullptr when the node becomes empty.
    static NodePtr dissoc(const NodePtr& n, unsigned shift, std::size_t hash, std::string_view key,
                          std::uint64_t edit, bool& removed) {
        if (shift >= kMaxShift) {
            for (std::size_t i = 0; i < n->data.size(); ++i) {
                if (n->data[i].key == key) {
                    NodePtr e = editable(n, edit);
                    e->data.erase(e->data.begin() + i);
                    removed = true;
                    return e->data.empty() ? nullptr : e;
                }
            }
            return n;
        }
        std::uint32_t bit = 1u << bitPos(hash, shift);
        if (n->dataMap & bit) {
            unsigned idx = index(n->dataMap, bit);
            if (n->data[idx].key != key)
                return n;
            NodePtr e = editable(n, edit);
            e->data.erase(e->data.begin() + idx);
            e->dataMap ^= bit;
            removed = true;
            // A node left with a single entry or child is not folded into its parent, so equal key
            // sets can form differently shaped tries.
            return e->data.empty() && e->children.empty() ? nullptr : e;
        }
        if (n->nodeMap & bit) {
            unsigned idx = index(n->nodeMap, bit);
            const NodePtr& child = n->children[idx];
            NodePtr updated = dissoc(child, shift + kBits, hash, key, edit, removed);
            // removed, not pointer equality, tells whether anything changed, since a child edited
            // in place comes back as the same pointer.
            if (!removed)
                return n;
            if (!updated) {
                NodePtr e = editable(n, edit);
                e->children.erase(e->children.begin() + idx);
                e->nodeMap ^= bit;
                return e->data.empty() && e->children.empty() ? nullptr : e;
            }
            if (updated == child)
                return n;
            NodePtr e = editable(n, edit);
            e->children[idx] = std::move(updated);
            return e;
        }
        return n;
    }

    static void forEach(const Node* n,
                        const std::function<void(const std::string&, const ControlPtr&)>& fn) {
        if (!n)
            return;
        for (const Entry& e : n->data)
            fn(e.key, e.value);
        for (const NodePtr& c : n->children)
            forEach(c.get(), fn);
    }

    static void allKeys(const Node* n, const std::function<void(const std::string&)>& fn) {
        forEach(n, [&](const std::string& k, const ControlPtr&) { fn(k); });
    }

    // One entry on one side against a whole subtree on the other.
    static void diffEntryNode(const Entry& entry, const Node* node,
                              const std::function<void(const std::string&)>& fn) {
        // Reports each key of the subtree except entry's key when it maps to the same pointer,
        // plus entry's key if the subtree lacks it; e.g. x→p against {x→p, y→q} reports y.
        bool found = false;
        forEach(node, [&](const std::string& k, const ControlPtr& v) {
            if (k == entry.key) {
                found = true;
                if (v != entry.value)
                    fn(k);
            } else {
                fn(k);
            }
        });
        if (!found)
            fn(entry.key);
    }

    // Identical pointers are skipped without a walk, so subtrees shared by both maps cost nothing.
    static void diff(const Node* a, const Node* b, unsigned shift,
                     const std::function<void(const std::string&)>& fn) {
        if (a == b)
            return;
        if (!a || !b) {
            allKeys(a ? a : b, fn);
            return;
        }
        if (shift >= kMaxShift) {
            for (const Entry& e : a->data) {
                ControlPtr other;
                for (const Entry& f : b->data)
                    if (f.key == e.key)
                        other = f.value;
                if (other != e.value)
                    fn(e.key);
            }
            for (const Entry& f : b->data) {
                bool inA = false;
                for (const Entry& e : a->data)
                    inA = inA || e.key == f.key;
                if (!inA)
                    fn(f.key);
            }
            return;
        }
        // Slots used on either side, as entry or child.
        std::uint32_t used = a->dataMap | a->nodeMap | b->dataMap | b->nodeMap;
        while (used) {
            // Lowest set bit, e.g. 10100 gives 00100; clearing it visits the slots upward.
            std::uint32_t bit = used & (~used + 1);
            used ^= bit;
            const Entry* ea = (a->dataMap & bit) ? &a->data[index(a->dataMap, bit)] : nullptr;
            const Entry* eb = (b->dataMap & bit) ? &b->data[index(b->dataMap, bit)] : nullptr;
            const Node* na =
                (a->nodeMap & bit) ? a->children[index(a->nodeMap, bit)].get() : nullptr;
            const Node* nb =
                (b->nodeMap & bit) ? b->children[index(b->nodeMap, bit)].get() : nullptr;
            // Different keys in one slot mean one was removed and another added.
            if (ea && eb) {
                if (ea->key != eb->key) {
                    fn(ea->key);
                    fn(eb->key);
                } else if (ea->value != eb->value) {
                    fn(ea->key);
                }
            } else if (na && nb) {
                diff(na, nb, shift + kBits, fn);
            } else if (ea && nb) {
                diffEntryNode(*ea, nb, fn);
            } else if (na && eb) {
                diffEntryNode(*eb, na, fn);
            } else if (ea || eb) {
                fn((ea ? ea : eb)->key);
            } else {
                // A subtree on one side only: all its keys differ.
                allKeys(na ? na : nb, fn);
            }
        }
    }
};

} // namespace detail

ControlMap::ControlMap() : root_(std::make_shared<Node>()) {}

// A fresh token means the first change copies the path instead of touching nodes of from.
ControlMap::Transient::Transient(const ControlMap& from)
    : root_(from.root_), size_(from.size_), edit_(newEdit()) {}

ControlPtr ControlMap::Transient::get(std::string_view id) const {
    return detail::Trie::get(root_.get(), id, hashOf(id));
}

// size_ grows only when assoc stored a new key.
void ControlMap::Transient::set(const std::string& id, ControlPtr control) {
    bool added = false;
    root_ = detail::Trie::assoc(root_, 0, hashOf(id), id, control, edit_, added);
    if (added)
        ++size_;
}

bool ControlMap::Transient::erase(std::string_view id) {
    bool removed = false;
    NodePtr updated = detail::Trie::dissoc(root_, 0, hashOf(id), id, edit_, removed);
    if (!removed)
        return false;
    // assoc reads the node it is given, so an emptied trie gets a new empty root instead of
    // nullptr.
    root_ = updated ? updated : std::make_shared<Node>();
    --size_;
    return true;
}

// The returned map shares the current root and size without copying a node.
ControlMap ControlMap::Transient::persistent() {
    ControlMap map;
    map.root_ = root_;
    map.size_ = size_;
    edit_ = newEdit(); // nodes handed out are frozen from now on
    return map;
}

ControlPtr ControlMap::get(std::string_view id) const {
    return detail::Trie::get(root_.get(), id, hashOf(id));
}

// Only the path to id is new; storing the same pointer again yields a map sameAs this one.
ControlMap ControlMap::set(const std::string& id, ControlPtr control) const {
    Transient t(*this);
    t.set(id, std::move(control));
    return t.persistent();
}

ControlMap ControlMap::erase(std::string_view id) const {
    Transient t(*this);
    t.erase(id);
    return t.persistent();
}

void ControlMap::forEach(
    const std::function<void(const std::string&, const ControlPtr&)>& fn) const {
    detail::Trie::forEach(root_.get(), fn);
}

std::vector<std::string> ControlMap::keys() const {
    std::vector<std::string> out;
    out.reserve(size_);
    forEach([&](const std::string& k, const ControlPtr&) { out.push_back(k); });
    return out;
}

// Same storage or different sizes decide at once. Otherwise each id that diff reports is checked
// by record value, so an equal replacement record keeps the maps equal and an id on one side only
// does not.
bool ControlMap::operator==(const ControlMap& other) const {
    if (sameAs(other))
        return true;
    if (size_ != other.size_)
        return false;
    bool equal = true;
    diff(*this, other, [&](const std::string& id) {
        // After a mismatch, later reports are ignored, though diff still walks on.
        if (!equal)
            return;
        ControlPtr a = get(id);
        ControlPtr b = other.get(id);
        equal = a && b && *a == *b;
    });
    return equal;
}

void ControlMap::diff(const ControlMap& from, const ControlMap& to,
                      const std::function<void(const std::string&)>& fn) {
    detail::Trie::diff(from.root_.get(), to.root_.get(), 0, fn);
}

} // namespace torvo
