#pragma once

#include <QString>
#include <optional>

namespace torvo::wm {

// The desktop window's state as read from the window manager; every member may be absent.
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
    QString toString() const;
};

struct PaddingData {
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;
    bool operator==(const PaddingData&) const = default;
};

// Safe-area data of the drawing surface.
struct PageMediaData {
    PaddingData padding;
    PaddingData viewPadding;
    PaddingData viewInsets;
    bool operator==(const PageMediaData&) const = default;
    QString toJson() const;
};

enum class Brightness { Light, Dark };

inline QString brightnessName(Brightness b) {
    return b == Brightness::Dark ? "dark" : "light";
}

} // namespace torvo::wm
