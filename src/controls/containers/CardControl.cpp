/*
 * Registers the "card" control and turns its attributes into the properties the card's QML view
 * reads. decode parses every attribute that can fail first and returns the first error before any
 * member is set, so a failed decode leaves the earlier values in place.
 */
#include "CardControl.h"

#include "decode/Color.h"
#include "decode/Enums.h"
#include "decode/Geometry.h"
#include "factory/ControlRegistry.h"

namespace torvo {

TORVO_REGISTER_CONTROL(CardControl, "qrc:/torvo/controls/containers/CardControl.qml", "card")

std::optional<QString> CardControl::decode() {
    logBuild("Card");
    const Control& c = control();
    const ColorScheme* scheme = colorScheme();
    auto margin = parseEdgeInsets(attr("margin"));
    auto shape = parseOutlinedBorder(attr("shape"));
    auto color = parseColor(attr("color"), scheme);
    auto shadow = parseColor(attr("shadowcolor"), scheme);
    auto tint = parseColor(attr("surfacetintcolor"), scheme);
    if (auto error = firstError(margin, shape, color, shadow, tint)) {
        return error;
    }
    m_variant = QString::fromLatin1(enumName(parseEnum(attr("variant"), CardVariant::elevated)));
    const std::optional<double> elevation = c.attrDouble("elevation");
    // A missing or non-finite elevation gives NaN; negatives become 0, e.g. -3 gives 0.
    m_elevation = elevation && std::isfinite(*elevation) ? std::max(0.0, *elevation) : qQNaN();
    const EdgeInsets m = margin->value_or(EdgeInsets{4, 4, 4, 4});
    // Directional margins swap sides in right-to-left: left 8 and right 2 become left 2 and right
    // 8.
    const bool swap = m.directional && rtl();
    m_leftMargin = swap ? m.right : m.left;
    m_rightMargin = swap ? m.left : m.right;
    m_topMargin = m.top;
    m_bottomMargin = m.bottom;
    // Reset on each decode, so dropping the shape goes back to radius 12 and no stadium.
    m_radius = 12;
    m_stadium = false;
    if (*shape) {
        const OutlinedBorder& s = **shape;
        m_stadium = s.kind == OutlinedBorderKind::stadium || s.kind == OutlinedBorderKind::circle;
        // The view has one radius: the largest corner, e.g. corners 4, 16, 8, 0 give 16.
        m_radius = std::max(
            {s.radius.topLeft, s.radius.topRight, s.radius.bottomLeft, s.radius.bottomRight});
    }
    m_color = *color ? (*color)->toQColor() : QColor();
    m_shadowColor = *shadow ? (*shadow)->toQColor() : QColor();
    m_surfaceTintColor = *tint ? (*tint)->toQColor() : QColor();
    // Any clip behaviour other than none turns clipping on.
    m_clip = parseEnum(attr("clipbehavior"), Clip::none) != Clip::none;
    m_borderOnForeground = c.attrBool("showborderonforeground", true);
    return std::nullopt;
}

} // namespace torvo
