/*
 * Maps each scheme role to a snake_case key and a camelCase name, and builds complete light or
 * dark schemes. kRoleNames is indexed by role, and both reverse lookups search it.
 * colorSchemeFromSeed derives a CorePalette from the seed and gives every role one tone, chosen by
 * brightness. colorSchemeFromSwatch instead takes the swatch's 500 shade plus fixed colors, and
 * picks black or white on-colors by relative luminance.
 */
#include "SchemeColors.h"

#include "Hct.h"

#include <cmath>

namespace torvo {
namespace {

// The two lookup strings of one role.
struct RoleNames {
    std::string_view key;
    std::string_view name;
};

// The array is indexed by int(role), so entries must stay in SchemeRole order with
// kSchemeRoleCount of them. The key surface_variant is paired with the name
// surfaceContainerHighest, so both lookups reach the same entry.
constexpr std::array<RoleNames, kSchemeRoleCount> kRoleNames = {{
    {"primary", "primary"},
    {"on_primary", "onPrimary"},
    {"primary_container", "primaryContainer"},
    {"on_primary_container", "onPrimaryContainer"},
    {"secondary", "secondary"},
    {"on_secondary", "onSecondary"},
    {"secondary_container", "secondaryContainer"},
    {"on_secondary_container", "onSecondaryContainer"},
    {"tertiary", "tertiary"},
    {"on_tertiary", "onTertiary"},
    {"tertiary_container", "tertiaryContainer"},
    {"on_tertiary_container", "onTertiaryContainer"},
    {"error", "error"},
    {"on_error", "onError"},
    {"error_container", "errorContainer"},
    {"on_error_container", "onErrorContainer"},
    {"surface", "surface"},
    {"on_surface", "onSurface"},
    {"surface_variant", "surfaceContainerHighest"},
    {"on_surface_variant", "onSurfaceVariant"},
    {"outline", "outline"},
    {"outline_variant", "outlineVariant"},
    {"shadow", "shadow"},
    {"scrim", "scrim"},
    {"inverse_surface", "inverseSurface"},
    {"on_inverse_surface", "onInverseSurface"},
    {"inverse_primary", "inversePrimary"},
    {"surface_tint", "surfaceTint"},
    {"primary_fixed", "primaryFixed"},
    {"primary_fixed_dim", "primaryFixedDim"},
    {"on_primary_fixed", "onPrimaryFixed"},
    {"on_primary_fixed_variant", "onPrimaryFixedVariant"},
    {"secondary_fixed", "secondaryFixed"},
    {"secondary_fixed_dim", "secondaryFixedDim"},
    {"on_secondary_fixed", "onSecondaryFixed"},
    {"on_secondary_fixed_variant", "onSecondaryFixedVariant"},
    {"tertiary_fixed", "tertiaryFixed"},
    {"tertiary_fixed_dim", "tertiaryFixedDim"},
    {"on_tertiary_fixed", "onTertiaryFixed"},
    {"on_tertiary_fixed_variant", "onTertiaryFixedVariant"},
    {"surface_bright", "surfaceBright"},
    {"surface_dim", "surfaceDim"},
    {"surface_container", "surfaceContainer"},
    {"surface_container_low", "surfaceContainerLow"},
    {"surface_container_lowest", "surfaceContainerLowest"},
    {"surface_container_high", "surfaceContainerHigh"},
}};

// QColor::fromRgba reads the 0xAARRGGBB word directly, including the opaque alpha that Hct
// produces.
QColor fromArgb(Argb argb) {
    return QColor::fromRgba(argb);
}

// Relative luminance 0..1 from channels linearized with the sRGB curve; white gives 1 and black 0.
double relativeLuminance(const QColor& c) {
    auto lin = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.redF()) + 0.7152 * lin(c.greenF()) + 0.0722 * lin(c.blueF());
}

} // namespace

