/*
 * Decodes the floating action button's material form: text, icon and content, the state colors
 * through the shared state-color decoding, five elevations, a corner radius taken from the shape,
 * the mini flag and clipping. Every misuse or failed value collects in one DecodeErrors, and only
 * the first is reported.
 */
#include "FloatingActionButtonControl.h"

#include "decode/Attributes.h"
#include "factory/ControlRegistry.h"
#include "theme/Theme.h"

#include <cmath>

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
    // Child content counts, so a button with only content is valid; one with none of the three is
    // a misuse.
    if (m_text.isEmpty() && !icon && contentId().isEmpty()) {
        errors.fail(QStringLiteral("FloatingActionButton has nothing to display. Provide at "
                                   "minimum one of these: text, icon, content"));
    }
    const IconGlyph glyph = iconGlyph(icon);
    m_iconGlyph = glyph.glyph;
    m_iconFamily = glyph.family;
    // Fills bgColor, the state layer and mouseCursor, recording parse errors in the same
    // collector.
    decodeStateColors(errors, theme);
    m_textColor = color(errors, theme, "foregroundColor");
    // Elevations are lengths: NaN, infinite and negative ones leave the kit's own.
    auto elevation = [&c](const char* name) {
        const double v = c.attrDouble(name, qQNaN());
        // For example, 3 stays 3, 5000 becomes 1000, and -1 or a missing attribute becomes NaN.
        return std::isfinite(v) && v >= 0 ? std::min(v, 1000.0) : qQNaN();
    };
    m_elevation = elevation("elevation");
    m_hoverElevation = elevation("hoverElevation");
    m_focusElevation = elevation("focusElevation");
    m_highlightElevation = elevation("highlightElevation");
    m_disabledElevation = elevation("disabledElevation");
    const std::optional<OutlinedBorder> shape = errors.take(parseOutlinedBorder(c, "shape"));
    // Stadium and circle shapes are sent as a radius of 1e6 to round the ends fully; other shapes
    // send only their top-left radius, and no shape sends NaN.
    m_shapeRadius =
        !shape ? qQNaN()
        : shape->kind == OutlinedBorderKind::stadium || shape->kind == OutlinedBorderKind::circle
            ? 1e6
            : shape->radius.topLeft;
    // An icon with a text is the extended button, whatever "mini" says.
    m_mini = c.attrBool("mini", false) && !(icon && !m_text.isEmpty());
    // Any clip behavior other than none turns clipping on.
    m_clip = parseEnum(c, "clipBehavior", Clip::none) != Clip::none;
    return report(errors);
}

} // namespace torvo
