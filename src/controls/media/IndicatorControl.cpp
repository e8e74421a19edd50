#include "IndicatorControl.h"

#include "decode/Attributes.h"

#include <cmath>

namespace torvo {

std::optional<QString> IndicatorControl::decodeColor(std::string_view name, QColor& out) const {
    auto color = parseColor(control(), name, &theme());
    if (!color) {
        return QString::fromStdString(color.error().message);
    }
    out = *color ? (*color)->toQColor(brightness()) : QColor();
    return std::nullopt;
}

double IndicatorControl::number(std::string_view name, double fallback, double low,
                                double high) const {
    const std::optional<double> v = control().attrDouble(name);
    return v && std::isfinite(*v) ? std::clamp(*v, low, high) : fallback;
}

} // namespace torvo