std::string_view schemeRoleKey(SchemeRole role) {
    // role must be below kSchemeRoleCount, because the array is indexed without a range check.
    return kRoleNames[int(role)].key;
}
std::string_view schemeRoleName(SchemeRole role) {
    return kRoleNames[int(role)].name;
}

std::optional<SchemeRole> schemeRoleFromKey(std::string_view key) {
    // Linear, exact and case-sensitive search; an unknown key gives nullopt.
    for (int i = 0; i < kSchemeRoleCount; ++i)
        if (kRoleNames[i].key == key)
            return SchemeRole(i);
    return std::nullopt;
}

std::optional<SchemeRole> schemeRoleFromName(std::string_view name) {
    // Matched the same way as keys, but against the camelCase names.
    for (int i = 0; i < kSchemeRoleCount; ++i)
        if (kRoleNames[i].name == name)
            return SchemeRole(i);
    return std::nullopt;
}

SchemeColors colorSchemeFromSeed(QColor seed, bool dark) {
    // Each role takes one tone from one palette. For example, primary is primary-palette tone 40
    // in light mode and tone 80 in dark mode.
    const CorePalette p = CorePalette::of(seed.rgb());
    const bool light = !dark;
    SchemeColors s;
    s.dark = dark;
    auto set = [&](SchemeRole role, const TonalPalette& palette, double lightTone,
                   double darkTone) {
        s[role] = fromArgb(palette.tone(light ? lightTone : darkTone));
    };
    using R = SchemeRole;
    // Accent groups: color, on color, container, on container.
    const std::array<std::pair<const TonalPalette*, R>, 4> groups = {{
        {&p.primary, R::Primary},
        {&p.secondary, R::Secondary},
        {&p.tertiary, R::Tertiary},
        {&p.error, R::Error},
    }};
    // f to f+3 are the color, its on color, its container and the container's on color, which
    // relies on that enum order. Light tones 40/100/90/10 become 80/20/30/90 in dark mode, keeping
    // each on color at the opposite end of the tone range from its background.
    for (auto [palette, first] : groups) {
        const int f = int(first);
        set(R(f), *palette, 40, 80);
        set(R(f + 1), *palette, 100, 20);
        set(R(f + 2), *palette, 90, 30);
        set(R(f + 3), *palette, 10, 90);
    }
    // Fixed roles keep their tones in both brightnesses.
    const std::array<std::pair<const TonalPalette*, R>, 3> fixed = {{
        {&p.primary, R::PrimaryFixed},
        {&p.secondary, R::SecondaryFixed},
        {&p.tertiary, R::TertiaryFixed},
    }};
    // Here f+1 to f+3 are fixed dim, on fixed and on fixed variant, again relying on the enum
    // order.
    for (auto [palette, first] : fixed) {
        const int f = int(first);
        set(R(f), *palette, 90, 90);
        set(R(f + 1), *palette, 80, 80);
        set(R(f + 2), *palette, 10, 10);
        set(R(f + 3), *palette, 30, 30);
    }
    set(R::Surface, p.neutral, 98, 6);
    set(R::OnSurface, p.neutral, 10, 90);
    set(R::SurfaceContainerHighest, p.neutral, 90, 22);
    set(R::OnSurfaceVariant, p.neutralVariant, 30, 80);
    set(R::Outline, p.neutralVariant, 50, 60);
    set(R::OutlineVariant, p.neutralVariant, 80, 30);
    set(R::Shadow, p.neutral, 0, 0);
    set(R::Scrim, p.neutral, 0, 0);
    set(R::InverseSurface, p.neutral, 20, 90);
    set(R::OnInverseSurface, p.neutral, 95, 20);
    set(R::InversePrimary, p.primary, 80, 40);
    // Copied only after the accent loop has set Primary; placed before the loop, it would copy a
    // value not yet set by this function.
    s[R::SurfaceTint] = s[R::Primary];
    set(R::SurfaceBright, p.neutral, 98, 24);
    set(R::SurfaceDim, p.neutral, 87, 6);
    set(R::SurfaceContainer, p.neutral, 94, 12);
    set(R::SurfaceContainerLow, p.neutral, 96, 10);
    set(R::SurfaceContainerLowest, p.neutral, 100, 4);
    set(R::SurfaceContainerHigh, p.neutral, 92, 17);
    return s;
}

