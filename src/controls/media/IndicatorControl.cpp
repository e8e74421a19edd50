/*
 * Decodes the colour and number attributes that all indicators share, reading them from the
 * control and the theme; the derived controls call these from their own decoding.
 */
#include "IndicatorControl.h"

#include "decode/Attributes.h"

#include <cmath>

namespace torvo {

std::optional<QString> IndicatorControl::decodeColor(std::string_view name, QColor& out) {
    auto color = parseColor(control(), name, &theme());
    if (auto error = firstError(color)) {
        return error;
    }
    // An absent colour gives an invalid QColor, which means the theme's; a present one is resolved
    // at the current brightness.
    out = *color ? (*color)->toQColor(brightness()) : QColor();
    return std::nullopt;
}

double IndicatorControl::number(std::string_view name, double fallback, double low,
                                double high) const {
    const std::optional<double> v = control().attrDouble(name);
    // A NaN or infinite value takes the fallback, since clamping NaN would pass it through.
    return v && std::isfinite(*v) ? std::clamp(*v, low, high) : fallback;
}

} // namespace torvo
