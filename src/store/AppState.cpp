/*
 * Helpers for AppState: display names, the fixed breakpoints, the start state, and
 * copy-with-changes. copyWith copies the whole state, then replaces only the fields whose Changes
 * entry holds a value. The two comparisons split the state differently: operator== looks at four
 * fields including controls, while fieldsDiffer looks at every field except controls.
 */
#include "store/AppState.h"

#include "protocol/NumberText.h"

namespace torvo {

std::string_view brightnessName(Brightness brightness) {
    // Any value other than dark gives "light".
    return brightness == Brightness::dark ? "dark" : "light";
}

std::string PageSize::toString() const {
    return "Size(" + numberText(width) + ", " + numberText(height) + ")";
}

// Picked at compile time: every platform that is neither Windows nor Apple reports "linux".
std::string_view hostPlatformName() {
#if defined(_WIN32)
    return "windows";
#elif defined(__APPLE__)
    return "macos";
#else
    return "linux";
#endif
}

const Breakpoints& AppState::breakpoints() const {
    // Built once on the first call; every state returns this same map by reference.
    static const Breakpoints kBreakpoints = {{"xs", 0},   {"sm", 576},  {"md", 768},
                                             {"lg", 992}, {"xl", 1200}, {"xxl", 1400}};
    return kBreakpoints;
}

AppState AppState::initial() {
    AppState state;
    // The map starts with the single key "page", whose Control has the id and type "page" and
    // every other argument empty.
    state.controls = ControlMap().set(
        "page", std::make_shared<const Control>("page", "", "page", std::string(),
                                                std::vector<std::string>{}, AttrMap{}));
    return state;
}

AppState AppState::copyWith(Changes c) const {
    AppState s = *this;
    if (c.pageUri)
        s.pageUri = std::move(c.pageUri);
    if (c.assetsDir)
        s.assetsDir = std::move(*c.assetsDir);
    if (c.route)
        s.route = std::move(*c.route);
    if (c.deepLinkingRoute)
        s.deepLinkingRoute = std::move(*c.deepLinkingRoute);
    if (c.sessionId)
        s.sessionId = std::move(*c.sessionId);
    if (c.isLoading)
        s.isLoading = *c.isLoading;
    if (c.isRegistered)
        s.isRegistered = *c.isRegistered;
    if (c.reconnectDelayMs)
        s.reconnectDelayMs = *c.reconnectDelayMs;
    if (c.error)
        s.error = std::move(*c.error);
    if (c.size)
        s.size = *c.size;
    if (c.displayBrightness)
        s.displayBrightness = *c.displayBrightness;
    if (c.media)
        s.media = *c.media;
    if (c.controls)
        s.controls = std::move(*c.controls);
    return s;
}

// States that differ only in route, size or media still compare equal here.
bool AppState::operator==(const AppState& other) const {
    return isLoading == other.isLoading && error == other.error && sessionId == other.sessionId &&
           controls == other.controls;
}

bool AppState::fieldsDiffer(const AppState& o) const {
    // sessionId, isLoading and error are checked by both operator== and fieldsDiffer. For example,
    // a change of error alone makes operator== false and fieldsDiffer true.
    return pageUri != o.pageUri || assetsDir != o.assetsDir || route != o.route ||
           deepLinkingRoute != o.deepLinkingRoute || sessionId != o.sessionId ||
           isLoading != o.isLoading || isRegistered != o.isRegistered ||
           reconnectDelayMs != o.reconnectDelayMs || error != o.error || size != o.size ||
           displayBrightness != o.displayBrightness || media != o.media;
}

} // namespace torvo
