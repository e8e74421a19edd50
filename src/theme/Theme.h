#pragma once
// The theme model: a complete Material theme decoded from a theme JSON object, with the
// iOS-style theme derived from it.

#include "SchemeColors.h"
#include "ThemeValue.h"
#include "decode/Paint.h"

#include <array>
#include <memory>
#include <optional>
#include <string>

namespace torvo {

std::optional<VisualDensity> parseVisualDensity(AttrText name);
VisualDensity parseVisualDensity(AttrText name, VisualDensity fallback);
std::string_view visualDensityName(VisualDensity density);

// Page transition animations.
enum class PageTransition { fadeUpwards, openUpwards, cupertino, zoom, none, predictive };
struct PageTransitions {
    PageTransition android = PageTransition::fadeUpwards;
    PageTransition ios = PageTransition::cupertino;
    PageTransition linux = PageTransition::zoom;
    PageTransition macos = PageTransition::zoom;
    PageTransition windows = PageTransition::zoom;
    // The transition of a platform by its name ("linux"); the Linux one for unknown names.
    PageTransition forPlatform(std::string_view platform) const;
    bool operator==(const PageTransitions&) const = default;
};
PageTransition parseTransitionsBuilder(AttrText name, PageTransition fallback);
// Null keeps `fallback`; an object sets every platform (missing or unknown names give the
// platform's default).
PageTransitions parsePageTransitions(const Json& object, const PageTransitions& fallback);

// The 18 individual theme colors, in the order of their keys.
enum class ThemeColor {
    splash,
    highlight,
    hover,
    focus,
    unselectedControl,
    disabled,
    canvas,
    scaffoldBackground,
    card,
    divider,
    dialogBackground,
    indicator,
    hint,
    shadow,
    secondaryHeader,
    primary,
    primaryLight,
    primaryDark,
};
inline constexpr int kThemeColorCount = 18;
std::string_view themeColorKey(ThemeColor color);

// Overrides of color roles as a "color_scheme" object gives them.
struct SchemeOverrides {
    std::array<std::optional<Color>, kSchemeRoleCount> roles;
    void applyTo(SchemeColors& scheme) const;
    bool operator==(const SchemeOverrides&) const = default;
};
// Decodes a "color_scheme" object; colors are read without theme color names.
Result<SchemeOverrides> schemeOverridesFromJson(const Json& object);

// The iOS-style theme.
struct CupertinoTheme {
    Brightness brightness = Brightness::light;
    Color primaryColor;
    Color primaryContrastingColor;
    Color barBackgroundColor;
    Color scaffoldBackgroundColor;
    Color navTitleColor; // the navigation bar title text color
    bool applyThemeToAll = false;
    bool operator==(const CupertinoTheme&) const = default;
};

// The 15 styles of a text theme, in the order of TextThemeStyle.
using TextStyles = std::array<TextStyle, 15>;
// The Material 3 type scale in `color`, with `fontFamily` when not empty.
TextStyles defaultTextStyles(Color color, const std::string& fontFamily);

class Theme : public ColorScheme, public TextTheme {
public:
    Brightness brightness = Brightness::light;
    bool useMaterial3 = true;
    std::string fontFamily;
    SchemeColors scheme;
    VisualDensity visualDensity = VisualDensity::compact;
    PageTransitions pageTransitions;
    std::array<Color, kThemeColorCount> colors;
    TextStyles textTheme;
    TextStyles primaryTextTheme; // on the primary color
    // Component themes by their theme key ("appbar_theme"); absent ones are the defaults.
    std::map<std::string, ComponentTheme, std::less<>> components;
    // The theme extension holding the system overlay style (none when not given).
    std::optional<SystemOverlayStyle> systemOverlayStyle;
    CupertinoTheme cupertino;

    Color color(SchemeRole role) const { return Color(scheme[role].rgba()); }
    Color color(ThemeColor c) const { return colors[size_t(c)]; }
    const ComponentTheme* component(std::string_view key) const;

    // The decoders' view of the scheme and the text theme.
    std::optional<Color> color(ColorRole role) const override;
    std::optional<TextStyle> style(TextThemeStyle role) const override;
};

// The default theme of a brightness: Material 3, seeded with Material blue.
Theme defaultTheme(Brightness brightness);

// Decodes a theme object. Null gives the default theme for the brightness. With a parent the
// base is the parent unchanged and the seed, swatch, font family and Material version are
// ignored.
Result<std::shared_ptr<const Theme>> themeFromJson(const Json& object, Brightness brightness,
                                                   const Theme* parent = nullptr);
// The same from attribute text (absent is an empty theme).
Result<std::shared_ptr<const Theme>> parseTheme(AttrText text, Brightness brightness,
                                                const Theme* parent = nullptr);
// The iOS-style theme of a theme attribute: the material theme without parent, then
// adjusted by fixCupertinoTheme.
Result<CupertinoTheme> parseCupertinoTheme(AttrText text, Brightness brightness);
CupertinoTheme fixCupertinoTheme(CupertinoTheme cupertino, const Theme& theme);

// Replaces the roles that a "color_scheme" object gives (colors without theme names).
Result<SchemeColors> parseColorScheme(const Theme& theme, const Json& object);
// Replaces the styles that a text theme object gives ("body_medium": a text style decoded
// against the theme); a given style replaces the old one whole.
Result<TextStyles> parseTextTheme(const Theme& theme, const TextStyles& textTheme,
                                  const Json& object);

} // namespace torvo
