#include "ProgressIndicator.h"

#include <cmath>

namespace torvo {

std::optional<QString> ProgressIndicator::decodeProgress() {
    if (auto error = decodeColor()) {
        return error;
    }
    if (auto error = decodeColor("bgColor", m_bgColor)) {
        return error;
    }
    const Control& c = control();
    // Absent (or not a number) is indeterminate.
    m_value = number("value", -1, 0, 1);
    m_semanticsLabel = QString::fromStdString(c.attrString("semanticsLabel", ""));
    // Handed on as its decimal text.
    const std::optional<double> v = c.attrDouble("semanticsValue");
    m_semanticsValue = v && std::isfinite(*v) ? QString::number(*v) : QString();
    return std::nullopt;
}

} // namespace torvo
