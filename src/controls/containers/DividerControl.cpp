/*
 * Decodes the "divider" and "verticaldivider" attributes into the extent, thickness, indents and
 * colour that each view binds to, and registers both names with their QML views. A colour that
 * fails to parse ends decoding with that error's message.
 */
#include "DividerControl.h"

#include "decode/Color.h"
#include "factory/ControlRegistry.h"

namespace torvo {

TORVO_REGISTER_CONTROL(DividerControl, "qrc:/torvo/controls/containers/DividerControl.qml",
                       "divider")
TORVO_REGISTER_CONTROL(VerticalDividerControl,
                       "qrc:/torvo/controls/containers/VerticalDividerControl.qml",
                       "verticaldivider")

std::optional<QString> DividerControl::decode() {
    logBuild(m_vertical ? "VerticalDivider" : "Divider");
    const Control& c = control();
    // A non-finite value gives the fallback and a negative one gives 0, so a thickness of -3
    // becomes 0.
    auto number = [&](const char* name, double fallback) {
        const double v = c.attrDouble(name, fallback);
        return std::isfinite(v) ? std::max(0.0, v) : fallback;
    };
    // The extent lies across the line: a horizontal divider reads "height" and a vertical one
    // reads "width".
    m_extent = number(m_vertical ? "width" : "height", 16);
    m_thickness = number("thickness", 1);
    m_leading = number("leadingindent", 0);
    m_trailing = number("trailingindent", 0);
    auto color = parseColor(attr("color"), colorScheme());
    if (!color) {
        return QString::fromStdString(color.error().message);
    }
    // Without a colour: the theme's outline-variant colour.
    m_color = *color ? (*color)->toQColor()
                     : colorScheme()
                           ->color(ColorRole::outlineVariant)
                           .value_or(Color(0xFFCAC4D0))
                           .toQColor();
    return std::nullopt;
}

} // namespace torvo
