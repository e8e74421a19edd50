#include "FloatingActionButtonControl.h"

#include "KitStyles.h"
#include "decode/Attributes.h"
#include "factory/ControlRegistry.h"
#include "theme/Theme.h"

namespace torvo {

TORVO_REGISTER_CONTROL(FloatingActionButtonControl,
                       "qrc:/torvo/controls/buttons/FloatingActionButtonControl.qml",
                       "floatingactionbutton")

std::optional<QString> FloatingActionButtonControl::decodeMaterial() {
    m_variant = QStringLiteral("fab");
    DecodeErrors errors;
    const Control& c = control();
    const Theme& theme = themeOf(*this);
    m_text = QString::fromStdString(c.attrString("text", ""));
    const std::optional<Icon> icon = parseIcon(c, "icon");
    if (m_text.isEmpty() && !icon && contentId().isEmpty()) {
        errors.fail(QStringLiteral("FloatingActionButton has nothing to display. Provide at "
                                   "minimum one of these: text, icon, content"));
    }
    const IconGlyph glyph = iconGlyph(icon);
    m_iconGlyph = glyph.glyph;
    m_iconFamily = glyph.family;
    m_bgColor = toQColor(errors.take(parseColor(c, "bgColor", &theme)));
    m_textColor = toQColor(errors.take(parseColor(c, "foregroundColor", &theme)));
    m_hoverColor = toQColor(errors.take(parseColor(c, "hoverColor", &theme)));
    m_elevation = c.attrDouble("elevation").value_or(qQNaN());
    m_hoverElevation = c.attrDouble("hoverElevation").value_or(qQNaN());
    const std::optional<OutlinedBorder> shape = errors.take(parseOutlinedBorder(c, "shape"));
    m_shapeRadius =
        !shape ? qQNaN()
        : shape->kind == OutlinedBorderKind::stadium || shape->kind == OutlinedBorderKind::circle
            ? 1e6
            : shape->radius.topLeft;
    // An icon with a text is the extended button, whatever "mini" says.
    m_mini = c.attrBool("mini", false) && !(icon && !m_text.isEmpty());
    m_clip = parseEnum(c, "clipBehavior", Clip::none) != Clip::none;
    const std::optional<MouseCursor> cursor = parseMouseCursor(c, "mouseCursor");
    m_cursorShape = cursor ? kitCursorShape(*cursor) : -1;
    return errors.first;
}

} // namespace torvo
