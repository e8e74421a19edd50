/*
 * Turns one drawer's build-time state into the actions to take on it, and range-checks item
 * indices from the Python side.
 */
#include "DrawerSync.h"

namespace torvo {

DrawerSyncActions syncDrawer(const DrawerSyncInput& in) {
    DrawerSyncActions out;
    if (in.scaffoldExists && !in.drawerShownOpen && in.marker) {
        out.marker = false;
        out.dismiss = true;
    }
    // This tests the marker as read, not as just cleared, so a dismissed drawer whose "open" is
    // still true is not reopened.
    if (in.openAttribute && !in.marker) {
        out.closeOther = in.otherDrawerShownOpen;
        out.open = true;
        out.marker = true;
    } else if (!in.openAttribute && in.marker) {
        out.close = in.drawerShownOpen;
        out.marker = false;
    }
    return out;
}

std::optional<int> checkedIndex(std::optional<long long> index, int count) {
    if (!index || *index < 0 || *index >= count)
        return std::nullopt;
    return int(*index);
}

} // namespace torvo
