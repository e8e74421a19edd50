#pragma once

#include <QColor>
#include <array>
#include <optional>
#include <string_view>

namespace torvo {

// The color roles of a scheme, in the order of their theme keys.
enum class SchemeRole {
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
inline constexpr int kSchemeRoleCount = 46;

// The theme key of a role ("surface_variant" for SurfaceContainerHighest), and the role of a
// key; nullopt for anything else.
std::string_view schemeRoleKey(SchemeRole role);
std::optional<SchemeRole> schemeRoleFromKey(std::string_view key);
// The camel-case name of a role as the theme's color names use it ("surfaceContainerHighest").
std::string_view schemeRoleName(SchemeRole role);
std::optional<SchemeRole> schemeRoleFromName(std::string_view name);

struct SchemeColors {
    bool dark = false;
    std::array<QColor, kSchemeRoleCount> roles;

    const QColor& operator[](SchemeRole r) const { return roles[static_cast<int>(r)]; }
    QColor& operator[](SchemeRole r) { return roles[static_cast<int>(r)]; }
    bool operator==(const SchemeColors&) const = default;
};

// The Material 3 tonal scheme of a seed color for the light or the dark brightness.
SchemeColors colorSchemeFromSeed(QColor seed, bool dark);

// A Material 2 scheme from the shades of a primary swatch: shade 500 is the primary color,
// shade 200 colors the light background, shade 700 the dark primary variant.
struct Swatch {
    QColor shade50, shade100, shade200, shade300, shade400, shade500, shade600, shade700, shade800,
        shade900;
};
SchemeColors colorSchemeFromSwatch(const Swatch& swatch, bool dark);

} // namespace torvo
