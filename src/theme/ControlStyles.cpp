/*
 * Decodes control styling from element attributes into typed values: button and menu styles, strut
 * styles, input decorations, input filters, keyboard types, autofill hints and autocomplete
 * suggestions, with colors resolved against a Theme. Most decoders come in pairs: a parse function
 * takes raw attribute text, returns an empty result when the text is absent, turns JSON syntax
 * errors into a DecodeError, and hands the parsed JSON to a FromJSON function. That function
 * returns empty on JSON null and runs its body inside guarded, so failures raised while decoding
 * reach the caller as the Result. Two text formatters rewrite each edit: one keeps the old value
 * unless the new text matches a pattern, the other capitalizes and clamps the selection.
 */
#include "ControlStyles.h"

#include "Theme.h"
#include "ThemeDecoding.h"

#include <array>
#include <cmath>
#include <sstream>

namespace torvo {
namespace {

using namespace decode_detail;

// Each color, whether a single value or one entry of a per-state map, goes through colorOf with
// the theme, so theme color names resolve as well as literal colors; `fallback` is passed to
// getWidgetStateProperty with the decoded values.
std::optional<WidgetStateMap<Color>> colorsByState(const Json& v, const Theme& theme,
                                                   std::optional<Color> fallback) {
    return unwrap(getWidgetStateProperty<Color>(
        v, [&](const Json& x) { return colorOf(x, &theme); }, fallback));
}

// `unparsed` is what parseDouble yields for an entry that does not parse, which is separate from
// `fallback`; button and menu elevations pass 0.0 here, so a bad elevation counts as 0 rather than
// failing.
std::optional<WidgetStateMap<double>> numbersByState(const Json& v,
                                                     std::optional<double> fallback = {},
                                                     std::optional<double> unparsed = {}) {
    return unwrap(getWidgetStateProperty<double>(
        v, [&](const Json& x) { return parseDouble(x, unparsed); }, fallback));
}

// asStateMap receives the member names that a single insets object carries (l, t, r, b); sides and
// shapes below follow the same pattern with their own member names.
std::optional<WidgetStateMap<EdgeInsets>> insetsByState(const Json& v,
                                                        std::optional<EdgeInsets> fallback) {
    return unwrap(getWidgetStateProperty<EdgeInsets>(
        asStateMap(v, {"l", "t", "r", "b"}), [](const Json& x) { return edgeInsetsFromJson(x); },
        fallback));
}

std::optional<WidgetStateMap<BorderSide>> sidesByState(const Json& v, const Theme& theme,
                                                       std::optional<BorderSide> fallback) {
    // The scheme's outline color is looked up once and handed to borderSideFromJson as the default
    // color for every state's side.
    const Color outline = theme.color(SchemeRole::Outline);
    return unwrap(getWidgetStateProperty<BorderSide>(
        asStateMap(v, {"w", "c", "sa"}),
        [&](const Json& x) { return unwrap(borderSideFromJson(x, &theme, outline)); }, fallback));
}

std::optional<WidgetStateMap<OutlinedBorder>>
shapesByState(const Json& v, std::optional<OutlinedBorder> fallback) {
    return unwrap(getWidgetStateProperty<OutlinedBorder>(
        asStateMap(v, {"type"}),
        [](const Json& x) {
            // Every shape, whether single or per state, must be a JSON object; any other type
            // fails the whole style.
            expectObject(x, "a shape");
            return unwrap(outlinedBorderFromJson(x));
        },
        fallback));
}

std::optional<WidgetStateMap<MouseCursor>> cursorsByState(const Json& v) {
    return unwrap(getWidgetStateProperty<MouseCursor>(v, [](const Json& x) {
        // A cursor must be a JSON string; it is wrapped back into Json only because enumFromJson
        // takes Json. No fallback is given, so absent states stay unset.
        return enumFromJson<MouseCursor>(Json(expectString(x, "a mouse cursor")));
    }));
}

AttrText attr(const AttributeReader& read, std::string_view name) {
    // With no reader attached every attribute reads as absent, so buildInputDecoration still
    // produces a decoration from defaults alone.
    return read ? read(name) : AttrText();
}

// Strings come back unquoted, null as empty, and any other value as its JSON text, so a numeric
// key 5 becomes "5".
std::string textOf(const Json& v) {
    if (v.is_string())
        return v.get<std::string>();
    if (v.is_null())
        return {};
    return v.dump();
}

// A number as the Python side's floats print it: "100.0", "2.5".
std::string formatDouble(double v) {
    std::ostringstream out;
    // 17 significant digits are enough for any double to print back to the same value.
    out.precision(17);
    out << v;
    std::string s = out.str();
    // Streams print whole numbers without a point, so one is added: 100 prints "100" and becomes
    // "100.0", 2.5 stays "2.5", and an exponent form such as "1e+20" is left alone. Infinity and
    // NaN are skipped.
    if (std::isfinite(v) && s.find_first_of(".e") == std::string::npos)
        s += ".0";
    return s;
}

} // namespace

// The defaults supply the fallback for each state-based property; text and icon colors share
// `d.foreground`. Icon size, mouse cursor and text style get no default.
Result<std::optional<ButtonStyle>> buttonStyleFromJSON(const Theme& theme, const Json& object,
                                                       const ButtonStyleDefaults& d) {
    if (object.is_null())
        return std::optional<ButtonStyle>();
    return guarded([&] {
        expectObject(object, "a button style");
        ButtonStyle s;
        auto m = [&](std::string_view key) -> const Json& { return member(object, key); };
        s.color = colorsByState(m("color"), theme, d.foreground);
        s.bgcolor = colorsByState(m("bgcolor"), theme, d.background);
        s.overlayColor = colorsByState(m("overlay_color"), theme, d.overlay);
        s.shadowColor = colorsByState(m("shadow_color"), theme, d.shadow);
        s.surfaceTintColor = colorsByState(m("surface_tint_color"), theme, d.surfaceTint);
        s.iconColor = colorsByState(m("icon_color"), theme, d.foreground);
        s.elevation = numbersByState(m("elevation"), d.elevation, 0.0);
        s.padding = insetsByState(m("padding"), d.padding);
        s.side = sidesByState(m("side"), theme, d.side);
        s.shape = shapesByState(m("shape"), d.shape);
        s.iconSize = numbersByState(m("icon_size"));
        s.mouseCursor = cursorsByState(m("mouse_cursor"));
        // A text style, single or per state, must be an object and is decoded against the theme so
        // its colors can use scheme names.
        s.textStyle = unwrap(getWidgetStateProperty<TextStyle>(m("text_style"), [&](const Json& x) {
            expectObject(x, "a text style");
            return unwrap(textStyleFromJson(x, &theme));
        }));
        // An absent alignment leaves the field unset instead of being decoded from null.
        if (!m("alignment").is_null())
            s.alignment = unwrap(alignmentFromJson(m("alignment")));
        s.enableFeedback = parseBool(m("enable_feedback"));
        // Visual density is read only when given as a string; any other JSON type is ignored
        // without error.
        if (m("visual_density").is_string())
            s.visualDensity = parseVisualDensity(
                std::string_view(m("visual_density").get_ref<const std::string&>()));
        s.animationDuration = parseInt(m("animation_duration"));
        return std::optional<ButtonStyle>(std::move(s));
    });
}

Result<std::optional<ButtonStyle>> parseButtonStyle(const Theme& theme, AttrText style,
                                                    const ButtonStyleDefaults& defaults) {
    // Absent text means no style. Text that is the JSON literal null also yields no style, through
    // the null check in buttonStyleFromJSON.
    if (!style)
        return std::optional<ButtonStyle>();
    Json json;
    try {
        // A syntax error becomes a DecodeError carrying the parser's message, so malformed text is
        // reported rather than thrown.
        json = parseJsonText(*style);
    } catch (const std::exception& e) {
        return DecodeError{e.what()};
    }
    return buttonStyleFromJSON(theme, json, defaults);
}

// Same decoding as the button style but with no defaults, so every state property starts empty;
// elevation that does not parse still counts 0.
Result<std::optional<MenuStyle>> menuStyleFromJSON(const Theme& theme, const Json& object) {
    if (object.is_null())
        return std::optional<MenuStyle>();
    return guarded([&] {
        expectObject(object, "a menu style");
        MenuStyle s;
        auto m = [&](std::string_view key) -> const Json& { return member(object, key); };
        if (!m("alignment").is_null())
            s.alignment = unwrap(alignmentFromJson(m("alignment")));
        s.bgcolor = colorsByState(m("bgcolor"), theme, {});
        s.shadowColor = colorsByState(m("shadow_color"), theme, {});
        s.surfaceTintColor = colorsByState(m("surface_tint_color"), theme, {});
        s.elevation = numbersByState(m("elevation"), {}, 0.0);
        s.padding = insetsByState(m("padding"), {});
        s.side = sidesByState(m("side"), theme, {});
        s.shape = shapesByState(m("shape"), {});
        s.mouseCursor = cursorsByState(m("mouse_cursor"));
        return std::optional<MenuStyle>(std::move(s));
    });
}

Result<std::optional<MenuStyle>> parseMenuStyle(const Theme& theme, AttrText text) {
    if (!text)
        return std::optional<MenuStyle>();
    Json json;
    try {
        json = parseJsonText(*text);
    } catch (const std::exception& e) {
        return DecodeError{e.what()};
    }
    return menuStyleFromJSON(theme, json);
}

QPointF FloatingActionButtonLocation::position(QSizeF size) const {
    // The offset is measured back from the bottom-right corner: a 400×300 size with offset (16,
    // 16) gives (384, 284), and no offset gives the corner (400, 300).
    const QPointF o = offset.value_or(QPointF());
    return {size.width() - o.x(), size.height() - o.y()};
}

std::string FloatingActionButtonLocation::toString() const {
    if (!offset)
        return name;
    // A custom location prints its offset with formatDouble, for example
    // "CustomFloatingActionButtonLocation(dx: 16.0, dy: 16.0)".
    return "CustomFloatingActionButtonLocation(dx: " + formatDouble(offset->x()) +
           ", dy: " + formatDouble(offset->y()) + ")";
}

FloatingActionButtonLocation parseFloatingActionButtonLocation(AttrText text) {
    // The names are lower case and joined, because the input is lowered and trimmed before
    // matching; "end_float" therefore does not match.
    static constexpr std::array<std::string_view, 18> kNames = {
        "centerdocked", "centerfloat", "centertop",        "endcontained",    "enddocked",
        "endfloat",     "endtop",      "minicenterdocked", "minicenterfloat", "minicentertop",
        "miniendfloat", "miniendtop",  "ministartdocked",  "ministartfloat",  "ministarttop",
        "startdocked",  "startfloat",  "starttop"};
    FloatingActionButtonLocation location;
    if (!text)
        return location;
    try {
        const Json json = parseJsonText(*text);
        // A two-number array like [16, 16] or an object with x and y is taken as a custom offset;
        // other valid JSON, such as a quoted string, falls through to name matching.
        const bool list =
            json.is_array() && json.size() == 2 && json[0].is_number() && json[1].is_number();
        const bool object = json.is_object() && json.contains("x") && json.contains("y");
        if (list || object) {
            location.offset = offsetOf(json);
            // The name is cleared so toString prints the custom form for an offset.
            location.name.clear();
            return location;
        }
    } catch (const std::exception&) {
        // Not JSON: a location name.
    }
    const std::string name = toLower(trimSpaces(*text));
    // Unknown names leave the default name of a fresh location unchanged instead of failing.
    for (std::string_view n : kNames)
        if (n == name)
            location.name = name;
    return location;
}

InputBorderKind parseFormFieldInputBorder(AttrText text) {
    // Absent and unknown values both give outline; matching ignores case but not surrounding
    // spaces.
    if (!text)
        return InputBorderKind::outline;
    const std::string t = toLower(*text);
    if (t == "underline")
        return InputBorderKind::underline;
    if (t == "none")
        return InputBorderKind::none;
    return InputBorderKind::outline;
}

std::string counterText(std::string_view pattern, std::int64_t valueLength,
                        std::optional<std::int64_t> maxLength) {
    // Searching resumes after the inserted text, so a replacement that itself contains the
    // placeholder cannot loop.
    auto replaceAll = [](std::string s, std::string_view from, const std::string& to) {
        for (size_t pos = s.find(from); pos != std::string::npos;
             pos = s.find(from, pos + to.size()))
            s.replace(pos, from.size(), to);
        return s;
    };
    // Example: "{value_length}/{max_length}" with length 3 and max 10 gives "3/10", and
    // {symbols_left} gives 7; with no max both print "None".
    std::string s(pattern);
    s = replaceAll(std::move(s), "{value_length}", std::to_string(valueLength));
    s = replaceAll(std::move(s), "{max_length}", maxLength ? std::to_string(*maxLength) : "None");
    s = replaceAll(std::move(s), "{symbols_left}",
                   maxLength ? std::to_string(*maxLength - valueLength) : "None");
    return s;
}

// Each slot prefers a child element built by the factory and reads its text attribute only when no
// element was made; helper, error and counter keep both. `a.theme` is dereferenced without a
// check, so it must be set.
Result<InputDecoration> buildInputDecoration(const InputDecorationArgs& a) {
    return guarded([&] {
        const Theme& theme = *a.theme;
        auto read = [&](std::string_view name) { return attr(a.attributes, name); };
        auto text = [&](std::string_view name) -> std::optional<std::string> {
            if (auto t = read(name))
                return std::string(*t);
            return std::nullopt;
        };
        auto integer = [&](std::string_view name) -> std::optional<std::int64_t> {
            auto t = read(name);
            return t ? intFromText(*t) : std::nullopt;
        };
        auto number = [&](std::string_view name) -> std::optional<double> {
            auto t = read(name);
            return t ? doubleFromText(*t) : std::nullopt;
        };
        // Only "true", in any case, gives true; any other present text gives false, and an absent
        // attribute gives none.
        auto boolean = [&](std::string_view name) -> std::optional<bool> {
            auto t = read(name);
            if (!t)
                return std::nullopt;
            return toLower(*t) == "true";
        };
        auto color = [&](std::string_view name) { return unwrap(parseColor(read(name), &theme)); };
        auto element = [&](const std::optional<std::string>& id) -> QObject* {
            // No child id or no factory gives null, which sends the caller to the text attribute.
            if (!id || !a.factory)
                return nullptr;
            return a.factory->createElement(*id, a.disabled, a.parentAdaptive);
        };

        InputDecoration d;
        d.enabled = !a.disabled;
        d.labelElement = element(a.children.label);
        if (!d.labelElement)
            d.label = text("label").value_or("");
        d.iconElement = element(a.children.icon);
        if (!d.iconElement)
            d.icon = text("icon");
        d.prefixIconElement = element(a.children.prefixIcon);
        if (!d.prefixIconElement)
            d.prefixIcon = text("prefixicon");
        d.suffixIconElement = element(a.children.suffixIcon);
        if (!d.suffixIconElement) {
            d.suffixIcon = text("suffixicon");
            // The fallback suffix icon applies only when there is neither a child element nor
            // suffixicon text.
            if (!d.suffixIcon)
                d.suffixIconElement = a.fallbackSuffixIcon;
        }
        d.prefixElement = element(a.children.prefix);
        if (!d.prefixElement)
            d.prefixText = text("prefixtext");
        d.suffixElement = element(a.children.suffix);
        if (!d.suffixElement)
            d.suffixText = text("suffixtext");
        d.helperElement = element(a.children.helper);
        d.helperText = text("helpertext");
        d.errorElement = element(a.children.error);
        d.errorText = text("errortext");
        d.counterElement = element(a.children.counter);
        // The counter text is always filled in from its pattern, even when the pattern is empty.
        d.counterText = counterText(text("countertext").value_or(""), a.valueLength, a.maxLength);

        auto style = [&](std::string_view name) {
            return unwrap(parseTextStyle(read(name), &theme));
        };
        d.labelStyle = style("labelstyle");
        d.hintStyle = style("hintstyle");
        d.helperStyle = style("helperstyle");
        d.errorStyle = style("errorstyle");
        d.counterStyle = style("counterstyle");
        d.prefixStyle = style("prefixstyle");
        d.suffixStyle = style("suffixstyle");
        d.hintText = text("hinttext");
        d.hintMaxLines = integer("hintmaxlines");
        d.helperMaxLines = integer("helpermaxlines");
        d.errorMaxLines = integer("errormaxlines");
        d.hintFadeDuration = unwrap(parseDuration(read("hintfadeduration")));

        // Borders.
        const InputBorderKind kind = parseFormFieldInputBorder(read("border"));
        const auto radius = unwrap(parseBorderRadius(read("borderradius")));
        const auto borderColor = color("bordercolor");
        const auto borderWidth = number("borderwidth");
        const auto focusedColor = color("focusedbordercolor");
        const auto focusedWidth = number("focusedborderwidth");
        d.border.kind = kind;
        // Underline ignores borderradius, bordercolor and borderwidth for the normal border and
        // uses fixed top-rounded corners with a black 1-wide side; none sets neither radius nor
        // side.
        if (kind == InputBorderKind::underline) {
            d.border.radius = BorderRadius{4, 4, 0, 0};
            d.border.side = BorderSide{Color(0xFF000000), 1.0};
        } else if (kind == InputBorderKind::outline) {
            if (radius)
                d.border.radius = *radius;
            // The outline side is replaced only when a color or width is given: width 0 removes
            // it, otherwise a missing color becomes OnSurface at alpha 97 and a missing width 1.0.
            if (borderColor || borderWidth) {
                if (borderWidth && *borderWidth == 0)
                    d.border.side = BorderSide::none();
                else
                    d.border.side = BorderSide{
                        borderColor.value_or(theme.color(SchemeRole::OnSurface).withAlpha(97)),
                        borderWidth.value_or(1.0)};
            }
        }
        // A focused border exists only when one of the four border attributes is given. Its color
        // falls back from the focused color to the border color to Primary, and its width from the
        // focused width to the border width to 2.0.
        if (borderColor || borderWidth || focusedColor || focusedWidth) {
            InputBorder focused = d.border;
            if (kind == InputBorderKind::underline)
                focused.radius = BorderRadius{4, 4, 0, 0};
            // A border width of 0 also removes the focused side, even when a focused width is
            // given.
            if (borderWidth && *borderWidth == 0)
                focused.side = BorderSide::none();
            else
                focused.side = BorderSide{
                    focusedColor.value_or(borderColor.value_or(theme.color(SchemeRole::Primary))),
                    focusedWidth.value_or(borderWidth.value_or(2.0))};
            // With kind none the focused border keeps no side, whatever colors or widths were
            // given.
            if (kind == InputBorderKind::none)
                focused.side.reset();
            d.focusedBorder = focused;
        }

        d.filled = boolean("filled").value_or(false);
        // fillcolor wins; focusedbgcolor is used only while the field is focused; otherwise
        // bgcolor, which may also be absent.
        if (auto fill = color("fillcolor"))
            d.fillColor = fill;
        else if (auto focusedBg = color("focusedbgcolor"); a.focused && focusedBg)
            d.fillColor = focusedBg;
        else
            d.fillColor = color("bgcolor");
        d.hoverColor = color("hovercolor");
        d.focusColor = color("focuscolor");
        d.contentPadding = unwrap(parseEdgeInsets(read("contentpadding")));
        d.dense = boolean("dense");
        d.collapsed = boolean("collapsed");
        d.alignLabelWithHint = boolean("alignlabelwithhint");
        d.sizeConstraints = unwrap(parseBoxConstraints(read("sizeconstraints")));
        d.prefixIconConstraints = unwrap(parseBoxConstraints(read("prefixiconconstraints")));
        d.suffixIconConstraints = unwrap(parseBoxConstraints(read("suffixiconconstraints")));
        return d;
    });
}

TextInputType parseTextInputType(AttrText text) {
    // A match's index becomes the enum value, so this list must stay in the order of
    // TextInputType's members. Unknown or absent text gives text.
    static constexpr std::array<std::string_view, 11> kNames = {
        "datetime", "email",         "multiline", "name", "none",           "number",
        "phone",    "streetaddress", "text",      "url",  "visiblepassword"};
    if (text) {
        const std::string t = toLower(*text);
        for (size_t i = 0; i < kNames.size(); ++i)
            if (kNames[i] == t)
                return TextInputType(i);
    }
    return TextInputType::text;
}

OverlayVisibilityMode parseVisibilityMode(AttrText text, OverlayVisibilityMode fallback) {
    // The index is again the enum value, so the order must follow OverlayVisibilityMode; absent or
    // unknown text gives the caller's fallback.
    static constexpr std::array<std::string_view, 4> kNames = {"never", "notediting", "editing",
                                                               "always"};
    if (text) {
        const std::string t = toLower(*text);
        for (size_t i = 0; i < kNames.size(); ++i)
            if (kNames[i] == t)
                return OverlayVisibilityMode(i);
    }
    return fallback;
}

Result<std::optional<StrutStyle>> strutStyleFromJson(const Json& object) {
    if (object.is_null())
        return std::optional<StrutStyle>();
    return guarded([&] {
        expectObject(object, "a strut style");
        StrutStyle s;
        s.size = parseDouble(member(object, "size"));
        s.height = parseDouble(member(object, "height"));
        s.leading = parseDouble(member(object, "leading"));
        // Weight and font family are read only when given as strings; other JSON types leave them
        // unset.
        if (const Json& w = member(object, "weight"); w.is_string())
            s.weight = getFontWeight(w.get_ref<const std::string&>());
        // Italic defaults to false, while forceStrutHeight stays unset when absent.
        s.italic = parseBool(member(object, "italic"), false);
        if (const Json& f = member(object, "font_family"); f.is_string())
            s.fontFamily = f.get<std::string>();
        s.forceStrutHeight = parseBool(member(object, "force_strut_height"));
        return std::optional<StrutStyle>(std::move(s));
    });
}

Result<std::optional<StrutStyle>> parseStrutStyle(AttrText text) {
    if (!text)
        return std::optional<StrutStyle>();
    Json json;
    try {
        json = parseJsonText(*text);
    } catch (const std::exception& e) {
        return DecodeError{e.what()};
    }
    return strutStyleFromJson(json);
}

TextEditingValue
CustomFilteringTextInputFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                    const TextEditingValue& newValue) const {
    // The new text is accepted if the pattern matches anywhere in it, unless the pattern anchors
    // itself; a rejected edit returns the whole old value, selection included.
    return pattern_.match(newValue.text).hasMatch() ? newValue : oldValue;
}

