#pragma once

#include <optional>

namespace torvo {

// One drawer of a view or pagelet after a build: what the scaffold shows, the open marker kept in
// the local state (as read at build time) and the drawer control's "open" attribute.
struct DrawerSyncInput {
    bool scaffoldExists = false;
    bool drawerShownOpen = false;
    bool marker = false;
    bool openAttribute = false;
    bool otherDrawerShownOpen = false;
};

// What to do about it, in this order: close the other drawer, set the marker, dismiss (write back
// "open" = "false" and send "dismiss"), close this drawer, open it (1 ms later).
struct DrawerSyncActions {
    bool closeOther = false;
    std::optional<bool> marker;
    bool dismiss = false;
    bool close = false;
    bool open = false;
    bool operator==(const DrawerSyncActions&) const = default;
};

// A drawer the user closed is dismissed; "open" turning true opens it (closing the other one);
// "open" turning false while it is open closes it without a "dismiss".
DrawerSyncActions syncDrawer(const DrawerSyncInput& in);

// An index from the Python side for `count` items: none when out of range.
std::optional<int> checkedIndex(std::optional<long long> index, int count);

} // namespace torvo
