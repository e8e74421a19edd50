#pragma once
// Colours: the colour text grammar ("#RRGGBB", "0xAARRGGBB", palette names, theme role names,
// any of them followed by ",opacity"), the palette tables and state-dependent colours.

#include "decode/Enums.h"
#include "decode/Result.h"
#include "decode/WidgetState.h"

#include <QColor>
#include <cstdint>
#include <optional>
#include <string_view>

namespace torvo {

// A 32-bit ARGB colour (alpha in the top byte). Colours of the iOS-style palette are dynamic:
// they also carry a dark variant and act as their light value unless the element that draws
// them resolves them against the current brightness.
struct Color {
    std::uint32_t argb = 0xFF000000;
    std::optional<std::uint32_t> dark; // dynamic colours only

    constexpr Color() = default;
    constexpr explicit Color(std::uint32_t value, std::optional<std::uint32_t> darkValue = {})
        : argb(value), dark(darkValue) {}

    int alpha() const { return int(argb >> 24); }
    bool isDynamic() const { return dark.has_value(); }
    // The same colour (and dark variant) with alpha `a` (0..255).
    Color withAlpha(int a) const;
    // The value to draw with the given brightness.
    std::uint32_t resolve(Brightness brightness) const {
        return brightness == Brightness::dark && dark ? *dark : argb;
    }
    QColor toQColor() const { return QColor::fromRgba(argb); }
    QColor toQColor(Brightness brightness) const { return QColor::fromRgba(resolve(brightness)); }

    bool operator==(const Color&) const = default;
};

// The roles of a Material colour scheme that colour texts can name.
enum class ColorRole {
    primary,
    onPrimary,
    primaryContainer,
    onPrimaryContainer,
    secondary,
    onSecondary,
    secondaryContainer,
    onSecondaryContainer,
    tertiary,
    onTertiary,
    tertiaryContainer,
    onTertiaryContainer,
    error,
    onError,
    errorContainer,
    onErrorContainer,
    outline,
    outlineVariant,
    background,
    onBackground,
    surface,
    onSurface,
    surfaceContainerHighest,
    onSurfaceVariant,
    surfaceTint,
    inverseSurface,
    onInverseSurface,
    inversePrimary,
    shadow,
    scrim,
};

// The colour scheme of the current theme, as the colour decoders see it. The theme layer
// implements it; decoders take it by pointer, null where no theme applies (inside the theme's
// own decoding), and then theme role names are not colours.
class ColorScheme {
public:
    virtual ~ColorScheme() = default;
    // The colour of `role`, or none when the scheme leaves that role unset.
    virtual std::optional<Color> color(ColorRole role) const = 0;
};

// A colour text: "#"/"0x" hexadecimal, or a name; an optional ",opacity" replaces the alpha.
// Empty or absent text, and names that are no colour, give none. Non-hexadecimal digits after
// "#" or "0x" are an error.
Result<std::optional<Color>> colorFromString(AttrText text, const ColorScheme* scheme = nullptr);
// The same with a default for "no colour"; errors stay errors.
Result<std::optional<Color>> parseColor(AttrText text, const ColorScheme* scheme,
                                        std::optional<Color> fallback = {});
// A colour name (no prefix, no opacity): theme role, plain, Material swatch, iOS-style, accent.
std::optional<Color> namedColor(std::string_view name, const ColorScheme* scheme = nullptr);
// The colour of a theme role name (any case), with the scheme's fallbacks for unset roles.
std::optional<Color> themeColor(std::string_view name, const ColorScheme& scheme);
// Hexadecimal digits: 6 digits are opaque RRGGBB, otherwise the low 32 bits of the number
// (8 digits are AARRGGBB). Anything but hex digits, or none, is an error.
Result<Color> colorFromHex(std::string_view digits);

// A state map of colours: a JSON object of state keys to colour texts, or one colour text for
// every state. Absent text gives none; malformed JSON or a value that is not a string is an
// error; a text that is no colour leaves its states without a colour.
Result<std::optional<WidgetStateMap<Color>>> parseWidgetStateColor(AttrText text,
                                                                   const ColorScheme* scheme);
Result<std::optional<WidgetStateMap<Color>>> widgetStateColorFromJson(const Json& json,
                                                                      const ColorScheme* scheme);

// Red, green and blue times 0.6, rounded; alpha kept.
Color darken(Color color);
// Linear interpolation of each ARGB channel (t in 0..1).
Color lerpColor(Color a, Color b, double t);

namespace decode_detail {
// A JSON colour value: null gives none, a string is a colour text, anything else is an error.
std::optional<Color> colorOf(const Json& value, const ColorScheme* scheme);
} // namespace decode_detail

} // namespace torvo
