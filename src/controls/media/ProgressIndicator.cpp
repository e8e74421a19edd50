#include "ProgressIndicator.h"

#include "IndicatorValues.h"

namespace torvo {

using namespace indicators;

std::optional<QString> ProgressIndicator::decodeProgress() {
    const Control& c = control();
    for (auto [name, out] : {std::pair("color", &m_color), std::pair("bgColor", &m_bgColor)}) {
        if (auto error = colorOf(c, name, theme(), *out)) {
            return error;
        }
    }
    // Absent (or not a number) is indeterminate.
    m_value = number(c, "value", -1, 0, 1);
    m_semanticsLabel = QString::fromStdString(c.attrString("semanticsLabel", ""));
    // Handed on as its decimal text.
    const std::optional<double> v = c.attrDouble("semanticsValue");
    m_semanticsValue = v && std::isfinite(*v) ? QString::number(*v) : QString();
    return std::nullopt;
}

} // namespace torvo
