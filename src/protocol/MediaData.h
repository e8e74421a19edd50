#pragma once
// Small value records of the page and the desktop window: safe-area paddings and window state.

#include "protocol/Json.h"

#include <optional>
#include <string>

namespace torvo {

// Four paddings in logical pixels.
struct PaddingData {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;

    bool operator==(const PaddingData&) const = default;

    // {"top", "right", "bottom", "left"}, always written as reals (0 → 0.0).
    Json toJson() const;
    // Reads the four numbers; a missing or non-number member throws ProtocolError.
    static PaddingData fromJson(const Json& json);
};

// Safe-area data of the page.
struct PageMediaData {
    PaddingData padding;
    PaddingData viewPadding;
    PaddingData viewInsets;

    bool operator==(const PageMediaData&) const = default;

    // {"padding", "view_padding", "view_insets"}.
    Json toJson() const;
    // The JSON text of toJson(), without white space.
    std::string toJsonText() const;
    static PageMediaData fromJson(const Json& json);
};

// The state of the desktop window as read from the window manager; every member may be absent.
struct WindowMediaData {
    std::optional<bool> isMaximized;
    std::optional<bool> isMinimized;
    std::optional<bool> isFullScreen;
    std::optional<bool> isFocused;
    std::optional<double> width;
    std::optional<double> height;
    std::optional<double> top;
    std::optional<double> left;

    bool operator==(const WindowMediaData&) const = default;

    // A readable one-line form for debug lines.
    std::string toString() const;
};

} // namespace torvo
