#pragma once

#include <QColor>
#include <array>
#include <optional>
#include <string_view>

namespace torvo {

enum class Brightness { Light, Dark };

// The color roles of a scheme, in the order of their theme keys.
enum class ColorRole {
    Primary,
    OnPrimary,
    PrimaryContainer,
    OnPrimaryContainer,
    Secondary,
    OnSecondary,
    SecondaryContainer,
    OnSecondaryContainer,
    Tertiary,
    OnTertiary,
    TertiaryContainer,
    OnTertiaryContainer,
    Error,
    OnError,
    ErrorContainer,
    OnErrorContainer,
    Surface,
    OnSurface,
    SurfaceContainerHighest,
    OnSurfaceVariant,
    Outline,
    OutlineVariant,
    Shadow,
    Scrim,
    InverseSurface,
    OnInverseSurface,
    InversePrimary,
    SurfaceTint,
    PrimaryFixed,
    PrimaryFixedDim,
    OnPrimaryFixed,
    OnPrimaryFixedVariant,
    SecondaryFixed,
    SecondaryFixedDim,
    OnSecondaryFixed,
    OnSecondaryFixedVariant,
    TertiaryFixed,
    TertiaryFixedDim,
    OnTertiaryFixed,
    OnTertiaryFixedVariant,
    SurfaceBright,
    SurfaceDim,
    SurfaceContainer,
    SurfaceContainerLow,
    SurfaceContainerLowest,
    SurfaceContainerHigh,
};
inline constexpr int kColorRoleCount = 46;

// The theme key of a role ("surface_variant" for SurfaceContainerHighest), and the role of a
// key; nullopt for anything else.
std::string_view colorRoleKey(ColorRole role);
std::optional<ColorRole> colorRoleFromKey(std::string_view key);
// The camel-case name of a role as the theme's color names use it ("surfaceContainerHighest").
std::string_view colorRoleName(ColorRole role);
std::optional<ColorRole> colorRoleFromName(std::string_view name);

struct ColorScheme {
    Brightness brightness = Brightness::Light;
    std::array<QColor, kColorRoleCount> roles;

    const QColor& operator[](ColorRole r) const { return roles[static_cast<int>(r)]; }
    QColor& operator[](ColorRole r) { return roles[static_cast<int>(r)]; }
    bool operator==(const ColorScheme&) const = default;
};

// The Material 3 tonal scheme of a seed color for a brightness.
ColorScheme colorSchemeFromSeed(QColor seed, Brightness brightness);

// A Material 2 scheme from the shades of a primary swatch: shade 500 is the primary color,
// shade 200 colors the light background, shade 700 the dark primary variant.
struct Swatch {
    QColor shade50, shade100, shade200, shade300, shade400, shade500, shade600, shade700, shade800,
        shade900;
};
ColorScheme colorSchemeFromSwatch(const Swatch& swatch, Brightness brightness);

} // namespace torvo
