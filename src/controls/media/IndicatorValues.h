#pragma once
// Values shared by the progress indicators.

#include "decode/Attributes.h"
#include "theme/Theme.h"

#include <QColor>
#include <QString>
#include <cmath>
#include <optional>

namespace torvo::indicators {

// A finite number within [low, high], or `fallback`.
inline double number(const Control& c, std::string_view name, double fallback, double low,
                     double high) {
    const std::optional<double> v = c.attrDouble(name);
    return v && std::isfinite(*v) ? std::clamp(*v, low, high) : fallback;
}

// The colour attribute `name`, or an invalid colour (the theme's) when absent; an error when
// it cannot be decoded.
inline std::optional<QString> colorOf(const Control& c, std::string_view name, const Theme& t,
                                      QColor& out) {
    auto color = parseColor(c, name, &t);
    if (!color) {
        return QString::fromStdString(color.error().message);
    }
    out = *color ? (*color)->toQColor(t.brightness) : QColor();
    return std::nullopt;
}

} // namespace torvo::indicators
