/*
 * Decodes one button control of several kinds into the fields its view reads. decode chooses one
 * of three forms (dialog action, Cupertino or Material) from the kind, the page platform for
 * adaptive buttons, and the parent dialog. It then runs that form's decoder and publishes a style
 * object. The event methods filter clicks, long presses, hover and focus by kind and form before
 * sending the event. StateColorButtonControl adds state-layer colors and a cursor.
 */
#include "ButtonControl.h"

#include "KitStyles.h"
#include "decode/Attributes.h"
#include "factory/ControlItem.h"
#include "protocol/Debug.h"
#include "theme/Theme.h"

namespace torvo {

namespace {

// Elevated returns early with a surface background, a shadow and elevation 1. The other kinds are
// transparent with elevation 0, and only Outlined gets a border side.
ButtonStyleDefaults styleDefaults(const Theme& theme, bool elevated, bool outlined) {
    auto role = [&](ColorRole r, Color fallback) { return theme.color(r).value_or(fallback); };
    const Color primary = role(ColorRole::primary, Color(0xFF6750A4));
    const Color transparent(0x00000000);
    ButtonStyleDefaults d;
    d.foreground = primary;
    // Material 3 gives a stadium shape; otherwise the shape is a rectangle with corners of 4.
    if (theme.useMaterial3) {
        d.shape = OutlinedBorder{OutlinedBorderKind::stadium, {}};
    } else {
        d.shape = OutlinedBorder{OutlinedBorderKind::roundedRectangle, BorderRadius::all(4)};
    }
    if (elevated) {
        d.background = role(ColorRole::surface, Color(0xFFFFFFFF));
        // 0.08 × 255 = 20.4, which rounds to an alpha of 20.
        d.overlay = primary.withAlpha(qRound(0.08 * 255));
        d.shadow = role(ColorRole::shadow, Color(0xFF000000));
        d.surfaceTint = role(ColorRole::surfaceTint, primary);
        d.elevation = 1.0;
        d.padding = EdgeInsets{8, 0, 8, 0};
        return d;
    }
    d.background = d.overlay = d.shadow = d.surfaceTint = transparent;
    d.elevation = 0.0;
    d.padding = EdgeInsets{8, 8, 8, 8};
    if (outlined) {
        BorderSide side;
        // The outline role comes first, then onBackground, then the fallback.
        side.color = theme.color(ColorRole::outline)
                         .value_or(role(ColorRole::onBackground, Color(0xFF000000)));
        d.side = side;
    }
    return d;
}

// The iOS quaternary system fill, light and dark.
const Color kQuaternaryFill(0x14747480, 0x2E767680);

} // namespace

ButtonControl::ButtonControl() : ButtonControl(Kind::Elevated) {}

ButtonControl::ButtonControl(Kind kind) : m_kind(kind) {}

ButtonControl::~ButtonControl() = default;

QObject* ButtonControl::buttonStyle() const {
    return m_kitStyle.data();
}

// Cupertino and DialogAction always take the Cupertino form. The four Material kinds take it only
// when adaptive on an Apple page platform, and FloatingAction never does.
bool ButtonControl::wantsCupertino() const {
    switch (m_kind) {
    case Kind::Cupertino:
    case Kind::DialogAction:
        return true;
    case Kind::Elevated:
    case Kind::Outlined:
    case Kind::Text:
    case Kind::Icon:
        return adaptive() && isApplePagePlatform(*this);
    case Kind::FloatingAction:
        return false;
    }
    // Reached only for a value outside the enum.
    return false;
}

// Dialog actions never open the "url" attribute on click.
bool ButtonControl::opensUrls() const {
    return !m_dialogAction;
}

// Focus is not reported in the Cupertino form or for floating action buttons.
bool ButtonControl::reportsFocus() const {
    return !m_cupertino && m_kind != Kind::FloatingAction;
}

// Dialog action is checked before Cupertino, and Cupertino before the kind.
const char* ButtonControl::label() const {
    if (m_dialogAction) {
        return "CupertinoDialogAction";
    }
    if (m_cupertino) {
        return "CupertinoButton";
    }
    switch (m_kind) {
    case Kind::Icon:
        return "IconButton";
    case Kind::FloatingAction:
        return "FloatingActionButtonControl";
    default:
        return "Button";
    }
}

std::optional<QString> ButtonControl::decode() {
    const Control& c = control();
    if (m_kind == Kind::Elevated || m_kind == Kind::Outlined || m_kind == Kind::Text ||
        m_kind == Kind::Icon) {
        // The serial grows only when "focus" is present and differs from the last seen value: "a",
        // then "a", then "b" gives two increments. An absent value changes nothing.
        if (std::optional<std::string> focus = c.attrString("focus");
            focus && focus != m_lastFocus) {
            m_lastFocus = focus;
            ++m_focusSerial;
        }
        if (adaptive()) {
            // The form follows the page platform while the button is adaptive.
            m_platformWatch.watch(*this, [this] {
                if (wantsCupertino() != m_cupertino) {
                    update(ControlRecords{controlPtr(), children()});
                }
            });
        } else {
            m_platformWatch.release();
        }
    }
    m_autofocus = c.attrBool("autofocus", false);
    // Computed before m_dialogAction, which depends on it.
    m_cupertino = wantsCupertino();
    const ControlPtr& parent = parentControl();
    // A button is a dialog action if it is of that kind. It is also one if it is a Cupertino-form
    // button other than Icon and Cupertino, its control name is "action", and its parent is an
    // alert dialog.
    m_dialogAction =
        m_kind == Kind::DialogAction ||
        (m_cupertino && m_kind != Kind::Icon && m_kind != Kind::Cupertino && c.name == "action" &&
         parent && (parent->type == "alertdialog" || parent->type == "cupertinoalertdialog"));
    logBuild(label());
    std::optional<QString> error;
    if (m_dialogAction) {
        // Dialog actions use no style, so any earlier style is cleared before publishing.
        m_style.reset();
        error = decodeDialogAction();
    } else if (m_cupertino) {
        error = decodeCupertino();
    } else {
        error = decodeMaterial();
    }
    publishStyle();
    return error;
}

void ButtonControl::decodeStyle(DecodeErrors& errors, Kind styleKind) {
    const Theme& theme = themeOf(*this);
    // Only Elevated and Outlined get their own defaults; every other kind, Cupertino included,
    // gets the transparent ones.
    const ButtonStyleDefaults defaults =
        styleDefaults(theme, styleKind == Kind::Elevated, styleKind == Kind::Outlined);
    m_style = errors.take(parseButtonStyle(theme, attrText(control(), "style"), defaults));
}

void ButtonControl::publishStyle() {
    const KitStateLayer layer = stateLayer();
    // A style object is wanted when a style was decoded or the state layer has any color. Nothing
    // is replaced while presence, style and layer all match what was last published.
    const bool wanted = m_style || !layer.empty();
    if (wanted == bool(m_kitStyle) && m_style == m_publishedStyle && layer == m_publishedLayer) {
        return;
    }
    if (m_kitStyle) {
        // The old object is deleted later rather than at once, and the new one holds its own copy
        // of the style.
        m_kitStyle->deleteLater();
    }
    m_kitStyle =
        wanted ? new KitButtonStyle(
                     m_style ? std::make_shared<const ButtonStyle>(*m_style) : nullptr, layer, this)
               : nullptr;
    m_publishedStyle = m_style;
    m_publishedLayer = layer;
}

std::optional<Icon> ButtonControl::decodeLabelled(DecodeErrors& errors, Kind styleKind) {
    const Control& c = control();
    const Theme& theme = themeOf(*this);
    decodeStyle(errors, styleKind);
    m_text = QString::fromStdString(c.attrString("text", ""));
    const std::optional<Icon> icon = parseIcon(c, "icon");
    const IconGlyph glyph = iconGlyph(icon);
    m_iconGlyph = glyph.glyph;
    m_iconFamily = glyph.family;
    m_iconColor = toQColor(errors.take(parseColor(c, "iconColor", &theme)));
    // Any clip behavior other than none turns clipping on.
    m_clip = parseEnum(c, "clipBehavior", Clip::none) != Clip::none;
    return icon;
}

std::optional<QString> ButtonControl::decodeCupertino() {
    DecodeErrors errors;
    const Control& c = control();
    const Theme& theme = themeOf(*this);
    m_text = QString::fromStdString(c.attrString("text", ""));
    const std::optional<Icon> icon = parseIcon(c, "icon");
    m_selected = c.attrBool("selected", false);
    const std::optional<Color> iconColor = errors.take(parseColor(c, "iconColor", &theme));
    // When unselected and disabled, the theme's disabled color replaces "iconColor".
    if (!m_selected) {
        const IconGlyph glyph = iconGlyph(icon);
        m_iconGlyph = glyph.glyph;
        m_iconFamily = glyph.family;
        m_iconColor =
            disabled() ? theme.color(ThemeColor::disabled).toQColor() : toQColor(iconColor);
    } else {
        // Selected without a selected icon shows an empty icon.
        const IconGlyph glyph = iconGlyph(parseIcon(c, "selectedIcon"));
        m_iconGlyph = glyph.glyph;
        m_iconFamily = glyph.family;
        m_iconColor = toQColor(errors.take(parseColor(c, "selectedIconColor", &theme)));
    }
    // NaN when "iconSize" is absent.
    m_iconSize = c.attrDouble("iconSize").value_or(qQNaN());
    // Fails only when there is no content, no icon and no text.
    if (contentId().isEmpty() && !icon && m_text.isEmpty()) {
        errors.fail(QStringLiteral("CupertinoButton has nothing to display"),
                    QStringLiteral("Provide at minimum text or (visible) content"));
    }
    m_textColor = toQColor(errors.take(parseColor(c, "color", &theme)));
    m_bgColor = toQColor(errors.take(parseColor(c, "bgColor", &theme)));
    // "disabledBgcolor" wins over "disabledColor" whenever it is present.
    const char* disabledName =
        c.attrString("disabledBgcolor") ? "disabledBgcolor" : "disabledColor";
    // Without a usable color, kQuaternaryFill is resolved for the theme's brightness.
    m_disabledBgColor =
        errors.take(parseColor(c, disabledName, &theme), std::optional<Color>(kQuaternaryFill))
            .value_or(kQuaternaryFill)
            .toQColor(theme.brightness);
    const std::optional<EdgeInsets> padding = errors.take(parseEdgeInsets(c, "padding"));
    m_padding = padding ? insetsMap(*padding) : QVariantMap();
    decodeStyle(errors, Kind::Cupertino);
    // A style overrides the text color, background and padding decoded above, and clears them when
    // the style leaves them unset. A disabled button whose style has a color takes the theme's
    // disabled color.
    if (const std::optional<ButtonStyle>& s = style()) {
        WidgetStates states;
        if (m_selected) {
            states.set(WidgetState::selected);
        }
        std::optional<Color> fg = s->color ? s->color->resolve(states) : std::nullopt;
        if (disabled() && s->color) {
            fg = theme.color(ThemeColor::disabled);
        }
        m_textColor = toQColor(fg);
        m_bgColor = toQColor(s->bgcolor ? s->bgcolor->resolve(states) : std::nullopt);
        const std::optional<EdgeInsets> stylePadding =
            s->padding ? s->padding->resolve({}) : std::nullopt;
        m_padding = stylePadding ? insetsMap(*stylePadding) : QVariantMap();
    }
    // Defaults are 0.4 opacity while pressed, a minimum size of 44, alignment 0,0 and a radius of
    // 8. Only the top-left corner of "borderRadius" is used.
    m_pressedOpacity = c.attrDouble("opacityOnClick", 0.4);
    m_minSize = c.attrDouble("minSize", 44.0);
    const std::optional<Alignment> alignment = errors.take(parseAlignment(c, "alignment"));
    m_alignmentX = alignment ? alignment->x : 0;
    m_alignmentY = alignment ? alignment->y : 0;
    const std::optional<BorderRadius> radius = errors.take(parseBorderRadius(c, "borderRadius"));
    m_borderRadius = radius ? radius->topLeft : 8.0;
    return report(errors);
}

std::optional<QString> ButtonControl::decodeDialogAction() {
    DecodeErrors errors;
    const Control& c = control();
    const Theme& theme = themeOf(*this);
    m_text = QString::fromStdString(c.attrString("text", ""));
    m_isDefaultAction = c.attrBool("isDefaultAction", false);
    m_isDestructiveAction = c.attrBool("isDestructiveAction", false);
    const std::optional<TextStyle> textStyle = errors.take(parseTextStyle(c, "textStyle", &theme));
    m_hasTextFont = textStyle.has_value();
    m_textFont = textStyle ? textStyle->toFont() : QFont();
    // The text color comes only from the text style; otherwise it stays an invalid QColor.
    m_textColor = textStyle && textStyle->color ? textStyle->color->toQColor() : QColor();
    return report(errors);
}

void ButtonControl::click() {
    if (disabled()) {
        return;
    }
    const Control& c = control();
    const char* word = m_dialogAction                   ? "CupertinoDialogAction"
                       : m_cupertino                    ? "CupertinoButton"
                       : m_kind == Kind::FloatingAction ? "FloatingActionButton"
                                                        : "Button";
    debugPrint(std::string(word) + " " + c.id + " clicked!");
    // The URL opens before the click event is sent, and only outside dialog actions; an empty
    // "url" opens nothing.
    if (opensUrls()) {
        const std::string url = c.attrString("url", "");
        if (!url.empty()) {
            urlOpener().open(QString::fromStdString(url),
                             QString::fromStdString(c.attrString("urlTarget", "")));
        }
    }
    triggerEvent(QStringLiteral("click"));
}

bool ButtonControl::longPressEvents() const {
    // Long presses need an enabled Material-form Elevated, Outlined or Text button with
    // "onLongPress" set.
    return !disabled() && !m_cupertino &&
           (m_kind == Kind::Elevated || m_kind == Kind::Outlined || m_kind == Kind::Text) &&
           control().attrBool("onLongPress", false);
}

void ButtonControl::longPress() {
    if (longPressEvents()) {
        triggerEvent(QStringLiteral("long_press"));
    }
}

void ButtonControl::hover(bool entered) {
    if (disabled() || m_cupertino) {
        return;
    }
    // An Outlined button with an "icon" attribute reports no hover. The event data is "true" or
    // "false".
    const bool hoverable = m_kind == Kind::Elevated || m_kind == Kind::Text ||
                           (m_kind == Kind::Outlined && !control().attrString("icon"));
    if (hoverable && control().attrBool("onHover", false)) {
        triggerEvent(QStringLiteral("hover"),
                     entered ? QStringLiteral("true") : QStringLiteral("false"));
    }
}

void ButtonControl::focusChange(bool focused) {
    if (disabled() || !reportsFocus()) {
        return;
    }
    triggerEvent(focused ? QStringLiteral("focus") : QStringLiteral("blur"));
}

QColor StateColorButtonControl::color(DecodeErrors& errors, const Theme& theme,
                                      const char* name) const {
    return toQColor(errors.take(parseColor(control(), name, &theme)));
}

void StateColorButtonControl::decodeStateColors(DecodeErrors& errors, const Theme& theme) {
    m_bgColor = color(errors, theme, "bgColor");
    m_stateLayer.hovered = color(errors, theme, "hoverColor");
    m_stateLayer.focused = color(errors, theme, "focusColor");
    m_stateLayer.pressed = color(errors, theme, "highlightColor");
    // "splashColor" is read only when "highlightColor" gives no valid color.
    if (!m_stateLayer.pressed.isValid()) {
        m_stateLayer.pressed = color(errors, theme, "splashColor");
    }
    const std::optional<MouseCursor> cursor = parseMouseCursor(control(), "mouseCursor");
    // -1 when no cursor is given.
    m_cursorShape = cursor ? kitCursorShape(*cursor) : -1;
}

} // namespace torvo