Result<std::shared_ptr<CustomFilteringTextInputFormatter>> inputFilterFromJSON(const Json& object) {
    using Ptr = std::shared_ptr<CustomFilteringTextInputFormatter>;
    if (object.is_null())
        return Ptr();
    return guarded([&]() -> Ptr {
        expectObject(object, "an input filter");
        const Json& regex = member(object, "regex_string");
        // An object without regex_string yields no formatter rather than an error.
        if (regex.is_null())
            return nullptr;
        QRegularExpression::PatternOptions options;
        if (parseBool(member(object, "multiline"), false))
            options |= QRegularExpression::MultilineOption;
        // Case sensitivity defaults to true, so the insensitive flag is added only when
        // case_sensitive is false.
        if (!parseBool(member(object, "case_sensitive"), true))
            options |= QRegularExpression::CaseInsensitiveOption;
        if (parseBool(member(object, "unicode"), false))
            options |= QRegularExpression::UseUnicodePropertiesOption;
        if (parseBool(member(object, "dot_all"), false))
            options |= QRegularExpression::DotMatchesEverythingOption;
        QRegularExpression pattern(QString::fromStdString(expectString(regex, "a pattern")),
                                   options);
        // An invalid pattern fails with the regular expression engine's own error text.
        if (!pattern.isValid())
            fail("invalid input filter pattern: " + pattern.errorString().toStdString());
        return std::make_shared<CustomFilteringTextInputFormatter>(std::move(pattern));
    });
}

