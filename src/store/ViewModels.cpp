/*
 * Builds value snapshots of the store for views: a control with its children, a list of controls,
 * a visible subtree, the nearest ancestor of a given type, page arguments, media and size, and the
 * page's target platform. Each fromStore reads through Store::control or Store::fields, so a
 * binding evaluating it depends only on the controls or fields it touched. The operator==
 * overloads compare controls by content through sameControl, so a snapshot rebuilt from records
 * equal in content compares equal to the old one. Tree building and ancestor walks track ids so
 * that a cycle in the child or parent links ends the walk.
 */
#include "store/ViewModels.h"

#include <unordered_set>

namespace torvo {

// Equal when the pointers are identical (both null included) or both are non-null with equal
// records; one null and one non-null are unequal.
bool sameControl(const ControlPtr& a, const ControlPtr& b) {
    return a == b || (a && b && *a == *b);
}

namespace {
// Compares position by position, so the same controls in another order are unequal.
bool sameControls(const std::vector<ControlPtr>& a, const std::vector<ControlPtr>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!sameControl(a[i], b[i]))
            return false;
    return true;
}

// path holds only the ids on the current root-to-node chain, erased on the way back up: a child
// already on the chain is skipped (a→b→a stops at the second a), while one control under two
// parents appears in both subtrees. Absent or invisible children are dropped with their whole
// subtrees; the root itself is not checked for visibility.
ControlTreeViewModel buildTree(const Store& store, const ControlPtr& control,
                               std::unordered_set<std::string>& path) {
    ControlTreeViewModel vm{control, {}};
    if (!control)
        return vm;
    path.insert(control->id);
    for (const std::string& childId : control->childIds) {
        if (path.count(childId))
            continue; // a cycle
        ControlPtr child = store.control(childId);
        if (child && child->isVisible())
            vm.children.push_back(buildTree(store, child, path));
    }
    path.erase(control->id);
    return vm;
}
} // namespace

// Children whose ids have no control are skipped, so children may be shorter than childIds; the
// const_cast gives Dispatcher the non-const Store pointer that dispatch needs.
std::optional<ControlViewModel> ControlViewModel::fromStore(const Store& store,
                                                            std::string_view id) {
    ControlPtr control = store.control(id);
    if (!control)
        return std::nullopt;
    ControlViewModel vm{control, {}, Dispatcher{const_cast<Store*>(&store)}};
    vm.children.reserve(control->childIds.size());
    for (const std::string& childId : control->childIds)
        if (ControlPtr child = store.control(childId))
            vm.children.push_back(std::move(child));
    return vm;
}

bool ControlViewModel::operator==(const ControlViewModel& other) const {
    return sameControl(control, other.control) && sameControls(children, other.children);
}

ControlsViewModel ControlsViewModel::fromStore(const Store& store,
                                               const std::vector<std::string>& ids) {
    ControlsViewModel vm;
    vm.controlViews.reserve(ids.size());
    // Ids with no control are dropped; the rest keep the order of ids.
    for (const std::string& id : ids)
        if (auto c = ControlViewModel::fromStore(store, id))
            vm.controlViews.push_back(std::move(*c));
    return vm;
}

ControlTreeViewModel ControlTreeViewModel::fromStore(const Store& store,
                                                     const ControlPtr& control) {
    std::unordered_set<std::string> path;
    return buildTree(store, control, path);
}

bool ControlTreeViewModel::operator==(const ControlTreeViewModel& other) const {
    return sameControl(control, other.control) && children == other.children;
}

// Starts at the parent of id's control, never the control itself, and compares types
// case-insensitively, so ancestorType "Row" matches a parent of type "row". It yields empty when
// the chain ends, a parent is absent, or an id repeats.
ControlAncestorViewModel ControlAncestorViewModel::fromStore(const Store& store,
                                                             std::string_view id,
                                                             std::string_view ancestorType) {
    std::string wanted = toLower(ancestorType);
    ControlPtr current = store.control(id);
    std::unordered_set<std::string> seen;
    while (current && !current->parentId.empty()) {
        if (!seen.insert(current->id).second)
            return {};
        ControlPtr parent = store.control(current->parentId);
        if (parent && toLower(parent->type) == wanted)
            return {parent};
        current = parent;
    }
    return {};
}

bool ControlAncestorViewModel::operator==(const ControlAncestorViewModel& other) const {
    return sameControl(ancestor, other.ancestor);
}

PageArgsModel PageArgsModel::fromStore(const Store& store) {
    const AppState& s = store.fields();
    return {s.pageUri, s.assetsDir};
}

PageMediaViewModel PageMediaViewModel::fromStore(const Store& store) {
    const AppState& s = store.fields();
    return {s.isRegistered, s.size, s.displayBrightness, s.media,
            Dispatcher{const_cast<Store*>(&store)}};
}

bool PageMediaViewModel::operator==(const PageMediaViewModel& o) const {
    return size == o.size && displayBrightness == o.displayBrightness && dispatch == o.dispatch &&
           isRegistered == o.isRegistered;
}

PageSizeViewModel PageSizeViewModel::fromStore(const Store& store) {
    const AppState& s = store.fields();
    return {s.size, &s.breakpoints()};
}

// Breakpoints are equal when the pointers match (both null included) or both point to equal
// values, so snapshots from different states with equal breakpoints compare equal.
bool PageSizeViewModel::operator==(const PageSizeViewModel& o) const {
    return size == o.size && (breakpoints == o.breakpoints ||
                              (breakpoints && o.breakpoints && *breakpoints == *o.breakpoints));
}

namespace {
// The search order for name matching in hostPlatform and pagePlatformFromStore.
constexpr TargetPlatform kPlatforms[] = {TargetPlatform::android, TargetPlatform::fuchsia,
                                         TargetPlatform::iOS,     TargetPlatform::linux,
                                         TargetPlatform::macOS,   TargetPlatform::windows};
}

std::string_view targetPlatformName(TargetPlatform p) {
    switch (p) {
    case TargetPlatform::android:
        return "android";
    case TargetPlatform::fuchsia:
        return "fuchsia";
    case TargetPlatform::iOS:
        return "iOS";
    case TargetPlatform::linux:
        return "linux";
    case TargetPlatform::macOS:
        return "macOS";
    case TargetPlatform::windows:
        return "windows";
    }
    // Reached only for a value outside the listed enumerators.
    return "linux";
}

// Only the names are lowercased, not the host string, so "ios" yields iOS while "iOS" matches
// nothing; an unmatched host gives linux.
TargetPlatform hostPlatform() {
    std::string_view host = hostPlatformName();
    for (TargetPlatform p : kPlatforms)
        if (toLower(targetPlatformName(p)) == host)
            return p;
    return TargetPlatform::linux;
}

// Reading through store.control makes a binding depend on the "page" control. The attribute is
// lowercased, so "MacOS" yields macOS; a missing page or an empty or unknown value falls back to
// hostPlatform.
TargetPlatform pagePlatformFromStore(const Store& store) {
    ControlPtr page = store.control("page");
    std::string wanted = page ? toLower(page->attrString("platform", "")) : std::string();
    for (TargetPlatform p : kPlatforms)
        if (toLower(targetPlatformName(p)) == wanted)
            return p;
    return hostPlatform();
}

bool isApplePlatform(TargetPlatform p) {
    return p == TargetPlatform::iOS || p == TargetPlatform::macOS;
}

} // namespace torvo
