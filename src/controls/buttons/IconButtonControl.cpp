#include "IconButtonControl.h"

#include "KitStyles.h"
#include "decode/Attributes.h"
#include "factory/ControlRegistry.h"
#include "theme/Theme.h"

namespace torvo {

TORVO_REGISTER_CONTROL(IconButtonControl, "qrc:/torvo/controls/buttons/IconButtonControl.qml",
                       "iconbutton")

std::optional<QString> IconButtonControl::decodeMaterial() {
    m_variant = QStringLiteral("icon");
    DecodeErrors errors;
    const Control& c = control();
    const Theme& theme = themeOf(*this);
    auto color = [&](const char* name) {
        return toQColor(errors.take(parseColor(c, name, &theme)));
    };
    decodeStyle(errors, Kind::Icon);
    const std::optional<Icon> icon = parseIcon(c, "icon");
    if (!icon && contentId().isEmpty()) {
        errors.fail(
            QStringLiteral("IconButton must have either icon or a visible content specified."));
    }
    IconGlyph glyph = iconGlyph(icon);
    m_iconGlyph = glyph.glyph;
    m_iconFamily = glyph.family;
    glyph = iconGlyph(parseIcon(c, "selectedIcon"));
    m_selectedIconGlyph = glyph.glyph;
    m_selectedIconFamily = glyph.family;
    m_iconColor = color("iconColor");
    m_selectedIconColor = color("selectedIconColor");
    m_hoverColor = color("hoverColor");
    m_focusColor = color("focusColor");
    m_pressedColor = color("highlightColor");
    if (!m_pressedColor.isValid()) {
        m_pressedColor = color("splashColor");
    }
    m_disabledColor = color("disabledColor");
    m_bgColor = color("bgColor");
    m_selected = c.attrBool("selected", false);
    m_iconSize = c.attrDouble("iconSize").value_or(qQNaN());
    const std::optional<MouseCursor> cursor = parseMouseCursor(c, "mouseCursor");
    m_cursorShape = cursor ? kitCursorShape(*cursor) : -1;
    return errors.first;
}

} // namespace torvo