Result<std::shared_ptr<CustomFilteringTextInputFormatter>> parseInputFilter(AttrText text) {
    if (!text)
        return std::shared_ptr<CustomFilteringTextInputFormatter>();
    Json json;
    try {
        json = parseJsonText(*text);
    } catch (const std::exception& e) {
        return DecodeError{e.what()};
    }
    return inputFilterFromJSON(json);
}

TextEditingValue
TextCapitalizationFormatter::formatEditUpdate(const TextEditingValue&,
                                              const TextEditingValue& newValue) const {
    // Skips leading whitespace and uppercases only the first other character; a piece of only
    // spaces is returned unchanged.
    auto capitalizeFirst = [](QString piece) {
        for (int i = 0; i < piece.size(); ++i)
            if (!piece[i].isSpace()) {
                piece.replace(i, 1, piece.mid(i, 1).toUpper());
                break;
            }
        return piece;
    };
    TextEditingValue out = newValue;
    switch (capitalization_) {
    case TextCapitalization::words: {
        // Runs of spaces collapse to one before splitting, so "a  b" becomes "A B".
        QString collapsed = newValue.text;
        collapsed.replace(QRegularExpression(QStringLiteral(" +")), QStringLiteral(" "));
        QStringList pieces = collapsed.split(QLatin1Char(' '));
        for (QString& p : pieces)
            p = capitalizeFirst(p);
        out.text = pieces.join(QLatin1Char(' '));
        break;
    }
    case TextCapitalization::sentences: {
        // Splitting on periods capitalizes the first non-space character after each one: "hi.
        // there" becomes "Hi. There".
        QStringList pieces = newValue.text.split(QLatin1Char('.'));
        for (QString& p : pieces)
            p = capitalizeFirst(p);
        out.text = pieces.join(QLatin1Char('.'));
        break;
    }
    case TextCapitalization::characters:
        out.text = newValue.text.toUpper();
        break;
    case TextCapitalization::none:
        break;
    }
    // Collapsing spaces can shorten the text, so the selection is clamped: in "a  b" a cursor at 4
    // moves to 3.
    out.selectionStart = std::clamp(out.selectionStart, 0, int(out.text.size()));
    out.selectionEnd = std::clamp(out.selectionEnd, 0, int(out.text.size()));
    return out;
}

