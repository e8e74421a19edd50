/*
 * Registers the "iconbutton" control and turns its attributes into the properties the icon
 * button's QML view reads. decodeMaterial collects every parse failure in one DecodeErrors and
 * hands them all to report at the end, so one bad attribute does not stop the rest from being
 * read. densitySteps turns a visual density name into the kit's step offset, which decodeMaterial
 * stores as the density.
 */
#include "IconButtonControl.h"

#include "decode/Attributes.h"
#include "factory/ControlRegistry.h"
#include "theme/Theme.h"

#include <cmath>

namespace torvo {

TORVO_REGISTER_CONTROL(IconButtonControl, "qrc:/torvo/controls/buttons/IconButtonControl.qml",
                       "iconbutton")

qreal densitySteps(VisualDensity density) {
    // comfortable is one step down and compact two; standard, and any value the switch does not
    // name, falls through to 0.
    switch (density) {
    case VisualDensity::comfortable:
        return -1;
    case VisualDensity::compact:
        return -2;
    case VisualDensity::standard:
        break;
    }
    return 0;
}

std::optional<QString> IconButtonControl::decodeMaterial() {
    m_variant = QStringLiteral("icon");
    DecodeErrors errors;
    const Control& c = control();
    const Theme& theme = themeOf(*this);
    decodeStyle(errors, Kind::Icon);
    const std::optional<Icon> icon = parseIcon(c, "icon");
    // Only both missing is an error: an icon alone or a visible content alone is enough.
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
    m_iconColor = color(errors, theme, "iconColor");
    m_selectedIconColor = color(errors, theme, "selectedIconColor");
    m_disabledColor = color(errors, theme, "disabledColor");
    decodeStateColors(errors, theme);
    m_selected = c.attrBool("selected", false);
    const double size = c.attrDouble("iconSize", qQNaN());
    // Negative, infinite or NaN sizes become NaN so the view keeps its own size; e.g. -4 gives
    // NaN, 20 stays 20.
    m_iconSize = std::isfinite(size) && size >= 0 ? size : qQNaN();
    const std::optional<EdgeInsets> padding = errors.take(parseEdgeInsets(c, "padding"));
    m_padding = padding ? insetsMap(*padding) : QVariantMap();
    const std::optional<Alignment> alignment = errors.take(parseAlignment(c, "alignment"));
    // Each axis is clamped to -1..1, e.g. x 2.5 becomes 1; without an alignment the icon sits at
    // 0,0.
    m_alignmentX = alignment ? std::clamp(alignment->x, -1.0, 1.0) : 0;
    m_alignmentY = alignment ? std::clamp(alignment->y, -1.0, 1.0) : 0;
    const std::optional<BoxConstraints> limits =
        errors.take(parseBoxConstraints(c, "sizeConstraints"));
    const BoxConstraints box = limits.value_or(BoxConstraints{});
    // NaN and negative limits are no limits.
    auto lower = [](double v) { return std::isfinite(v) && v > 0 ? v : 0.0; };
    auto upper = [](double v) { return !std::isnan(v) && v >= 0 ? v : qInf(); };
    m_minWidth = lower(box.minWidth);
    m_minHeight = lower(box.minHeight);
    // The max is raised to at least the min, so min 48 with max 40 gives 48 for both; no max gives
    // infinity.
    m_maxWidth = std::max(upper(box.maxWidth), m_minWidth);
    m_maxHeight = std::max(upper(box.maxHeight), m_minHeight);
    const std::optional<VisualDensity> density = parseVisualDensity(attrText(c, "visualDensity"));
    m_density = density ? densitySteps(*density) : qQNaN();
    return report(errors);
}

} // namespace torvo
