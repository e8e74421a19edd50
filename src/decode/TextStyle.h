#pragma once
// Text styles, font weights, theme text style names, locales and the page's font map.

#include "decode/Color.h"
#include "decode/Enums.h"
#include "decode/Geometry.h"
#include "decode/Paint.h"
#include "decode/Result.h"
#include "decode/WidgetState.h"

#include <QFont>
#include <QLocale>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace torvo {

// Bits of "decoration".
enum TextDecorationBits : int { underline = 1, overline = 2, lineThrough = 4 };

// A text style; every property is optional (unset is inherited from the surrounding style).
struct TextStyle {
    std::optional<double> size;
    std::optional<int> weight;      // 100..900
    std::optional<double> wghtAxis; // the variable-font "wght" axis
    std::optional<bool> italic;     // only ever true
    std::optional<std::string> fontFamily;
    std::optional<double> height;  // line height as a multiple of the size
    std::optional<int> decoration; // TextDecorationBits; 0 is "none" set explicitly
    std::optional<TextDecorationStyle> decorationStyle;
    std::optional<Color> decorationColor;
    std::optional<double> decorationThickness;
    std::optional<Color> color;
    std::optional<Color> bgcolor;
    std::optional<std::vector<BoxShadow>> shadows;
    std::optional<Paint> foreground; // replaces the colour when set
    std::optional<double> letterSpacing;
    std::optional<double> wordSpacing;
    std::optional<TextOverflow> overflow;
    std::optional<TextBaseline> textBaseline;

    // This style with every property that `other` sets taken from `other`.
    TextStyle merged(const TextStyle& other) const;
    // `base` with this style's font properties applied.
    QFont toFont(QFont base = QFont()) const;
    bool operator==(const TextStyle&) const = default;
};

// "normal" 400, "bold" 700, "w100".."w900" (any case); anything else none.
std::optional<int> getFontWeight(std::string_view text);

Result<std::optional<TextStyle>> textStyleFromJson(const Json& json, const ColorScheme* scheme);
Result<std::optional<TextStyle>> parseTextStyle(AttrText text, const ColorScheme* scheme);
Result<std::optional<WidgetStateMap<TextStyle>>>
parseWidgetStateTextStyle(AttrText text, const ColorScheme* scheme);

// The text styles of a theme, by role. The theme layer implements it.
TORVO_ENUM(TextThemeStyle, displayLarge, displayMedium, displaySmall, headlineLarge, headlineMedium,
           headlineSmall, titleLarge, titleMedium, titleSmall, labelLarge, labelMedium, labelSmall,
           bodyLarge, bodyMedium, bodySmall)
class TextTheme {
public:
    virtual ~TextTheme() = default;
    virtual std::optional<TextStyle> style(TextThemeStyle role) const = 0;
};
// The theme's style named `name` (any case); unknown names give none.
std::optional<TextStyle> getTextStyle(const TextTheme& theme, std::string_view name);

inline std::optional<TextAlign> parseTextAlign(AttrText t, std::optional<TextAlign> d = {}) {
    auto v = parseEnum<TextAlign>(t);
    return v ? v : d;
}
inline std::optional<TextOverflow> parseTextOverflow(AttrText t,
                                                     std::optional<TextOverflow> d = {}) {
    auto v = parseEnum<TextOverflow>(t);
    return v ? v : d;
}
inline std::optional<TextBaseline> parseTextBaseline(AttrText t) {
    return parseEnum<TextBaseline>(t);
}
inline std::optional<TextCapitalization>
parseTextCapitalization(AttrText t, std::optional<TextCapitalization> d = {}) {
    auto v = parseEnum<TextCapitalization>(t);
    return v ? v : d;
}

struct Locale {
    std::string languageCode = "und";
    std::optional<std::string> countryCode;
    std::optional<std::string> scriptCode;
    QLocale toQLocale() const;
    bool operator==(const Locale&) const = default;
};

struct LocaleConfiguration {
    std::vector<Locale> supportedLocales; // en-US when none given
    std::optional<Locale> locale;         // none: follow the system
    bool operator==(const LocaleConfiguration&) const = default;
};

// A locale object; none for anything that is not an object.
std::optional<Locale> localeFromJson(const Json& json);
Result<LocaleConfiguration> localeConfigurationFromJson(const Json& json);
// The page's "localeConfiguration"; absent gives none.
Result<std::optional<LocaleConfiguration>> parseLocaleConfiguration(AttrText text);

// Family name → font source, in the page's order.
using FontSources = std::vector<std::pair<std::string, std::string>>;
Result<FontSources> fontsFromJson(const Json& json);
// The page's "fonts"; absent gives an empty map; a value that is not a string is an error.
Result<FontSources> parseFonts(AttrText text);

} // namespace torvo