std::optional<std::string> autofillHintFromString(std::string_view text) {
    static constexpr std::array<std::string_view, 67> kHints = {"addressCity",
                                                                "addressCityAndState",
                                                                "addressState",
                                                                "birthday",
                                                                "birthdayDay",
                                                                "birthdayMonth",
                                                                "birthdayYear",
                                                                "countryCode",
                                                                "countryName",
                                                                "creditCardExpirationDate",
                                                                "creditCardExpirationDay",
                                                                "creditCardExpirationMonth",
                                                                "creditCardExpirationYear",
                                                                "creditCardFamilyName",
                                                                "creditCardGivenName",
                                                                "creditCardMiddleName",
                                                                "creditCardName",
                                                                "creditCardNumber",
                                                                "creditCardSecurityCode",
                                                                "creditCardType",
                                                                "email",
                                                                "familyName",
                                                                "fullStreetAddress",
                                                                "gender",
                                                                "givenName",
                                                                "impp",
                                                                "jobTitle",
                                                                "language",
                                                                "location",
                                                                "middleInitial",
                                                                "middleName",
                                                                "name",
                                                                "namePrefix",
                                                                "nameSuffix",
                                                                "newPassword",
                                                                "newUsername",
                                                                "nickname",
                                                                "oneTimeCode",
                                                                "organizationName",
                                                                "password",
                                                                "photo",
                                                                "postalAddress",
                                                                "postalAddressExtended",
                                                                "postalAddressExtendedPostalCode",
                                                                "postalCode",
                                                                "streetAddressLevel1",
                                                                "streetAddressLevel2",
                                                                "streetAddressLevel3",
                                                                "streetAddressLevel4",
                                                                "streetAddressLine1",
                                                                "streetAddressLine2",
                                                                "streetAddressLine3",
                                                                "sublocality",
                                                                "telephoneNumber",
                                                                "telephoneNumberAreaCode",
                                                                "telephoneNumberCountryCode",
                                                                "telephoneNumberDevice",
                                                                "telephoneNumberExtension",
                                                                "telephoneNumberLocal",
                                                                "telephoneNumberLocalPrefix",
                                                                "telephoneNumberLocalSuffix",
                                                                "telephoneNumberNational",
                                                                "transactionAmount",
                                                                "transactionCurrency",
                                                                "url",
                                                                "username"};
    // Matching ignores case and returns the listed spelling, so "NEWPASSWORD" gives "newPassword";
    // the text is not trimmed here.
    const std::string lower = toLower(text);
    for (std::string_view hint : kHints)
        if (toLower(hint) == lower)
            return std::string(hint);
    return std::nullopt;
}

