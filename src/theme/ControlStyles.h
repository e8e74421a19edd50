#pragma once
// Composite styles shared by control families: button and menu styles with per-state values,
// the floating action button location, the input decoration of text fields and dropdowns,
// input formatters, autofill hints and auto-complete suggestions.

#include "ThemeValue.h"

#include <QObject>
#include <QRegularExpression>
#include <QSizeF>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace torvo {

class Theme;

// An attribute of the control being built, by its lower-case name.
using AttributeReader = std::function<AttrText(std::string_view name)>;

struct ButtonStyle {
    std::optional<WidgetStateMap<Color>> color, bgcolor, overlayColor, shadowColor,
        surfaceTintColor, iconColor;
    std::optional<WidgetStateMap<double>> elevation, iconSize;
    std::optional<WidgetStateMap<EdgeInsets>> padding;
    std::optional<WidgetStateMap<BorderSide>> side;
    std::optional<WidgetStateMap<OutlinedBorder>> shape;
    std::optional<WidgetStateMap<MouseCursor>> mouseCursor;
    std::optional<WidgetStateMap<TextStyle>> textStyle;
    std::optional<Alignment> alignment;
    std::optional<bool> enableFeedback;
    std::optional<VisualDensity> visualDensity;
    std::optional<std::int64_t> animationDuration; // milliseconds
    bool operator==(const ButtonStyle&) const = default;
};

// The caller's defaults, filling a state map that is present but has no entry for the
// current states.
struct ButtonStyleDefaults {
    std::optional<Color> foreground, background, overlay, shadow, surfaceTint;
    std::optional<double> elevation;
    std::optional<EdgeInsets> padding;
    std::optional<BorderSide> side;
    std::optional<OutlinedBorder> shape;
};

Result<std::optional<ButtonStyle>> buttonStyleFromJSON(const Theme& theme, const Json& object,
                                                       const ButtonStyleDefaults& defaults = {});
// Attribute "style"; absent gives none.
Result<std::optional<ButtonStyle>> parseButtonStyle(const Theme& theme, AttrText style,
                                                    const ButtonStyleDefaults& defaults = {});

struct MenuStyle {
    std::optional<Alignment> alignment;
    std::optional<WidgetStateMap<Color>> bgcolor, shadowColor, surfaceTintColor;
    std::optional<WidgetStateMap<double>> elevation;
    std::optional<WidgetStateMap<EdgeInsets>> padding;
    std::optional<WidgetStateMap<BorderSide>> side;
    std::optional<WidgetStateMap<OutlinedBorder>> shape;
    std::optional<WidgetStateMap<MouseCursor>> mouseCursor;
    bool operator==(const MenuStyle&) const = default;
};
Result<std::optional<MenuStyle>> menuStyleFromJSON(const Theme& theme, const Json& object);
Result<std::optional<MenuStyle>> parseMenuStyle(const Theme& theme, AttrText text);

// A standard location by its lower-case name ("endfloat"), or a custom offset from the
// page's bottom-right corner.
struct FloatingActionButtonLocation {
    std::string name = "endfloat";
    std::optional<QPointF> offset;
    // The top-left corner of a custom location on a page of `size`.
    QPointF position(QSizeF size) const;
    std::string toString() const;
    bool operator==(const FloatingActionButtonLocation&) const = default;
};
FloatingActionButtonLocation parseFloatingActionButtonLocation(AttrText text);

// Input decoration.
enum class InputBorderKind { outline, underline, none };
InputBorderKind parseFormFieldInputBorder(AttrText text);

struct InputBorder {
    InputBorderKind kind = InputBorderKind::outline;
    BorderRadius radius = BorderRadius::all(4);
    double gapPadding = 4; // room around the floating label in an outline
    // The stroke; none draws no side (a width of 0), unset leaves the kit's own side.
    std::optional<BorderSide> side;
    bool operator==(const InputBorder&) const = default;
};

// Creates the element of a child control for a decoration. The control factory implements it;
// `disabled` is the field's own "disabled", `parentAdaptive` the field's adaptive flag.
class DecorationElementFactory {
public:
    virtual ~DecorationElementFactory() = default;
    virtual QObject* createElement(std::string_view controlId, bool disabled,
                                   bool parentAdaptive) = 0;
};

// The child controls that the calling control found for the decoration's parts, by id.
struct DecorationChildren {
    std::optional<std::string> label, icon, prefix, prefixIcon, suffix, suffixIcon, helper, error,
        counter;
};

struct InputDecoration {
    // Parts: an element when the caller gave one, else the attribute's text or icon name.
    QObject* labelElement = nullptr;
    std::string label;
    QObject* iconElement = nullptr;
    std::optional<std::string> icon;
    QObject* prefixIconElement = nullptr;
    std::optional<std::string> prefixIcon;
    QObject* suffixIconElement = nullptr; // the caller's fallback when nothing else is given
    std::optional<std::string> suffixIcon;
    QObject* prefixElement = nullptr;
    std::optional<std::string> prefixText;
    QObject* suffixElement = nullptr;
    std::optional<std::string> suffixText;
    QObject* helperElement = nullptr;
    std::optional<std::string> helperText;
    QObject* errorElement = nullptr;
    std::optional<std::string> errorText;
    QObject* counterElement = nullptr;
    std::string counterText;

