/*
 * Decodes text styles, locale configurations and font maps from JSON, and applies styles to a
 * QFont. Each decoder body throws Failure on a value of the wrong kind. The public functions wrap
 * that body with guarded or with the fromAttribute and parseWidgetStateProperty helpers. Styles
 * are layered with merged, where the set properties of the later style win. toFont then turns a
 * style into a QFont and prefers the variable-font axis over the named weight.
 */
#include "decode/TextStyle.h"

#include <cmath>

namespace torvo {

using namespace decode_detail;

namespace {

std::optional<TextStyle> styleOf(const Json& json, const ColorScheme* scheme) {
    if (json.is_null())
        return {};
    expectObject(json, "a text style");
    TextStyle s;
    auto get = [&](const char* key) -> const Json* {
        auto it = json.find(key);
        // A key set to null counts as absent, so it neither sets the property nor reaches the type
        // checks below.
        return it == json.end() || it->is_null() ? nullptr : &*it;
    };
    auto number = [&](const char* key) -> std::optional<double> {
        const Json* v = get(key);
        if (!v)
            return {};
        auto d = parseDouble(*v);
        // Values that do not parse, and NaN or infinite ones, leave the property unset instead of
        // failing the style.
        return d && std::isfinite(*d) ? d : std::nullopt;
    };
    s.size = number("size");
    // A zero or negative size is dropped, which leaves the inherited size in place.
    if (s.size && *s.size <= 0)
        s.size.reset();
    if (const Json* w = get("weight"); w && w->is_string()) {
        const std::string& text = w->get_ref<const std::string&>();
        s.weight = getFontWeight(text);
        // Only a lowercase leading w sets the axis. "w450" gives no named weight but an axis of
        // 450, and text after the w that does not parse gives an axis of 0.
        if (!text.empty() && text.front() == 'w')
            s.wghtAxis = doubleFromText(std::string_view(text).substr(1)).value_or(0.0);
    }
    if (const Json* i = get("italic"); i && parseBool(*i, false))
        s.italic = true;
    if (const Json* f = get("font_family"))
        s.fontFamily = expectString(*f, "\"font_family\"");
    s.height = number("height");
    // Bits other than the three decoration flags are masked off: 13 becomes 13 & 7 = 5, underline
    // plus line-through. A value that is not an integer gives 0, an explicit none.
    if (const Json* d = get("decoration"))
        s.decoration = int(parseInt(*d, 0) & (underline | overline | lineThrough));
    if (const Json* ds = get("decoration_style"))
        s.decorationStyle = enumFromJson<TextDecorationStyle>(*ds);
    // json.value substitutes a null Json when the key is missing.
    s.decorationColor = colorOf(json.value("decoration_color", Json()), scheme);
    s.decorationThickness = number("decoration_thickness");
    s.color = colorOf(json.value("color", Json()), scheme);
    s.bgcolor = colorOf(json.value("bgcolor", Json()), scheme);
    s.shadows = boxShadowsOf(json.value("shadow", Json()), scheme);
    if (const Json* fg = get("foreground")) {
        expectObject(*fg, "\"foreground\"");
        auto paint = paintFromJson(*fg, scheme);
        if (!paint)
            fail(paint.error().message);
        s.foreground = *paint;
    }
    s.letterSpacing = number("letter_spacing");
    s.wordSpacing = number("word_spacing");
    if (const Json* o = get("overflow"))
        s.overflow = enumFromJson<TextOverflow>(*o);
    if (const Json* b = get("text_baseline"))
        s.textBaseline = enumFromJson<TextBaseline>(*b);
    return s;
}

template <class T> void take(std::optional<T>& into, const std::optional<T>& from) {
    // An unset property in the overriding style never clears one that is already set.
    if (from)
        into = from;
}

std::optional<Locale> localeOf(const Json& json) {
    if (!json.is_object())
        return {};
    auto text = [&](const char* key) -> std::optional<std::string> {
        auto it = json.find(key);
        // Missing, non-string and empty codes all count as absent.
        if (it == json.end() || !it->is_string() || it->get_ref<const std::string&>().empty())
            return {};
        return it->get<std::string>();
    };
    Locale locale;
    // Without a language code the locale becomes "und".
    locale.languageCode = text("language_code").value_or("und");
    locale.countryCode = text("country_code");
    locale.scriptCode = text("script_code");
    return locale;
}

LocaleConfiguration localeConfigurationOf(const Json& json) {
    expectObject(json, "a locale configuration");
    LocaleConfiguration config;
    if (auto list = json.find("supported_locales"); list != json.end() && list->is_array())
        for (const Json& item : *list)
            if (auto locale = localeOf(item))
                config.supportedLocales.push_back(*locale);
    // An absent list, or one with no object entries, falls back to en-US alone.
    if (config.supportedLocales.empty())
        config.supportedLocales.push_back(Locale{"en", "US", std::nullopt});
    config.locale = localeOf(json.value("current_locale", Json()));
    return config;
}

FontSources fontsOf(const Json& json) {
    FontSources fonts;
    if (json.is_null())
        return fonts;
    expectObject(json, "\"fonts\"");
    // Ordered JSON keeps the page's key order for the font list.
    for (auto it = json.begin(); it != json.end(); ++it)
        fonts.emplace_back(it.key(), expectString(it.value(), "a font source"));
    return fonts;
}

} // namespace

TextStyle TextStyle::merged(const TextStyle& o) const {
    // Starts from a copy of this style, so the result keeps every property that other leaves
    // unset.
    TextStyle s = *this;
    take(s.size, o.size);
    take(s.weight, o.weight);
    take(s.wghtAxis, o.wghtAxis);
    take(s.italic, o.italic);
    take(s.fontFamily, o.fontFamily);
    take(s.height, o.height);
    take(s.decoration, o.decoration);
    take(s.decorationStyle, o.decorationStyle);
    take(s.decorationColor, o.decorationColor);
    take(s.decorationThickness, o.decorationThickness);
    take(s.color, o.color);
    take(s.bgcolor, o.bgcolor);
    take(s.shadows, o.shadows);
    take(s.foreground, o.foreground);
    take(s.letterSpacing, o.letterSpacing);
    take(s.wordSpacing, o.wordSpacing);
    take(s.overflow, o.overflow);
    take(s.textBaseline, o.textBaseline);
    return s;
}

QFont TextStyle::toFont(QFont base) const {
    if (fontFamily)
        base.setFamilies({QString::fromStdString(*fontFamily)});
    // Sizes are capped at 10000 and rounded, but never go below one pixel: 0.3 rounds to 0 and
    // becomes 1.
    if (size)
        base.setPixelSize(std::max(1, int(std::lround(std::min(*size, 10000.0)))));
    // No font variation axes in the text engine: the "wght" axis, which a variable font
    // draws whatever the weight, picks the weight; font matching resolves it to the nearest
    // face (or named instance) of the family.
    if (wghtAxis && std::isfinite(*wghtAxis))
        base.setWeight(QFont::Weight(std::clamp(int(std::lround(*wghtAxis)), 1, 1000)));
    else if (weight)
        base.setWeight(QFont::Weight(std::clamp(*weight, 1, 1000)));
    if (italic)
        base.setItalic(*italic);
    if (decoration) {
        // Each flag is set from its own bit, so an explicit 0 turns off any underline, overline or
        // strike-out the base font had.
        base.setUnderline(*decoration & underline);
        base.setOverline(*decoration & overline);
        base.setStrikeOut(*decoration & lineThrough);
    }
    if (letterSpacing)
        base.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing);
    if (wordSpacing)
        base.setWordSpacing(*wordSpacing);
    return base;
}

