/*
 * Declares the control-attribute form of every text decoder, so control code can decode an
 * attribute by name without fetching its text first. Each declaration mirrors a text decoder of
 * the same name from the included headers. It adds the control and, unless the attribute is fixed,
 * an attribute name, and keeps the same scheme, page and fallback arguments. Fallbacks default to
 * empty, which leaves the result for an absent attribute to the decoder.
 */
#pragma once
// The decoders in their control-attribute form: each reads the named attribute of a control
// (absent attribute: the decoder's default, without parsing) and decodes its text.

#include "decode/Color.h"
#include "decode/Decoration.h"
#include "decode/Enums.h"
#include "decode/Geometry.h"
#include "decode/Icons.h"
#include "decode/Image.h"
#include "decode/Paint.h"
#include "decode/Scalars.h"
#include "decode/TextStyle.h"
#include "decode/WidgetState.h"
#include "protocol/Control.h"

namespace torvo {

// The attribute's text, or none when absent. Valid while `control` is unchanged.
AttrText attrText(const Control& control, std::string_view name);

// No fallback: the result is empty whenever parseEnum over the text gives no value.
template <class E> std::optional<E> parseEnum(const Control& control, std::string_view name) {
    return parseEnum<E>(attrText(control, name));
}
// Always yields an E. `fallback` covers every case in which the first overload would be empty, as
// decided by the text-level parseEnum.
template <class E> E parseEnum(const Control& control, std::string_view name, E fallback) {
    return parseEnum<E>(attrText(control, name), fallback);
}

// No Result is returned, so bad cursor text cannot be reported and ends up as `fallback`.
std::optional<MouseCursor> parseMouseCursor(const Control& control, std::string_view name,
                                            std::optional<MouseCursor> fallback = {});
// Here and below, Result carries a decoding failure, and the optional inside it is empty when
// there is nothing to decode.
Result<std::optional<Duration>> parseDuration(const Control& control, std::string_view name);
Result<std::optional<std::vector<std::string>>> parseStringList(const Control& control,
                                                                std::string_view name);

// `scheme` is a pointer and is passed through as given, null included; how color text uses it is
// the text decoder's concern.
Result<std::optional<Color>> parseColor(const Control& control, std::string_view name,
                                        const ColorScheme* scheme,
                                        std::optional<Color> fallback = {});
Result<std::optional<WidgetStateMap<Color>>>
parseWidgetStateColor(const Control& control, std::string_view name, const ColorScheme* scheme);
Result<std::optional<WidgetStateMap<double>>> parseWidgetStateDouble(const Control& control,
                                                                     std::string_view name);

// Takes any attribute name, whereas the directional form below is bound to "padding".
Result<std::optional<EdgeInsets>> parseEdgeInsets(const Control& control, std::string_view name,
                                                  std::optional<EdgeInsets> fallback = {});
// The attribute "padding", directional.
Result<std::optional<EdgeInsets>> parseEdgeInsetsDirectional(const Control& control);
Result<std::optional<Alignment>> parseAlignment(const Control& control, std::string_view name,
                                                std::optional<Alignment> fallback = {});
Result<std::optional<BorderSide>> parseBorderSide(const Control& control, std::string_view name,
                                                  const ColorScheme* scheme);
// The attribute "border".
Result<std::optional<Border>> parseBorder(const Control& control, const ColorScheme* scheme,
                                          std::optional<Color> defaultSideColor = {});
// Without a fallback, an absent radius gives whatever the text decoder yields for no text.
Result<std::optional<BorderRadius>> parseBorderRadius(const Control& control, std::string_view name,
                                                      std::optional<BorderRadius> fallback = {});
// The attribute "cursorRadius".
std::optional<double> parseRadius(const Control& control, std::optional<double> fallback = {});
Result<std::optional<OutlinedBorder>> parseOutlinedBorder(const Control& control,
                                                          std::string_view name);
Result<std::optional<WidgetStateBorderSide>> parseWidgetStateBorderSide(const Control& control,
                                                                        std::string_view name,
                                                                        const ColorScheme* scheme);
Result<std::optional<WidgetStateMap<OutlinedBorder>>>
parseWidgetStateOutlinedBorder(const Control& control, std::string_view name);
Result<std::optional<WidgetStateMap<EdgeInsets>>> parseWidgetStateEdgeInsets(const Control& control,
                                                                             std::string_view name);
// The fallback is a whole shadow list, moved through to the decoder.
Result<std::optional<std::vector<BoxShadow>>>
parseBoxShadow(const Control& control, std::string_view name, const ColorScheme* scheme,
               std::optional<std::vector<BoxShadow>> fallback = {});
Result<std::optional<BoxConstraints>> parseBoxConstraints(const Control& control,
                                                          std::string_view name);
Result<std::optional<Gradient>> parseGradient(const Control& control, std::string_view name,
                                              const ColorScheme* scheme);
// Needs both a scheme and the page location; each pointer is passed on untouched.
Result<std::optional<BoxDecoration>> parseBoxDecoration(const Control& control,
                                                        std::string_view name,
                                                        const ColorScheme* scheme,
                                                        const PageLocation* page);
// The attribute "image".
Result<std::optional<DecorationImage>>
parseDecorationImage(const Control& control, const ColorScheme* scheme, const PageLocation* page);

// The attribute "paint" and its dash pattern.
Result<Paint> parsePaint(const Control& control, const ColorScheme* scheme);
// Reads the same "paint" attribute as parsePaint and yields only the dash pattern.
Result<std::optional<std::vector<double>>> parsePaintStrokeDashPattern(const Control& control);
// The attribute "dismissThresholds".
Result<std::optional<DismissThresholds>> parseDismissThresholds(const Control& control);

Result<std::optional<TextStyle>> parseTextStyle(const Control& control, std::string_view name,
                                                const ColorScheme* scheme);
Result<std::optional<WidgetStateMap<TextStyle>>>
parseWidgetStateTextStyle(const Control& control, std::string_view name, const ColorScheme* scheme);
// The page attributes "localeConfiguration" and "fonts".
Result<std::optional<LocaleConfiguration>> parseLocaleConfiguration(const Control& control);
// A Result with no optional inside: success always carries a FontSources value.
Result<FontSources> parseFonts(const Control& control);

// Plain optional: an icon that fails to decode cannot be told apart from a missing one at this
// level.
std::optional<Icon> parseIcon(const Control& control, std::string_view name);
Result<std::optional<WidgetStateIcon>> parseWidgetStateIcon(const Control& control,
                                                            std::string_view name);
// The attributes "colorFilter" and "blur".
Result<std::optional<ColorFilter>> parseColorFilter(const Control& control,
                                                    const ColorScheme* scheme);
// Blur takes no scheme, only the attribute text.
Result<std::optional<Blur>> parseBlur(const Control& control);

} // namespace torvo