    std::optional<TextStyle> labelStyle, hintStyle, helperStyle, errorStyle, counterStyle,
        prefixStyle, suffixStyle;
    std::optional<std::string> hintText;
    std::optional<std::int64_t> hintMaxLines, helperMaxLines, errorMaxLines;
    std::optional<Duration> hintFadeDuration;

    InputBorder border;                       // enabled (and general) border
    std::optional<InputBorder> focusedBorder; // unset: the kit's focused border
    bool filled = false;
    std::optional<Color> fillColor;
    std::optional<Color> hoverColor, focusColor;
    std::optional<EdgeInsets> contentPadding;
    std::optional<bool> dense, collapsed, alignLabelWithHint;
    std::optional<BoxConstraints> sizeConstraints, prefixIconConstraints, suffixIconConstraints;
    bool enabled = true;
};

struct InputDecorationArgs {
    const Theme* theme = nullptr;
    AttributeReader attributes;
    DecorationElementFactory* factory = nullptr;
    DecorationChildren children;
    QObject* fallbackSuffixIcon = nullptr;
    bool parentAdaptive = false;
    bool disabled = false;
    bool focused = false;
    std::int64_t valueLength = 0;
    std::optional<std::int64_t> maxLength;
};
Result<InputDecoration> buildInputDecoration(const InputDecorationArgs& args);

// The counter line: "{value_length}", "{max_length}" and "{symbols_left}" filled in.
std::string counterText(std::string_view pattern, std::int64_t valueLength,
                        std::optional<std::int64_t> maxLength);

// Text input.
enum class TextInputType {
    datetime,
    email,
    multiline,
    name,
    none,
    number,
    phone,
    streetaddress,
    text,
    url,
    visiblepassword
};
TextInputType parseTextInputType(AttrText text);

enum class OverlayVisibilityMode { never, notediting, editing, always };
OverlayVisibilityMode parseVisibilityMode(AttrText text, OverlayVisibilityMode fallback);

struct StrutStyle {
    std::optional<double> size, height, leading;
    std::optional<int> weight; // 100..900
    bool italic = false;
    std::optional<std::string> fontFamily;
    std::optional<bool> forceStrutHeight;
    bool operator==(const StrutStyle&) const = default;
};
Result<std::optional<StrutStyle>> strutStyleFromJson(const Json& object);
Result<std::optional<StrutStyle>> parseStrutStyle(AttrText text);

// The text and selection of a field.
struct TextEditingValue {
    QString text;
    int selectionStart = 0;
    int selectionEnd = 0;
    bool operator==(const TextEditingValue&) const = default;
};

class TextInputFormatter {
public:
    virtual ~TextInputFormatter() = default;
    virtual TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                              const TextEditingValue& newValue) const = 0;
};

// Accepts an edit when the pattern matches anywhere in the new text; otherwise keeps the old.
class CustomFilteringTextInputFormatter : public TextInputFormatter {
public:
    explicit CustomFilteringTextInputFormatter(QRegularExpression pattern)
        : pattern_(std::move(pattern)) {}
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue) const override;
    const QRegularExpression& pattern() const { return pattern_; }

private:
    QRegularExpression pattern_;
};
// Attribute "inputFilter": none unless "regex_string" is given; a pattern that does not
// compile is an error.
Result<std::shared_ptr<CustomFilteringTextInputFormatter>> inputFilterFromJSON(const Json& object);
Result<std::shared_ptr<CustomFilteringTextInputFormatter>> parseInputFilter(AttrText text);

class TextCapitalizationFormatter : public TextInputFormatter {
public:
    explicit TextCapitalizationFormatter(TextCapitalization capitalization)
        : capitalization_(capitalization) {}
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue) const override;

private:
    TextCapitalization capitalization_;
};

// Autofill.
std::optional<std::string> autofillHintFromString(std::string_view text);
std::vector<std::string> autofillHintsFromJson(const Json& json);
Result<std::vector<std::string>> parseAutofillHints(AttrText text);
enum class AutofillContextAction { commit, cancel };
AutofillContextAction parseAutofillContextAction(AttrText text);

struct AutoCompleteSuggestion {
    std::string key, value;
    Json toJson() const { return Json{{"key", key}, {"value", value}}; }
    bool operator==(const AutoCompleteSuggestion&) const = default;
};
std::optional<AutoCompleteSuggestion> autoCompleteSuggestionFromJSON(const Json& json);
std::vector<AutoCompleteSuggestion> autoCompleteSuggestionsFromJSON(const Json& json);
Result<std::vector<AutoCompleteSuggestion>> parseAutoCompleteSuggestions(AttrText text);

} // namespace torvo
