/*
 * Decodes a "textfield" control's attributes into the properties its QML view reads, and turns the
 * view's edit, submit, focus, tap and reveal calls into state updates and events. decode first
 * reads the settings both looks share. It then builds either a Material decoration map or an
 * iOS-style box map and empties the other. The look is iOS style for the Cupertino subclass, or
 * for an adaptive field on an Apple page platform. m_lastValue is shared by decode, edited and
 * decodeMaterial: it decides when the editor's text is replaced and gives the counter its value
 * length.
 */
#include "TextFieldControl.h"

#include "KitStyles.h"
#include "elements/DecorationPaint.h"
#include "decode/Attributes.h"
#include "factory/ControlRegistry.h"
#include "factory/ControlSource.h"
#include "theme/Theme.h"

#include <cmath>

namespace torvo {

TORVO_REGISTER_CONTROL(TextFieldControl, "qrc:/torvo/controls/textfields/TextFieldControl.qml",
                       "textfield")

namespace {

// An absent alignment counts as start. Start maps to left and end maps to right, whatever the text
// direction.
int alignmentOf(std::optional<TextAlign> align) {
    switch (align.value_or(TextAlign::start)) {
    case TextAlign::right:
    case TextAlign::end:
        return Qt::AlignRight;
    case TextAlign::center:
        return Qt::AlignHCenter;
    case TextAlign::justify:
        return Qt::AlignJustify;
    default:
        return Qt::AlignLeft;
    }
}

// Any input type without a case here, and an absent type, gives no hints.
int keyboardHints(TextInputType type) {
    switch (type) {
    case TextInputType::email:
        return Qt::ImhEmailCharactersOnly;
    case TextInputType::number:
        return Qt::ImhFormattedNumbersOnly;
    case TextInputType::phone:
        return Qt::ImhDialableCharactersOnly;
    case TextInputType::url:
        return Qt::ImhUrlCharactersOnly;
    case TextInputType::datetime:
        return Qt::ImhDate | Qt::ImhTime;
    case TextInputType::multiline:
        return Qt::ImhMultiLine;
    case TextInputType::visiblepassword:
        return Qt::ImhNoPredictiveText | Qt::ImhSensitiveData;
    default:
        return Qt::ImhNone;
    }
}

// A text style as the kit reads it: {font, color}.
QVariantMap textStyleMap(const TextStyle& style) {
    // The style is resolved over a Roboto base font. The colour key is present only when the style
    // has a colour.
    QVariantMap out{{QStringLiteral("font"), style.toFont(QFont(QStringLiteral("Roboto")))}};
    if (style.color) {
        out[QStringLiteral("color")] = style.color->toQColor();
    }
    return out;
}

QVariant colorOrNone(const std::optional<Color>& c) {
    // An invalid QVariant stands for "no colour", rather than a default QColor.
    return c ? QVariant::fromValue(c->toQColor()) : QVariant();
}

} // namespace

TextFieldControl::TextFieldControl() : TextFieldControl(false) {}

// The flag fixes the look to iOS style; the plain "textfield" chooses its look per platform.
TextFieldControl::TextFieldControl(bool cupertinoOnly) : m_cupertinoOnly(cupertinoOnly) {}

TextFieldControl::~TextFieldControl() = default;

std::optional<QString> TextFieldControl::decode() {
    const Control& c = control();
    // An absent value is "". Only a value that differs from what the field last showed or
    // sent replaces the editor's text; an echo of the user's typing changes nothing.
    const QString value = QString::fromStdString(c.attrString("value", ""));
    // This is compared before m_lastValue is overwritten, so the emit at the end knows whether
    // this decoding brought new text.
    const bool replaced = value != m_lastValue;
    m_lastValue = value;
    // m_focusSerial grows only when "focus" holds a value different from the last one seen. An
    // absent attribute leaves both untouched, and the same value sent twice counts once.
    if (std::optional<std::string> focus = c.attrString("focus"); focus && focus != m_lastFocus) {
        m_lastFocus = focus;
        ++m_focusSerial;
    }
    // An adaptive field that can switch looks watches the platform. It decodes again only when "is
    // an Apple page platform" no longer matches the look in use. Every other field drops the
    // watch.
    if (!m_cupertinoOnly && adaptive()) {
        m_platformWatch.watch(*this, [this] {
            if (isApplePagePlatform(*this) != m_cupertino) {
                update(ControlRecords{controlPtr(), children()});
            }
        });
    } else {
        m_platformWatch.release();
    }
    // This is set before decodeCommon and updateReveal, which choose defaults and icons by the
    // look.
    m_cupertino = m_cupertinoOnly || (adaptive() && isApplePagePlatform(*this));
    // The value never goes to the debug log: it may be a password.
    logBuild(m_cupertino ? "CupertinoTextField" : "TextField");
    DecodeErrors errors;
    decodeCommon(errors, m_cupertino);
    if (m_cupertino) {
        // Only one look's map stays filled: the iOS path empties the Material decoration, and the
        // Material path empties the box.
        setDecoration({});
        decodeCupertino(errors);
    } else {
        m_box.clear();
        decodeMaterial(errors);
    }
    // This is emitted only after every property has been decoded.
    if (replaced) {
        emit textReplaced(m_lastValue);
    }
    // Errors gathered by all the decoding steps are reported together.
    return report(errors);
}

void TextFieldControl::decodeCommon(DecodeErrors& errors, bool cupertino) {
    const Control& c = control();
    const Theme& theme = themeOf(*this);
    m_shiftEnter = c.attrBool("shiftEnter", false);
    // shiftEnter implies multiline even when "multiline" is false.
    m_multiline = c.attrBool("multiline", false) || m_shiftEnter;
    m_fitParentSize = c.attrBool("fitParentSize", false);
    // minLines is clamped to 1..10000. maxLines defaults to 0 (no limit) for multiline fields and
    // to 1 otherwise, and is clamped to 0..10000.
    m_minLines = int(std::clamp<std::int64_t>(c.attrInt("minLines", 1), 1, 10000));
    m_maxLines =
        int(std::clamp<std::int64_t>(c.attrInt("maxLines", m_multiline ? 0 : 1), 0, 10000));
    // A positive maxLines below minLines is raised to it: minLines 3 with maxLines 2 gives a limit
    // of 3. A maxLines of 0 stays unlimited.
    if (m_maxLines > 0 && m_maxLines < m_minLines) {
        m_maxLines = m_minLines;
    }
    if (m_fitParentSize) {
        // The editor takes its parent's height: no line limits.
        m_minLines = 1;
        m_maxLines = 0;
    }
    const std::optional<std::int64_t> maxLength = c.attrInt("maxLength");
    // An absent, zero or negative length means no limit (-1). Larger values are capped at 1 << 30,
    // so the cast to int cannot overflow.
    m_maxLength =
        maxLength && *maxLength > 0 ? int(std::min<std::int64_t>(*maxLength, 1 << 30)) : -1;
    m_password = c.attrBool("password", false);
    m_canReveal = c.attrBool("canRevealPassword", false);
    // Turning password off also forgets a reveal, so a later password field starts obscured.
    if (!m_password) {
        m_revealed = false;
    }
    const QString obscuring = QString::fromStdString(c.attrString("obscuringCharacter", ""));
    // Only the first character of the attribute is used. An empty or absent attribute takes the
    // default character.
    m_obscuringCharacter = obscuring.isEmpty() ? QStringLiteral("\u2022") : obscuring.left(1);
    m_readOnly = c.attrBool("readOnly", false);

    // Multiline replaces the keyboard type's hints entirely. The predictive-text and uppercase
    // flags below are added on top.
    int hints = m_multiline ? int(Qt::ImhMultiLine)
                            : keyboardHints(parseTextInputType(attrText(c, "keyboardType")));
    if (!c.attrBool("autocorrect", true) || !c.attrBool("enableSuggestions", true)) {
        hints |= Qt::ImhNoPredictiveText;
    }
    const std::optional<TextCapitalization> capitalization =
        parseEnum<TextCapitalization>(c, cupertino ? "textCapitalization" : "capitalization");
    // Auto-uppercase stays allowed only when a capitalization other than none is given. The iOS
    // look reads "textCapitalization" and the Material look reads "capitalization".
    if (!capitalization || *capitalization == TextCapitalization::none) {
        hints |= Qt::ImhNoAutoUppercase;
    }
    m_inputMethodHints = hints;

    m_horizontalAlignment = alignmentOf(parseEnum<TextAlign>(c, "textAlign"));
    // NaN stands for an unset vertical alignment.
    m_textVerticalAlign = c.attrDouble("textVerticalAlign").value_or(qQNaN());

    const std::optional<TextStyle> style = errors.take(parseTextStyle(c, "textStyle", &theme));
    const std::optional<double> size = c.attrDouble("textSize");
    // Without a style or a size, m_font keeps its previous value and m_hasFont is false.
    m_hasFont = style || size;
    if (m_hasFont) {
        const std::optional<TextStyle> body = theme.style(TextThemeStyle::bodyLarge);
        // The font starts from the theme's bodyLarge style over Roboto, and the given style is
        // then applied on top.
        QFont font = body ? body->toFont(QFont(QStringLiteral("Roboto"))) : QFont();
        if (style) {
            font = style->toFont(font);
        }
        // The size overrides the style's pixel size, rounded and at least 1: 13.6 gives 14.
        // Non-finite or non-positive sizes are ignored.
        if (size && std::isfinite(*size) && *size > 0) {
            font.setPixelSize(std::max(1, int(std::lround(*size))));
        }
        m_font = font;
    }
    // The text style's colour is the fallback for the "color" attribute.
    const std::optional<Color> styleColor = style ? style->color : std::nullopt;
    m_color = toQColor(errors.take(parseColor(c, "color", &theme, styleColor)));
    m_focusedColor = toQColor(errors.take(parseColor(c, "focusedColor", &theme)));
    m_cursorColor = toQColor(errors.take(parseColor(c, "cursorColor", &theme)));
    m_selectionColor = toQColor(errors.take(parseColor(c, "selectionColor", &theme)));
    // Cursor sizes are lengths: NaN and negative ones take the defaults.
    auto length = [](std::optional<double> v, double fallback) {
        // Values above 100 are capped, so a cursorWidth of 150 gives 100.
        return v && !std::isnan(*v) && *v >= 0 ? std::min(*v, 100.0) : fallback;
    };
    m_cursorWidth = length(c.attrDouble("cursorWidth"), 2.0);
    m_cursorHeight = length(c.attrDouble("cursorHeight"), qQNaN());
    // The radius default depends on the look: 2 for iOS style, 0 for Material.
    m_cursorRadius = length(parseRadius(c), cupertino ? 2.0 : 0.0);
    // The error cursor colour is read only for the Material look.
    m_cursorErrorColor =
        cupertino ? QColor() : toQColor(errors.take(parseColor(c, "cursorErrorColor", &theme)));
    // Cursor opacity animates by default only on the "ios" page platform.
    m_animateCursorOpacity = c.attrBool("animateCursorOpacity", pagePlatform(*this) == "ios");
    m_showCursor = c.attrBool("showCursor", true);
    // Interactive selection is off by default only for a read-only password field in iOS style.
    const bool interactiveDefault = !(cupertino && m_readOnly && m_password);
    m_selectByMouse = c.attrBool("enableInteractiveSelection", interactiveDefault);
    // The iOS look can always request focus and never ignores pointers, whatever the attributes
    // say.
    m_canRequestFocus = cupertino || c.attrBool("canRequestFocus", true);
    m_ignorePointers = !cupertino && c.attrBool("ignorePointers", false);
    m_autofocus = c.attrBool("autofocus", false);
    const std::optional<MouseCursor> cursor =
        cupertino ? std::nullopt : parseMouseCursor(c, "mouseCursor");
    // -1 means no mouse cursor shape was given.
    m_cursorShape = cursor ? kitCursorShape(*cursor) : -1;
    // The default width applies unless "expand" is positive; an absent "expand" counts as 0.
    m_defaultWidth = c.attrInt("expand", 0) <= 0;

    // Order matters: format applies each formatter to the previous one's result, so the input
    // filter runs before capitalization.
    m_formatters.clear();
    if (auto filter = errors.take(parseInputFilter(attrText(c, "inputFilter")))) {
        m_formatters.push_back(filter);
    }
    if (capitalization && *capitalization != TextCapitalization::none) {
        m_formatters.push_back(std::make_shared<TextCapitalizationFormatter>(*capitalization));
    }
    // This runs last, after the password attributes are read, so the reveal icon reflects them.
    updateReveal();
}

void TextFieldControl::updateReveal() {
    // The glyph is cleared first, so it is empty whenever the password cannot be revealed.
    // decodeMaterial relies on that empty glyph to leave the reveal icon out.
    m_revealIconGlyph.clear();
    m_revealIconFamily.clear();
    if (!canRevealPassword()) {
        return;
    }
    // The slashed or "off" icon is used while the password is revealed, and the plain one while it
    // is obscured.
    const char* name = m_cupertino ? (m_revealed ? "cupertino_eye_slash" : "cupertino_eye")
                                   : (m_revealed ? "visibility_off" : "visibility");
    const IconGlyph glyph = iconGlyph(parseIcon(AttrText(name)));
    m_revealIconGlyph = glyph.glyph;
    m_revealIconFamily = glyph.family;
}

std::optional<QString> TextFieldControl::decodeMaterial(DecodeErrors& errors) {
    const Control& c = control();
    const Theme& theme = themeOf(*this);
    InputDecorationArgs args;
    args.theme = &theme;
    args.attributes = [&c](std::string_view name) { return attrText(c, name); };
    args.parentAdaptive = adaptive();
    args.disabled = disabled();
    // The decoration depends on focus and on the current value's length, which is why focusChange
    // decodes it again.
    args.focused = m_focused;
    args.valueLength = m_lastValue.size();
    // Only a positive limit is passed on.
    if (m_maxLength > 0) {
        args.maxLength = m_maxLength;
    }
    const InputDecoration d = errors.take(buildInputDecoration(args));
    QVariantMap m;
    // Parts given as child controls take the place of the attributes' texts and icons.
    static const std::pair<const char*, const char*> parts[] = {
        {"labelId", "label"},           {"iconId", "icon"},
        {"prefixId", "prefix"},         {"suffixId", "suffix"},
        {"helperId", "helper"},         {"errorId", "error"},
        {"counterId", "counter"},       {"prefixIconId", "prefix_icon"},
        {"suffixIconId", "suffix_icon"}};
    // Each part's id comes from contentId with the child's name. The icon and reveal checks below
    // treat an empty id as "no child".
    for (const auto& [key, name] : parts) {
        m[QLatin1String(key)] = contentId(QLatin1String(name));
    }
    auto style = [](const std::optional<TextStyle>& s) {
        return s ? QVariant(textStyleMap(*s)) : QVariant();
    };
    m["labelStyle"] = style(d.labelStyle);
    m["hintStyle"] = style(d.hintStyle);
    m["helperStyle"] = style(d.helperStyle);
    m["errorStyle"] = style(d.errorStyle);
    m["counterStyle"] = style(d.counterStyle);
    m["prefixStyle"] = style(d.prefixStyle);
    m["suffixStyle"] = style(d.suffixStyle);
    // An icon given as a child control replaces the icon named by the attribute.
    auto icon = [&m](const std::optional<std::string>& name, const char* childKey) {
        // This gives a glyph only when the attribute names an icon and no child control fills the
        // part; otherwise it gives an empty glyph.
        return m[QLatin1String(childKey)].toString().isEmpty() && name
                   ? iconGlyph(parseIcon(AttrText(*name)))
                   : IconGlyph{};
    };
    const IconGlyph outerIcon = icon(d.icon, "iconId");
    m["outerIconGlyph"] = outerIcon.glyph;
    m["outerIconFamily"] = outerIcon.family;
    m["label"] = QString::fromStdString(d.label);
    m["hint"] = QString::fromStdString(d.hintText.value_or(""));
    m["helperText"] = QString::fromStdString(d.helperText.value_or(""));
    m["errorText"] = QString::fromStdString(d.errorText.value_or(""));
    m["counterText"] = QString::fromStdString(d.counterText);
    m["prefixText"] = QString::fromStdString(d.prefixText.value_or(""));
    m["suffixText"] = QString::fromStdString(d.suffixText.value_or(""));
    const IconGlyph prefixIcon = icon(d.prefixIcon, "prefixIconId");
    m["leadingIconGlyph"] = prefixIcon.glyph;
    m["leadingIconFamily"] = prefixIcon.family;
    // The reveal icon is the fallback suffix icon: shown only without a "suffix_icon" child
    // and a "suffixIcon".
    const IconGlyph suffixIcon = icon(d.suffixIcon, "suffixIconId");
    // Example: a password field that can be revealed, with no "suffixIcon" attribute and no
    // "suffix_icon" child, gets the reveal glyph. It also sets trailingIsReveal, which
    // toggleReveal checks before swapping the glyph.
    const bool reveal =
        !d.suffixIcon && m["suffixIconId"].toString().isEmpty() && !m_revealIconGlyph.isEmpty();
    m["trailingIconGlyph"] = reveal ? m_revealIconGlyph : suffixIcon.glyph;
    m["trailingIconFamily"] = reveal ? m_revealIconFamily : suffixIcon.family;
    m["trailingIsReveal"] = reveal;
    m["variant"] = d.filled ? QStringLiteral("filled") : QStringLiteral("outlined");
    m["borderKind"] = d.border.kind == InputBorderKind::outline     ? QStringLiteral("outline")
                      : d.border.kind == InputBorderKind::underline ? QStringLiteral("underline")
                                                                    : QStringLiteral("none");
    // Only the top-left corner radius is passed to the view.
    m["borderRadius"] = d.border.radius.topLeft;
    m["fillColor"] = colorOrNone(d.fillColor);
    // Border colour and width are given only for an outline border that has a side. The focused
    // border needs only a side.
    if (d.border.side && d.border.kind == InputBorderKind::outline) {
        m["borderColor"] = d.border.side->color.toQColor();
        m["borderWidth"] = d.border.side->width;
    }
    if (d.focusedBorder && d.focusedBorder->side) {
        m["focusedBorderColor"] = d.focusedBorder->side->color.toQColor();
        m["focusedBorderWidth"] = d.focusedBorder->side->width;
    }
    setDecoration(m);
    return std::nullopt;
}

std::optional<QString> TextFieldControl::decodeCupertino(DecodeErrors& errors) {
    const Control& c = control();
    const Theme& theme = themeOf(*this);
    QVariantMap b;
    b["placeholder"] =
        QString::fromStdString(c.attrString("placeholderText").value_or(c.attrString("label", "")));
    // The style is read from "placeholderStyle" when that attribute is set, otherwise from
    // "labelStyle".
    const char* placeholderStyle =
        c.attrString("placeholderStyle") ? "placeholderStyle" : "labelStyle";
    if (const std::optional<TextStyle> style =
            errors.take(parseTextStyle(c, placeholderStyle, &theme))) {
        b["placeholderStyle"] = textStyleMap(*style);
    }
    const std::optional<EdgeInsets> padding =
        errors.take(parseEdgeInsets(c, "padding"), std::optional<EdgeInsets>());
    // Without a padding the box gets 7 on every side.
    b["padding"] = insetsMap(padding.value_or(EdgeInsets{7, 7, 7, 7}));
    const std::optional<Color> bgColor = errors.take(parseColor(c, "bgColor", &theme));
    b["bgColor"] = colorOrNone(bgColor);
    // "border": border JSON, or the name of a border kind.
    QString borderKind = QStringLiteral("default");
    // Without a "border" attribute the kind stays "default" and no border colour or width is set.
    if (AttrText border = attrText(c, "border")) {
        Result<std::optional<Border>> json = parseBorder(c, &theme);
        const double width = c.attrDouble("borderWidth", 1.0);
        const std::optional<Color> color =
            errors.take(parseColor(c, "borderColor", &theme, Color(0xFF000000)));
        // A border that parses as a border object gives an outline taken from its top side. A side
        // styled none gets width 0.
        if (json && *json) {
            const BorderSide& side = (*json)->top;
            borderKind = QStringLiteral("outline");
            b["borderColor"] = side.color.toQColor();
            b["borderWidth"] = side.style == BorderStyle::none ? 0.0 : side.width;
        } else {
            // Otherwise the text is read as a kind name, ignoring case. Any name other than
            // outline or underline means none. The colour and width then come from "borderColor"
            // and "borderWidth" (width default 1).
            const std::string kind = toLower(*border);
            borderKind = kind == "outline"     ? QStringLiteral("outline")
                         : kind == "underline" ? QStringLiteral("underline")
                                               : QStringLiteral("none");
            b["borderColor"] = color.value_or(Color(0xFF000000)).toQColor();
            b["borderWidth"] = width;
        }
    }
    b["borderKind"] = borderKind;
    const std::optional<BorderRadius> radius = errors.take(parseBorderRadius(c, "borderRadius"));
    // An underline has square corners.
    b["borderRadius"] = borderKind == "underline" ? 0.0 : radius ? radius->topLeft : 5.0;
    // A gradient, image or shadow paints the box (with the background color, blended by
    // "blendMode"); the kit's own box then draws only the border.
    const PageLocation page{services() ? services()->source().state().pageUri.value_or("")
                                       : std::string(),
                            services() ? services()->source().state().assetsDir : std::string()};
    const std::optional<Gradient> gradient = errors.take(parseGradient(c, "gradient", &theme));
    // The image is parsed with the page location, whose parts are empty without services.
    const std::optional<DecorationImage> image =
        errors.take(parseDecorationImage(c, &theme, &page));
    const std::optional<std::vector<BoxShadow>> shadows =
        errors.take(parseBoxShadow(c, "shadow", &theme));
    // The box decoration is built only when a gradient, image or shadow is present. A colour alone
    // leaves m_boxDecoration invalid.
    if (gradient || image || shadows) {
        BoxDecoration box;
        box.color = bgColor;
        box.gradient = gradient;
        if (bgColor || gradient) {
            // A blend mode is read only when there is a colour or gradient to blend.
            box.blendMode = parseEnum<BlendMode>(attrText(c, "blendMode"));
        }
        box.image = image;
        box.shadows = shadows;
        // The box uses the border's corner radius on all four corners.
        box.borderRadius = BorderRadius::all(b["borderRadius"].toDouble());
        m_boxDecoration = QVariant::fromValue(box);
    } else {
        m_boxDecoration = QVariant();
    }
    // Maps a visibility attribute to the strings that overlayVisible compares. "always" is also
    // what falls out of the switch.
    auto mode = [&](const char* name, OverlayVisibilityMode fallback) {
        switch (parseVisibilityMode(attrText(c, name), fallback)) {
        case OverlayVisibilityMode::never:
            return QStringLiteral("never");
        case OverlayVisibilityMode::notediting:
            return QStringLiteral("notediting");
        case OverlayVisibilityMode::editing:
            return QStringLiteral("editing");
        case OverlayVisibilityMode::always:
            break;
        }
        return QStringLiteral("always");
    };
    b["prefixMode"] = mode("prefixVisibilityMode", OverlayVisibilityMode::always);
    b["suffixMode"] = mode("suffixVisibilityMode", OverlayVisibilityMode::always);
    // By default the prefix and suffix always show, and the clear button never does.
    b["clearButtonMode"] = mode("clearButtonVisibilityMode", OverlayVisibilityMode::never);
    b["clearButtonLabel"] = QString::fromStdString(c.attrString("clearButtonSemanticsLabel", ""));
    b["prefixId"] = contentId(QStringLiteral("prefix"));
    // The reveal icon takes the suffix's place.
    b["suffixId"] = canRevealPassword() ? QString() : contentId(QStringLiteral("suffix"));
    // The box map is replaced as a whole on each decoding.
    m_box = b;
    return std::nullopt;
}

QVariantMap TextFieldControl::format(const QString& oldText, const QString& newText,
                                     int cursor) const {
    // The old value's selection sits at its end. The new value has a collapsed caret at `cursor`.
    TextEditingValue before{oldText, int(oldText.size()), int(oldText.size())};
    TextEditingValue after{newText, cursor, cursor};
    for (const auto& formatter : m_formatters) {
        after = formatter->formatEditUpdate(before, after);
    }
    // With maxLength 3, old "abc" and new "abcd", the old value is kept. If the old text is itself
    // over the limit, it is cut to maxLength. In both cases the caret is limited to the kept
    // text's length.
    if (m_maxLength > 0 && after.text.size() > m_maxLength) {
        // Too long: the edit is refused, as a full field refuses typing.
        after =
            oldText.size() <= m_maxLength ? before : TextEditingValue{oldText.left(m_maxLength)};
        after.selectionStart = after.selectionEnd = std::min<int>(cursor, after.text.size());
    }
    // This applies to any edit that ends up unchanged, including formatter refusals. Example: old
    // "abc" and new "aXbc" with cursor 2, refused under maxLength 3. The caret goes to 2 - (4 - 3)
    // = 1, clamped to 0..3, which is where X was typed.
    if (after.text == oldText && newText != oldText) {
        // A refused edit leaves the caret where the edit began.
        after.selectionEnd =
            std::clamp<int>(cursor - int(newText.size() - oldText.size()), 0, int(oldText.size()));
    }
    // The view gets the final text and a caret clamped to that text's length.
    return {{"text", after.text},
            {"cursor", std::clamp<int>(after.selectionEnd, 0, after.text.size())}};
}

void TextFieldControl::edited(const QString& text) {
    // A disabled field neither stores nor reports the edit.
    if (disabled()) {
        return;
    }
    // Storing the typed text here means the same value coming back through decode does not count
    // as a replacement.
    m_lastValue = text;
    updateState({{QStringLiteral("value"), text}});
    // The change event is sent only when the control asks for it with "onChange".
    if (control().attrBool("onChange", false)) {
        triggerEvent(QStringLiteral("change"), text);
    }
}

void TextFieldControl::submit(const QString& text) {
    // Only single-line fields submit here. A shiftEnter field submits through submitShiftEnter,
    // with an empty payload.
    if (!disabled() && !m_multiline) {
        triggerEvent(QStringLiteral("submit"), text);
    }
}

void TextFieldControl::submitShiftEnter() {
    if (!disabled() && m_shiftEnter) {
        triggerEvent(QStringLiteral("submit"), QString());
    }
}

void TextFieldControl::focusChange(bool focused) {
    // Repeated reports of the same focus state are ignored, so each focus or blur event fires once
    // per actual change.
    if (focused == m_focused) {
        return;
    }
    m_focused = focused;
    if (!m_cupertino) {
        // The decoration follows the focus (the focused fill color, for one).
        DecodeErrors ignored;
        // Errors are dropped here, because decode already reported them.
        decodeMaterial(ignored);
    }
    triggerEvent(focused ? QStringLiteral("focus") : QStringLiteral("blur"));
}

void TextFieldControl::setDecoration(const QVariantMap& decoration) {
    // The signal fires only when the map actually differs.
    if (decoration != m_decoration) {
        m_decoration = decoration;
        emit decorationChanged();
    }
}

bool TextFieldControl::overlayVisible(const QString& mode, bool editing) const {
    // Any other mode, including "never" and unknown strings, hides the overlay.
    return mode == QLatin1String("always") || (mode == QLatin1String("editing") && editing) ||
           (mode == QLatin1String("notediting") && !editing);
}

void TextFieldControl::tap() {
    if (!disabled()) {
        // A tap reports a click only when the field is enabled.
        triggerEvent(QStringLiteral("click"));
    }
}

void TextFieldControl::toggleReveal() {
    // Nothing changes unless the password can be revealed.
    if (!canRevealPassword()) {
        return;
    }
    m_revealed = !m_revealed;
    updateReveal();
    // The Material look patches only the trailing icon of the current decoration, and only when
    // that icon is the reveal icon. The changed signal is emitted for both looks.
    if (!m_cupertino) {
        QVariantMap m = m_decoration;
        if (m.value("trailingIsReveal").toBool()) {
            m["trailingIconGlyph"] = m_revealIconGlyph;
            m["trailingIconFamily"] = m_revealIconFamily;
            setDecoration(m);
        }
    }
    emit changed();
}

} // namespace torvo
