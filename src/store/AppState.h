#pragma once
// The store's whole state.

#include "protocol/MediaData.h"
#include "store/ControlMap.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace torvo {

enum class Brightness { light, dark };
// "light" or "dark".
std::string_view brightnessName(Brightness brightness);

// Size of the page area in logical pixels.
struct PageSize {
    double width = 0;
    double height = 0;
    bool operator==(const PageSize&) const = default;
    // "Size(800.0, 600.0)", for debug lines.
    std::string toString() const;
};

// Width thresholds of the responsive layout: "xs" 0, "sm" 576, "md" 768, "lg" 992, "xl" 1200,
// "xxl" 1400.
using Breakpoints = std::map<std::string, double, std::less<>>;

// The lower-case name of the platform the client runs on ("linux", "windows", "macos").
std::string_view hostPlatformName();

struct AppState {
    std::optional<std::string> pageUri;
    std::string assetsDir;
    std::string route;
    std::string deepLinkingRoute; // route asked for while loading; sent after registration
    std::string sessionId;
    bool isLoading = true;
    bool isRegistered = false;
    int reconnectDelayMs = 0;
    std::string error;
    PageSize size;
    Brightness displayBrightness = Brightness::light;
    PageMediaData media;
    ControlMap controls;

    // The fixed breakpoints map (never changes).
    const Breakpoints& breakpoints() const;

    // The state at start: loading, and one control "page" of type "page".
    static AppState initial();

    // Fields to replace in copyWith; a field left empty keeps its value.
    struct Changes {
        std::optional<std::string> pageUri = std::nullopt;
        std::optional<std::string> assetsDir = std::nullopt;
        std::optional<std::string> route = std::nullopt;
        std::optional<std::string> deepLinkingRoute = std::nullopt;
        std::optional<std::string> sessionId = std::nullopt;
        std::optional<bool> isLoading = std::nullopt;
        std::optional<bool> isRegistered = std::nullopt;
        std::optional<int> reconnectDelayMs = std::nullopt;
        std::optional<std::string> error = std::nullopt;
        std::optional<PageSize> size = std::nullopt;
        std::optional<Brightness> displayBrightness = std::nullopt;
        std::optional<PageMediaData> media = std::nullopt;
        std::optional<ControlMap> controls = std::nullopt;
    };
    // Usage: state.copyWith({.isLoading = true, .error = ""}).
    AppState copyWith(Changes changes) const;

    // Equal when isLoading, error, sessionId and controls are equal.
    bool operator==(const AppState& other) const;
    // True when any field other than `controls` differs.
    bool fieldsDiffer(const AppState& other) const;
};

} // namespace torvo
