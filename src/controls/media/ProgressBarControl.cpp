#include "ProgressBarControl.h"

#include "IndicatorValues.h"
#include "factory/ControlRegistry.h"

namespace torvo {

using namespace indicators;

TORVO_REGISTER_CONTROL(ProgressBarControl, "qrc:/torvo/controls/media/ProgressBarControl.qml",
                       "progressbar")

std::optional<QString> ProgressBarControl::decode() {
    logBuild("ProgressBar");
    const Control& c = control();
    for (auto [name, out] : {std::pair("color", &m_color), std::pair("bgColor", &m_bgColor)}) {
        if (auto error = colorOf(c, name, theme(), *out)) {
            return error;
        }
    }
    auto radius = parseBorderRadius(c, "borderRadius");
    if (!radius) {
        return QString::fromStdString(radius.error().message);
    }
    m_value = progressValue(c);
    m_minHeight = number(c, "minHeight", 4, 0, 1e4);
    m_radius = *radius ? std::max(0.0, (*radius)->topLeft) : 0;
    m_semanticsLabel = QString::fromStdString(c.attrString("semanticsLabel", ""));
    m_semanticsValue = semanticsValue(c);
    return std::nullopt;
}

} // namespace torvo