SchemeColors colorSchemeFromSwatch(const Swatch& swatch, bool dark) {
    // A color is dark when black text on it would contrast less than white text.
    auto isDark = [](const QColor& c) {
        const double l = relativeLuminance(c);
        // Example: luminance 0.3 gives 0.35² = 0.1225 ≤ 0.15, so the color counts as dark and gets
        // white text. The boundary is at a luminance of about 0.337.
        return (l + 0.05) * (l + 0.05) <= 0.15;
    };
    auto onColor = [&](const QColor& c) {
        return isDark(c) ? QColor(Qt::white) : QColor(Qt::black);
    };
    using R = SchemeRole;
    SchemeColors s;
    s.dark = dark;
    // shade500 is the only swatch color read; every other role is a fixed color or derived from
    // it.
    const QColor primary = swatch.shade500;
    const QColor secondary = dark ? QColor(0x64, 0xff, 0xda) : primary; // teal accent 200
    const QColor surface = dark ? QColor(0x42, 0x42, 0x42) : QColor(Qt::white);
    const QColor error = QColor(0xd3, 0x2f, 0x2f); // red 700
    const QColor onSurface = dark ? QColor(Qt::white) : QColor(Qt::black);
    // There is no tonal palette on this path, so each container shares its accent's color, and
    // on-colors are black or white chosen by isDark.
    s[R::Primary] = s[R::PrimaryContainer] = s[R::SurfaceTint] = primary;
    s[R::OnPrimary] = s[R::OnPrimaryContainer] = onColor(primary);
    s[R::Secondary] = s[R::SecondaryContainer] = secondary;
    s[R::OnSecondary] = s[R::OnSecondaryContainer] = onColor(secondary);
    s[R::Tertiary] = s[R::TertiaryContainer] = secondary;
    s[R::OnTertiary] = s[R::OnTertiaryContainer] = onColor(secondary);
    s[R::Error] = s[R::ErrorContainer] = error;
    // The error on-color follows the scheme's brightness, not isDark.
    s[R::OnError] = s[R::OnErrorContainer] = dark ? QColor(Qt::black) : QColor(Qt::white);
    // Every surface tier gets the same color, so all light surfaces are white.
    for (R r : {R::Surface, R::SurfaceContainerHighest, R::SurfaceBright, R::SurfaceDim,
                R::SurfaceContainer, R::SurfaceContainerLow, R::SurfaceContainerLowest,
                R::SurfaceContainerHigh})
        s[r] = surface;
    s[R::OnSurface] = s[R::OnSurfaceVariant] = onSurface;
    // Outlines and the inverse roles reuse onSurface and surface, with the two swapped for the
    // inverse pair.
    s[R::Outline] = s[R::OutlineVariant] = onSurface;
    s[R::Shadow] = s[R::Scrim] = QColor(Qt::black);
    s[R::InverseSurface] = onSurface;
    s[R::OnInverseSurface] = surface;
    s[R::InversePrimary] = onSurface;
    // Fixed roles mirror the accents, and tertiary reuses secondary throughout.
    s[R::PrimaryFixed] = s[R::PrimaryFixedDim] = primary;
    s[R::OnPrimaryFixed] = s[R::OnPrimaryFixedVariant] = onColor(primary);
    s[R::SecondaryFixed] = s[R::SecondaryFixedDim] = secondary;
    s[R::OnSecondaryFixed] = s[R::OnSecondaryFixedVariant] = onColor(secondary);
    s[R::TertiaryFixed] = s[R::TertiaryFixedDim] = secondary;
    s[R::OnTertiaryFixed] = s[R::OnTertiaryFixedVariant] = onColor(secondary);
    return s;
}

} // namespace torvo
