/*
 * Binds each text decoder to a control. attrText finds the attribute by its lower-cased name, and
 * every wrapper passes that text on unchanged to the decoder of the same name that works on text,
 * together with any scheme, page or fallback it was given. The wrappers add nothing beyond that
 * lookup; some read a fixed attribute name instead of taking one as a parameter. Nothing here
 * keeps state.
 */
#include "decode/Attributes.h"

namespace torvo {

// Lower-casing the key lets callers pass camelCase names: "cursorRadius" finds the entry stored as
// "cursorradius". The view returned points into the map's value string, so replacing or erasing
// that attribute leaves the view dangling.
AttrText attrText(const Control& control, std::string_view name) {
    // Attribute names are stored lower-cased; look the name up as the store does.
    auto it = control.attrs.find(toLower(name));
    // The default AttrText stands for a missing attribute; a present attribute with empty text
    // still returns a view.
    if (it == control.attrs.end())
        return {};
    return std::string_view(it->second);
}

// Unlike most wrappers this returns a plain optional, not a Result, so it cannot report bad text.
// Whenever parseEnum yields no value for the text, the caller gets `fallback`, exactly as for an
// absent attribute.
std::optional<MouseCursor> parseMouseCursor(const Control& c, std::string_view name,
                                            std::optional<MouseCursor> fallback) {
    auto cursor = parseEnum<MouseCursor>(attrText(c, name));
    // An empty fallback keeps the result empty, so callers that pass none must handle having no
    // cursor.
    return cursor ? cursor : fallback;
}

Result<std::optional<Duration>> parseDuration(const Control& c, std::string_view name) {
    return parseDuration(attrText(c, name));
}

Result<std::optional<std::vector<std::string>>> parseStringList(const Control& c,
                                                                std::string_view name) {
    return parseStringList(attrText(c, name));
}

// The fallback is handed to the text decoder rather than applied here, so how it interacts with
// unparsable text is that decoder's rule.
Result<std::optional<Color>> parseColor(const Control& c, std::string_view name,
                                        const ColorScheme* scheme, std::optional<Color> fallback) {
    return parseColor(attrText(c, name), scheme, fallback);
}

Result<std::optional<WidgetStateMap<Color>>>
parseWidgetStateColor(const Control& c, std::string_view name, const ColorScheme* scheme) {
    return parseWidgetStateColor(attrText(c, name), scheme);
}

Result<std::optional<WidgetStateMap<double>>> parseWidgetStateDouble(const Control& c,
                                                                     std::string_view name) {
    return parseWidgetStateDouble(attrText(c, name));
}

Result<std::optional<EdgeInsets>> parseEdgeInsets(const Control& c, std::string_view name,
                                                  std::optional<EdgeInsets> fallback) {
    return parseEdgeInsets(attrText(c, name), fallback);
}

// The name is fixed to "padding": directional insets cannot be read from any other attribute
// through this form.
Result<std::optional<EdgeInsets>> parseEdgeInsetsDirectional(const Control& c) {
    return parseEdgeInsetsDirectional(attrText(c, "padding"));
}

Result<std::optional<Alignment>> parseAlignment(const Control& c, std::string_view name,
                                                std::optional<Alignment> fallback) {
    return parseAlignment(attrText(c, name), fallback);
}

Result<std::optional<BorderSide>> parseBorderSide(const Control& c, std::string_view name,
                                                  const ColorScheme* scheme) {
    return parseBorderSide(attrText(c, name), scheme);
}

Result<std::optional<Border>> parseBorder(const Control& c, const ColorScheme* scheme,
                                          std::optional<Color> defaultSideColor) {
    // The default side color goes through untouched; when it is empty, the text decoder decides
    // the color of any side that gives none.
    return parseBorder(attrText(c, "border"), scheme, defaultSideColor);
}

Result<std::optional<BorderRadius>> parseBorderRadius(const Control& c, std::string_view name,
                                                      std::optional<BorderRadius> fallback) {
    return parseBorderRadius(attrText(c, name), fallback);
}

// Reads "cursorRadius" only. With no Result, malformed text cannot be told apart from an absent
// attribute here.
std::optional<double> parseRadius(const Control& c, std::optional<double> fallback) {
    return parseRadius(attrText(c, "cursorRadius"), fallback);
}

Result<std::optional<OutlinedBorder>> parseOutlinedBorder(const Control& c, std::string_view name) {
    return parseOutlinedBorder(attrText(c, name));
}

Result<std::optional<WidgetStateBorderSide>>
parseWidgetStateBorderSide(const Control& c, std::string_view name, const ColorScheme* scheme) {
    return parseWidgetStateBorderSide(attrText(c, name), scheme);
}

Result<std::optional<WidgetStateMap<OutlinedBorder>>>
parseWidgetStateOutlinedBorder(const Control& c, std::string_view name) {
    return parseWidgetStateOutlinedBorder(attrText(c, name));
}

Result<std::optional<WidgetStateMap<EdgeInsets>>>
parseWidgetStateEdgeInsets(const Control& c, std::string_view name) {
    return parseWidgetStateEdgeInsets(attrText(c, name));
}

Result<std::optional<std::vector<BoxShadow>>>
parseBoxShadow(const Control& c, std::string_view name, const ColorScheme* scheme,
               std::optional<std::vector<BoxShadow>> fallback) {
    // The fallback vector is taken by value and moved on, so passing an rvalue copies no shadows.
    return parseBoxShadow(attrText(c, name), scheme, std::move(fallback));
}

Result<std::optional<BoxConstraints>> parseBoxConstraints(const Control& c, std::string_view name) {
    return parseBoxConstraints(attrText(c, name));
}

Result<std::optional<Gradient>> parseGradient(const Control& c, std::string_view name,
                                              const ColorScheme* scheme) {
    return parseGradient(attrText(c, name), scheme);
}

Result<std::optional<BoxDecoration>> parseBoxDecoration(const Control& c, std::string_view name,
                                                        const ColorScheme* scheme,
                                                        const PageLocation* page) {
    // Both `scheme` and `page` pass through as given, null included; parseDecorationImage takes
    // the same pair for "image".
    return parseBoxDecoration(attrText(c, name), scheme, page);
}

Result<std::optional<DecorationImage>>
parseDecorationImage(const Control& c, const ColorScheme* scheme, const PageLocation* page) {
    return parseDecorationImage(attrText(c, "image"), scheme, page);
}

// Returns Result<Paint> rather than an optional, so there is no empty case to test: a successful
// result always holds a Paint.
Result<Paint> parsePaint(const Control& c, const ColorScheme* scheme) {
    return parsePaint(attrText(c, "paint"), scheme);
}

// Reads the same "paint" text as parsePaint; a caller that needs both decodes that text twice.
Result<std::optional<std::vector<double>>> parsePaintStrokeDashPattern(const Control& c) {
    return parsePaintStrokeDashPattern(attrText(c, "paint"));
}

Result<std::optional<DismissThresholds>> parseDismissThresholds(const Control& c) {
    return parseDismissThresholds(attrText(c, "dismissThresholds"));
}

Result<std::optional<TextStyle>> parseTextStyle(const Control& c, std::string_view name,
                                                const ColorScheme* scheme) {
    return parseTextStyle(attrText(c, name), scheme);
}

Result<std::optional<WidgetStateMap<TextStyle>>>
parseWidgetStateTextStyle(const Control& c, std::string_view name, const ColorScheme* scheme) {
    return parseWidgetStateTextStyle(attrText(c, name), scheme);
}

Result<std::optional<LocaleConfiguration>> parseLocaleConfiguration(const Control& c) {
    return parseLocaleConfiguration(attrText(c, "localeConfiguration"));
}

// As with parsePaint, a successful result always holds FontSources and never an empty optional.
Result<FontSources> parseFonts(const Control& c) {
    return parseFonts(attrText(c, "fonts"));
}

// Plain optional as with parseMouseCursor: icon text that fails to decode reaches the caller as no
// icon.
std::optional<Icon> parseIcon(const Control& c, std::string_view name) {
    return parseIcon(attrText(c, name));
}

Result<std::optional<WidgetStateIcon>> parseWidgetStateIcon(const Control& c,
                                                            std::string_view name) {
    return parseWidgetStateIcon(attrText(c, name));
}

Result<std::optional<ColorFilter>> parseColorFilter(const Control& c, const ColorScheme* scheme) {
    return parseColorFilter(attrText(c, "colorFilter"), scheme);
}

Result<std::optional<Blur>> parseBlur(const Control& c) {
    // Takes no scheme; only the text of "blur" is decoded.
    return parseBlur(attrText(c, "blur"));
}

} // namespace torvo
