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

// "value": 0..1, absent (or not a number) is indeterminate (-1).
inline double progressValue(const Control& c) {
    return number(c, "value", -1, 0, 1);
}

// "semanticsValue" handed on as its decimal text.
inline QString semanticsValue(const Control& c) {
    const std::optional<double> v = c.attrDouble("semanticsValue");
    return v && std::isfinite(*v) ? QString::number(*v) : QString();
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