std::optional<int> getFontWeight(std::string_view text) {
    std::string lower = toLower(text);
    if (lower == "normal")
        return 400;
    if (lower == "bold")
        return 700;
    // Only "w" followed by a digit from 1 to 9 and then "00" matches, so "w950" and "w050" give
    // none.
    if (lower.size() == 4 && lower[0] == 'w' && lower[1] >= '1' && lower[1] <= '9' &&
        lower[2] == '0' && lower[3] == '0')
        return (lower[1] - '0') * 100;
    return {};
}

Result<std::optional<TextStyle>> textStyleFromJson(const Json& json, const ColorScheme* scheme) {
    return guarded([&] { return styleOf(json, scheme); });
}

Result<std::optional<TextStyle>> parseTextStyle(AttrText text, const ColorScheme* scheme) {
    return fromAttribute<TextStyle>(text, [&](const Json& j) { return styleOf(j, scheme); });
}

Result<std::optional<WidgetStateMap<TextStyle>>>
parseWidgetStateTextStyle(AttrText text, const ColorScheme* scheme) {
    return parseWidgetStateProperty<TextStyle>(
        text, [scheme](const Json& j) { return styleOf(j, scheme); });
}

std::optional<TextStyle> getTextStyle(const TextTheme& theme, std::string_view name) {
    auto role = parseEnum<TextThemeStyle>(name);
    // A name that is not a TextThemeStyle gives none without asking the theme.
    if (!role)
        return {};
    return theme.style(*role);
}

QLocale Locale::toQLocale() const {
    // The name is built as language, then script, then country, separated by underscores, for
    // example "zh_Hant_TW".
    QString name = QString::fromStdString(languageCode);
    if (scriptCode)
        name += '_' + QString::fromStdString(*scriptCode);
    if (countryCode)
        name += '_' + QString::fromStdString(*countryCode);
    return QLocale(name);
}

std::optional<Locale> localeFromJson(const Json& json) {
    return localeOf(json);
}

Result<LocaleConfiguration> localeConfigurationFromJson(const Json& json) {
    return guarded([&] { return localeConfigurationOf(json); });
}

Result<std::optional<LocaleConfiguration>> parseLocaleConfiguration(AttrText text) {
    return fromAttribute<LocaleConfiguration>(
        text, [](const Json& j) { return std::optional(localeConfigurationOf(j)); });
}

Result<FontSources> fontsFromJson(const Json& json) {
    return guarded([&] { return fontsOf(json); });
}

Result<FontSources> parseFonts(AttrText text) {
    // Absent text gives an empty list, not an error.
    if (!text)
        return FontSources{};
    return guarded([&] { return fontsOf(parseJsonText(*text)); });
}

} // namespace torvo
