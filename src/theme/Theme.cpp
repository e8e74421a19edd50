/*
 * Builds complete themes and decodes theme JSON into them. A base theme comes from a seed color, a
 * named Material swatch or a fixed fallback seed. Its text styles, individual colors and iOS-style
 * theme are all derived from that base's scheme. themeFromJson then either copies a parent or
 * builds such a base, and decodes every override against that unchanged base. Only the system
 * overlay style and the iOS-style theme are computed from the finished result. Decoding helpers
 * throw on failure inside `guarded`, which turns the throw into a DecodeError result.
 */
#include "Theme.h"

#include "ComponentThemes.h"
#include "ThemeDecoding.h"

#include <array>

namespace torvo {
namespace {

using namespace decode_detail;

// Indexed by the ThemeColor value, so the order must match that enum exactly; themeColorKey and
// the override loop in themeFromJson both rely on it.
constexpr std::array<std::string_view, kThemeColorCount> kThemeColorKeys = {
    "splash_color",
    "highlight_color",
    "hover_color",
    "focus_color",
    "unselected_control_color",
    "disabled_color",
    "canvas_color",
    "scaffold_bgcolor",
    "card_color",
    "divider_color",
    "dialog_bgcolor",
    "indicator_color",
    "hint_color",
    "shadow_color",
    "secondary_header_color",
    "primary_color",
    "primary_color_light",
    "primary_color_dark"};

// Lower-case names without separators, because swatchNamed compares against the trimmed,
// lower-cased input; "Deep Purple" with a space would not match "deeppurple".
constexpr std::array<std::string_view, 19> kSwatchNames = {
    "red",    "pink",       "purple", "deeppurple", "indigo",  "blue",   "lightblue",
    "cyan",   "teal",       "green",  "lightgreen", "lime",    "yellow", "amber",
    "orange", "deeporange", "brown",  "grey",       "bluegrey"};

// The shades of a Material primary swatch named by `text`, or none.
std::optional<Swatch> swatchNamed(std::string_view text) {
    // Normalizing first makes " Blue " and "BLUE" both select "blue".
    const std::string name = toLower(trimSpaces(text));
    bool known = false;
    for (std::string_view n : kSwatchNames)
        known = known || n == name;
    if (!known)
        return std::nullopt;
    // Each shade is looked up as a named color such as "blue500"; a shade with no such named color
    // becomes an invalid QColor rather than failing the swatch.
    auto shade = [&](int s) {
        auto c = namedColor(name + std::to_string(s));
        return c ? c->toQColor() : QColor();
    };
    return Swatch{shade(50),  shade(100), shade(200), shade(300), shade(400),
                  shade(500), shade(600), shade(700), shade(800), shade(900)};
}

// Short form used where a decoded Color must become a QColor, as colorSchemeFromSeed needs.
QColor q(Color c) {
    return c.toQColor();
}

// The individual theme colors a theme derives from its scheme.
void deriveThemeColors(Theme& t, const std::optional<Swatch>& swatch) {
    // Every individual color is rewritten here, so this must run after the scheme is final;
    // running it earlier would copy stale scheme roles.
    const bool dark = t.brightness == Brightness::dark;
    auto set = [&](ThemeColor c, Color v) { t.colors[size_t(c)] = v; };
    auto role = [&](SchemeRole r) { return t.color(r); };
    set(ThemeColor::splash, Color(dark ? 0x40CCCCCC : 0x66C8C8C8));
    set(ThemeColor::highlight, Color(dark ? 0x40CCCCCC : 0x66BCBCBC));
    set(ThemeColor::hover, Color(dark ? 0x0AFFFFFF : 0x0A000000));
    set(ThemeColor::focus, Color(dark ? 0x1FFFFFFF : 0x1F000000));
    set(ThemeColor::unselectedControl, Color(dark ? 0xB3FFFFFF : 0x8A000000));
    set(ThemeColor::disabled, Color(dark ? 0x62FFFFFF : 0x61000000));
    set(ThemeColor::canvas, role(SchemeRole::Surface));
    set(ThemeColor::scaffoldBackground, role(SchemeRole::Surface));
    set(ThemeColor::card, role(SchemeRole::Surface));
    set(ThemeColor::divider, role(SchemeRole::OutlineVariant));
    set(ThemeColor::dialogBackground, role(SchemeRole::SurfaceContainerHigh));
    set(ThemeColor::indicator, role(SchemeRole::Primary));
    set(ThemeColor::hint, Color(dark ? 0x99FFFFFF : 0x99000000));
    set(ThemeColor::shadow, role(SchemeRole::Shadow));
    set(ThemeColor::secondaryHeader,
        swatch && !dark ? Color(swatch->shade50.rgba()) : Color(dark ? 0xFF616161 : 0xFFE3F2FD));
    // Swatch shades set the three primary colors only in Material 2 mode; with Material 3 or no
    // swatch they come from the scheme. In dark mode the Material 2 primary is a fixed color
    // instead of shade 500.
    if (swatch && !t.useMaterial3) {
        set(ThemeColor::primary, dark ? Color(0xFF212121) : Color(swatch->shade500.rgba()));
        set(ThemeColor::primaryLight, Color(swatch->shade100.rgba()));
        set(ThemeColor::primaryDark, Color(swatch->shade700.rgba()));
    } else {
        set(ThemeColor::primary, dark ? role(SchemeRole::Surface) : role(SchemeRole::Primary));
        set(ThemeColor::primaryLight, role(SchemeRole::PrimaryContainer));
        set(ThemeColor::primaryDark, role(SchemeRole::OnPrimaryContainer));
    }
}

// A seed takes precedence over a swatch; with neither, a fixed seed color is used, which is the
// path defaultTheme takes.
Theme baseTheme(std::optional<Swatch> swatch, std::optional<Color> seed, std::string fontFamily,
                Brightness brightness, bool useMaterial3) {
    Theme t;
    t.brightness = brightness;
    t.useMaterial3 = useMaterial3;
    t.fontFamily = std::move(fontFamily);
    const bool dark = brightness == Brightness::dark;
    if (seed)
        t.scheme = colorSchemeFromSeed(q(*seed), dark);
    else if (swatch)
        t.scheme = colorSchemeFromSwatch(*swatch, dark);
    else
        t.scheme = colorSchemeFromSeed(QColor(0x21, 0x96, 0xF3), dark);
    // Desktop platforms are compact.
    t.visualDensity = VisualDensity::compact;
    // Text styles are colored from the scheme, so they are built only after `t.scheme` is set.
    t.textTheme = defaultTextStyles(t.color(SchemeRole::OnSurface), t.fontFamily);
    // The primary text theme uses OnPrimary so that text stays readable on the primary color.
    t.primaryTextTheme = defaultTextStyles(t.color(SchemeRole::OnPrimary), t.fontFamily);
    deriveThemeColors(t, swatch);
    // Runs last because it reads ThemeColor::scaffoldBackground, which deriveThemeColors has just
    // set.
    t.cupertino = fixCupertinoTheme(CupertinoTheme{}, t);
    return t;
}

// Index i names style i of TextStyles, so the order must match kScale in defaultTextStyles and the
// TextThemeStyle enum.
constexpr std::array<std::string_view, 15> kTextThemeKeys = {
    "display_large",  "display_medium", "display_small", "headline_large", "headline_medium",
    "headline_small", "title_large",    "title_medium",  "title_small",    "label_large",
    "label_medium",   "label_small",    "body_large",    "body_medium",    "body_small"};

} // namespace

// Each of the 15 rows becomes one style: size, relative line height, weight, letter spacing, all
// in `color`.
TextStyles defaultTextStyles(Color color, const std::string& fontFamily) {
    // Size, line height, weight and letter spacing of each style of the type scale.
    static constexpr std::array<std::array<double, 4>, 15> kScale = {{
        {57, 64, 400, -0.25},
        {45, 52, 400, 0},
        {36, 44, 400, 0},
        {32, 40, 400, 0},
        {28, 36, 400, 0},
        {24, 32, 400, 0},
        {22, 28, 400, 0},
        {16, 24, 500, 0.15},
        {14, 20, 500, 0.1},
        {14, 20, 500, 0.1},
        {12, 16, 500, 0.5},
        {11, 16, 500, 0.5},
        {16, 24, 400, 0.5},
        {14, 20, 400, 0.25},
        {12, 16, 400, 0.4},
    }};
    TextStyles styles;
    for (size_t i = 0; i < styles.size(); ++i) {
        const auto [size, line, weight, spacing] = kScale[i];
        TextStyle& s = styles[i];
        s.size = size;
        // Line height is stored as a multiple of the font size: display_large 64/57 ≈ 1.123,
        // body_medium 20/14 ≈ 1.429.
        s.height = line / size;
        s.weight = int(weight);
        s.letterSpacing = spacing;
        s.color = color;
        // An empty family leaves the style's own fontFamily as default-constructed, so the
        // renderer's default font applies.
        if (!fontFamily.empty())
            s.fontFamily = fontFamily;
    }
    return styles;
}

Result<TextStyles> parseTextTheme(const Theme& theme, const TextStyles& textTheme,
                                  const Json& object) {
    // A null value keeps the given styles unchanged and skips the object check.
    if (object.is_null())
        return textTheme;
    return guarded([&] {
        expectObject(object, "a text theme");
        TextStyles out = textTheme;
        // Only keys present and non-null replace a style; when the decoded result is empty the
        // previous style stays. A malformed style throws through unwrap and fails the whole text
        // theme.
        for (size_t i = 0; i < kTextThemeKeys.size(); ++i) {
            auto it = object.find(std::string(kTextThemeKeys[i]));
            if (it == object.end() || it->is_null())
                continue;
            if (auto style = unwrap(textStyleFromJson(*it, &theme)))
                out[i] = *style;
        }
        return out;
    });
}

// Indexes by the enum value, which relies on TextStyles following TextThemeStyle's order.
std::optional<TextStyle> Theme::style(TextThemeStyle role) const {
    return textTheme[size_t(role)];
}

// Matching ignores case; "adaptivePlatformDensity" is treated as compact, the same density
// baseTheme assigns for desktop. Absent or unknown names give nullopt.
std::optional<VisualDensity> parseVisualDensity(AttrText name) {
    if (!name)
        return std::nullopt;
    const std::string n = toLower(*name);
    if (n == "adaptiveplatformdensity" || n == "compact")
        return VisualDensity::compact;
    if (n == "comfortable")
        return VisualDensity::comfortable;
    if (n == "standard")
        return VisualDensity::standard;
    return std::nullopt;
}

// Lets callers keep a current density when the name is absent or unrecognized.
VisualDensity parseVisualDensity(AttrText name, VisualDensity fallback) {
    return parseVisualDensity(name).value_or(fallback);
}

std::string_view visualDensityName(VisualDensity density) {
    switch (density) {
    case VisualDensity::standard:
        return "standard";
    case VisualDensity::comfortable:
        return "comfortable";
    case VisualDensity::compact:
        return "compact";
    }
    // Reached only for values outside the enumerators.
    return "standard";
}

// Any name not listed, including "linux" itself and the empty string, returns the Linux
// transition.
PageTransition PageTransitions::forPlatform(std::string_view platform) const {
    if (platform == "android")
        return android;
    if (platform == "ios")
        return ios;
    if (platform == "macos")
        return macos;
    if (platform == "windows")
        return windows;
    return linux;
}

// Case-insensitive lookup; an absent or unknown name returns `fallback` unchanged.
PageTransition parseTransitionsBuilder(AttrText name, PageTransition fallback) {
    if (!name)
        return fallback;
    static constexpr std::array<std::pair<std::string_view, PageTransition>, 6> kNames = {{
        {"fadeupwards", PageTransition::fadeUpwards},
        {"openupwards", PageTransition::openUpwards},
        {"cupertino", PageTransition::cupertino},
        {"zoom", PageTransition::zoom},
        {"none", PageTransition::none},
        {"predictive", PageTransition::predictive},
    }};
    const std::string n = toLower(*name);
    for (auto [key, value] : kNames)
        if (key == n)
            return value;
    return fallback;
}

// Any non-object, not only null, returns `fallback`. For an object each platform falls back to the
// default-constructed PageTransitions value, not to `fallback`, so {"ios": "zoom"} resets android
// to fadeUpwards even if the parent used another.
PageTransitions parsePageTransitions(const Json& object, const PageTransitions& fallback) {
    if (!object.is_object())
        return fallback;
    // A missing key or a non-string value yields the default; an unknown string also yields it
    // through parseTransitionsBuilder.
    auto get = [&](const char* platform, PageTransition def) {
        auto it = object.find(platform);
        if (it == object.end() || !it->is_string())
            return def;
        return parseTransitionsBuilder(std::string_view(it->get_ref<const std::string&>()), def);
    };
    const PageTransitions defaults;
    return {get("android", defaults.android), get("ios", defaults.ios),
            get("linux", defaults.linux), get("macos", defaults.macos),
            get("windows", defaults.windows)};
}

// Indexes kThemeColorKeys directly, so the enum value must be below kThemeColorCount.
std::string_view themeColorKey(ThemeColor color) {
    return kThemeColorKeys[size_t(color)];
}

// Roles with no override keep the scheme's current color.
void SchemeOverrides::applyTo(SchemeColors& scheme) const {
    for (int i = 0; i < kSchemeRoleCount; ++i)
        if (roles[i])
            scheme.roles[i] = roles[i]->toQColor();
}

// Keys that schemeRoleFromKey does not recognize are ignored rather than reported. Values are read
// without a theme, so theme color names cannot be used here.
Result<SchemeOverrides> schemeOverridesFromJson(const Json& object) {
    return guarded([&] {
        expectObject(object, "color_scheme");
        SchemeOverrides o;
        for (auto it = object.begin(); it != object.end(); ++it)
            if (auto role = schemeRoleFromKey(it.key()))
                o.roles[int(*role)] = colorOf(it.value(), nullptr);
        return o;
    });
}

// Null keeps the theme's scheme; a decoding error is passed back unchanged instead of a partly
// overridden scheme.
Result<SchemeColors> parseColorScheme(const Theme& theme, const Json& object) {
    if (object.is_null())
        return theme.scheme;
    auto overrides = schemeOverridesFromJson(object);
    if (!overrides)
        return overrides.error();
    SchemeColors s = theme.scheme;
    overrides->applyTo(s);
    return s;
}

// Heterogeneous lookup on the std::less<> map avoids building a std::string from `key`.
const ComponentTheme* Theme::component(std::string_view key) const {
    auto it = components.find(key);
    return it == components.end() ? nullptr : &it->second;
}

// Maps the decoders' color names onto scheme roles. background and onBackground have no roles of
// their own and reuse Surface and OnSurface.
std::optional<Color> Theme::color(ColorRole role) const {
    using R = SchemeRole;
    switch (role) {
    case ColorRole::primary:
        return color(R::Primary);
    case ColorRole::onPrimary:
        return color(R::OnPrimary);
    case ColorRole::primaryContainer:
        return color(R::PrimaryContainer);
    case ColorRole::onPrimaryContainer:
        return color(R::OnPrimaryContainer);
    case ColorRole::secondary:
        return color(R::Secondary);
    case ColorRole::onSecondary:
        return color(R::OnSecondary);
    case ColorRole::secondaryContainer:
        return color(R::SecondaryContainer);
    case ColorRole::onSecondaryContainer:
        return color(R::OnSecondaryContainer);
    case ColorRole::tertiary:
        return color(R::Tertiary);
    case ColorRole::onTertiary:
        return color(R::OnTertiary);
    case ColorRole::tertiaryContainer:
        return color(R::TertiaryContainer);
    case ColorRole::onTertiaryContainer:
        return color(R::OnTertiaryContainer);
    case ColorRole::error:
        return color(R::Error);
    case ColorRole::onError:
        return color(R::OnError);
    case ColorRole::errorContainer:
        return color(R::ErrorContainer);
    case ColorRole::onErrorContainer:
        return color(R::OnErrorContainer);
    case ColorRole::outline:
        return color(R::Outline);
    case ColorRole::outlineVariant:
        return color(R::OutlineVariant);
    case ColorRole::background:
        return color(R::Surface);
    case ColorRole::onBackground:
        return color(R::OnSurface);
    case ColorRole::surface:
        return color(R::Surface);
    case ColorRole::onSurface:
        return color(R::OnSurface);
    case ColorRole::surfaceContainerHighest:
        return color(R::SurfaceContainerHighest);
    case ColorRole::onSurfaceVariant:
        return color(R::OnSurfaceVariant);
    case ColorRole::surfaceTint:
        return color(R::SurfaceTint);
    case ColorRole::inverseSurface:
        return color(R::InverseSurface);
    case ColorRole::onInverseSurface:
        return color(R::OnInverseSurface);
    case ColorRole::inversePrimary:
        return color(R::InversePrimary);
    case ColorRole::shadow:
        return color(R::Shadow);
    case ColorRole::scrim:
        return color(R::Scrim);
    }
    // Reached only for values outside the enumerators.
    return std::nullopt;
}

// With no swatch or seed, baseTheme falls back to its fixed seed; Material 3 is on.
Theme defaultTheme(Brightness brightness) {
    return baseTheme(std::nullopt, std::nullopt, {}, brightness, true);
}

// Every field of `c` is overwritten from `theme`, so the result depends only on the theme.
// applyThemeToAll is always set to true.
CupertinoTheme fixCupertinoTheme(CupertinoTheme c, const Theme& theme) {
    c.brightness = theme.brightness;
    c.primaryColor = theme.color(SchemeRole::Primary);
    c.primaryContrastingColor = theme.color(SchemeRole::OnPrimary);
    c.scaffoldBackgroundColor = theme.color(ThemeColor::scaffoldBackground);
    c.navTitleColor = theme.color(SchemeRole::OnSurface);
    c.applyThemeToAll = true;
    c.barBackgroundColor = theme.color(SchemeRole::Surface);
    return c;
}

Result<std::shared_ptr<const Theme>> themeFromJson(const Json& object, Brightness brightness,
                                                   const Theme* parent) {
    // Failures thrown by expectObject, fail and unwrap inside this lambda come back as a
    // DecodeError result.
    return guarded([&]() -> std::shared_ptr<const Theme> {
        const Json empty = Json::object();
        // Treating null as an empty object makes a missing theme yield the plain base theme.
        const Json& o = object.is_null() ? empty : object;
        expectObject(o, "a theme");
        auto member = [&](std::string_view key) -> const Json& {
            return decode_detail::member(o, key);
        };

        // 1-2. The base theme.
        Theme t;
        // A parent is copied whole, so the seed, swatch, font family and use_material3 keys are
        // never read on this path.
        if (parent) {
            t = *parent;
        } else {
            std::optional<Color> seed = colorOf(member("color_scheme_seed"), nullptr);
            std::optional<Swatch> swatch;
            const Json& swatchJson = member("primary_swatch");
            // A seed makes primary_swatch ignored. The swatch is looked up only when the value
            // also reads as a color; a name that is not one of the swatch names then fails the
            // theme.
            if (!seed && !swatchJson.is_null()) {
                if (colorOf(swatchJson, nullptr)) {
                    swatch = swatchNamed(expectString(swatchJson, "primary_swatch"));
                    if (!swatch)
                        fail("primary_swatch must name a Material primary swatch");
                }
            }
            const std::string fontFamily =
                member("font_family").is_string() ? member("font_family").get<std::string>() : "";
            // Without use_material3, a swatch selects Material 2 and anything else Material 3.
            const bool material3 = parseBool(member("use_material3"), !swatch.has_value());
            t = baseTheme(swatch, seed, fontFamily, brightness, material3);
        }

        // 3-4. Overrides decoded against the base.
        const Theme& base = t;
        Theme out = t;
        if (const Json& d = member("visual_density"); d.is_string())
            out.visualDensity = parseVisualDensity(
                std::string_view(d.get_ref<const std::string&>()), base.visualDensity);
        out.pageTransitions =
            parsePageTransitions(member("page_transitions"), base.pageTransitions);
        out.scheme = unwrap(parseColorScheme(base, member("color_scheme")));
        out.textTheme = unwrap(parseTextTheme(base, base.textTheme, member("text_theme")));
        out.primaryTextTheme =
            unwrap(parseTextTheme(base, base.primaryTextTheme, member("primary_text_theme")));
        // Each individual color key that decodes replaces the base value; absent keys keep it.
        for (int i = 0; i < kThemeColorCount; ++i)
            if (auto c = colorOf(member(kThemeColorKeys[i]), &base))
                out.colors[i] = *c;
        // Only components whose decoder returns a theme are stored. A decode error in any
        // component fails the whole theme.
        for (const ComponentSpec& cfg : componentSpecs()) {
            if (auto component = unwrap(parseComponentTheme(cfg, base, member(cfg.themeKey))))
                out.components.insert_or_assign(std::string(cfg.themeKey), std::move(*component));
        }

        // 5. The system overlay style, decoded against the result.
        out.systemOverlayStyle.reset();
        // Decoded against `out` so overlay colors can use the overrides above. Because of the
        // reset, a parent's overlay style is never inherited.
        if (const Json& style = member("system_overlay_style"); !style.is_null())
            out.systemOverlayStyle = unwrap(overlayStyleFromJson(style, &out, brightness));

        // 6. The iOS-style theme.
        out.cupertino = fixCupertinoTheme(out.cupertino, out);
        return std::make_shared<const Theme>(std::move(out));
    });
}

// Absent text decodes as a null object, which gives the base theme for the brightness (or a copy
// of the parent).
Result<std::shared_ptr<const Theme>> parseTheme(AttrText text, Brightness brightness,
                                                const Theme* parent) {
    if (!text)
        return themeFromJson(Json(), brightness, parent);
    Json json;
    try {
        // A JSON syntax error is thrown here and turned into a DecodeError carrying the parser's
        // message.
        json = parseJsonText(*text);
    } catch (const std::exception& e) {
        return DecodeError{e.what()};
    }
    return themeFromJson(json, brightness, parent);
}

Result<CupertinoTheme> parseCupertinoTheme(AttrText text, Brightness brightness) {
    // Decoded without a parent, so only this attribute's own keys and the default base contribute.
    auto theme = parseTheme(text, brightness, nullptr);
    if (!theme)
        return theme.error();
    return fixCupertinoTheme((*theme)->cupertino, **theme);
}

} // namespace torvo
