#include "ProgressRingControl.h"

#include "IndicatorValues.h"
#include "factory/ControlRegistry.h"

namespace torvo {

using namespace indicators;

TORVO_REGISTER_CONTROL(ProgressRingControl, "qrc:/torvo/controls/media/ProgressRingControl.qml",
                       "progressring")

std::optional<QString> ProgressRingControl::decode() {
    logBuild("ProgressRing");
    const Control& c = control();
    for (auto [name, out] : {std::pair("color", &m_color), std::pair("bgColor", &m_bgColor)}) {
        if (auto error = colorOf(c, name, theme(), *out)) {
            return error;
        }
    }
    m_value = progressValue(c);
    m_strokeWidth = number(c, "strokeWidth", 4, 0, 1e4);
    m_strokeAlign = number(c, "strokeAlign", 0, -1e4, 1e4);
    const StrokeCap cap = parseEnum(c, "strokeCap", StrokeCap::square);
    m_strokeCap = cap == StrokeCap::butt    ? Qt::FlatCap
                  : cap == StrokeCap::round ? Qt::RoundCap
                                            : Qt::SquareCap;
    m_semanticsLabel = QString::fromStdString(c.attrString("semanticsLabel", ""));
    m_semanticsValue = semanticsValue(c);
    return std::nullopt;
}

} // namespace torvo
