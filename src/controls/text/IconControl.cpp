/*
 * Registers the "icon" control. decode resolves the colour and shadows against the theme and
 * returns the parse error message before any property is changed, then fills the properties the
 * view binds to.
 */
#include "IconControl.h"

#include "decode/Attributes.h"
#include "factory/ControlRegistry.h"

#include <cmath>

namespace torvo {

TORVO_REGISTER_CONTROL(IconControl, "qrc:/torvo/controls/text/IconControl.qml", "icon")

std::optional<QString> IconControl::decode() {
    logBuild("Icon");
    const Control& c = control();
    const Theme& t = theme();
    auto color = parseColor(c, "color", &t);
    if (!color) {
        return QString::fromStdString(color.error().message);
    }
    auto shadows = parseBoxShadow(c, "shadows", &t);
    if (!shadows) {
        return QString::fromStdString(shadows.error().message);
    }
    m_name = QString::fromStdString(c.attrString("name", ""));
    const double size = c.attrDouble("size", 24.0);
    // A negative, NaN or infinite size falls back to 24; larger sizes are capped, so 10000 becomes
    // 4096.
    m_size = std::isfinite(size) && size >= 0 ? std::min(size, 4096.0) : 24.0;
    // When no colour is given, the theme's OnSurface colour is used.
    m_color = *color ? (*color)->toQColor(t.brightness) : t.color(SchemeRole::OnSurface).toQColor();
    m_semanticsLabel = QString::fromStdString(c.attrString("semanticsLabel", ""));
    m_shadows.clear();
    for (const BoxShadow& s : shadows->value_or(std::vector<BoxShadow>{})) {
        m_shadows.append(QVariantMap{{"color", s.color.toQColor(t.brightness)},
                                     {"x", s.offset.x()},
                                     {"y", s.offset.y()},
                                     {"blur", s.blurRadius}});
    }
    return std::nullopt;
}

} // namespace torvo