std::vector<std::string> autofillHintsFromJson(const Json& json) {
    std::vector<std::string> hints;
    // Non-string items and unknown hints are dropped silently; a single value is accepted as well
    // as an array.
    auto add = [&](const Json& v) {
        if (v.is_string())
            if (auto h = autofillHintFromString(v.get_ref<const std::string&>()))
                hints.push_back(*h);
    };
    if (json.is_array())
        for (const Json& v : json)
            add(v);
    else
        add(json);
    return hints;
}

Result<std::vector<std::string>> parseAutofillHints(AttrText text) {
    if (!text)
        return std::vector<std::string>();
    try {
        return autofillHintsFromJson(parseJsonText(*text));
    } catch (const std::exception&) {
        // A bare hint name is not JSON.
        return autofillHintsFromJson(Json(std::string(trimSpaces(*text))));
    }
}

AutofillContextAction parseAutofillContextAction(AttrText text) {
    // Only "cancel", in any case, gives cancel; absent or other text gives commit.
    return text && toLower(*text) == "cancel" ? AutofillContextAction::cancel
                                              : AutofillContextAction::commit;
}

std::optional<AutoCompleteSuggestion> autoCompleteSuggestionFromJSON(const Json& json) {
    if (!json.is_object())
        return std::nullopt;
    std::string key = textOf(member(json, "key"));
    std::string value = textOf(member(json, "value"));
    // Key and value fill in for each other: {"value": "Apple"} gives key and value "Apple"; an
    // item with both empty is dropped.
    if (key.empty() && value.empty())
        return std::nullopt;
    if (key.empty())
        key = value;
    if (value.empty())
        value = key;
    return AutoCompleteSuggestion{std::move(key), std::move(value)};
}

std::vector<AutoCompleteSuggestion> autoCompleteSuggestionsFromJSON(const Json& json) {
    std::vector<AutoCompleteSuggestion> out;
    // A non-array gives an empty list, and items that are not usable objects are skipped.
    if (!json.is_array())
        return out;
    for (const Json& item : json)
        if (auto s = autoCompleteSuggestionFromJSON(item))
            out.push_back(std::move(*s));
    return out;
}

Result<std::vector<AutoCompleteSuggestion>> parseAutoCompleteSuggestions(AttrText text) {
    if (!text)
        return std::vector<AutoCompleteSuggestion>();
    // Unlike the other parse functions, a JSON syntax error here is handled inside guarded rather
    // than by its own try block.
    return guarded([&] { return autoCompleteSuggestionsFromJSON(parseJsonText(*text)); });
}

} // namespace torvo
