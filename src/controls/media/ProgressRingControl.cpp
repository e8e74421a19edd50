#include "ProgressRingControl.h"

#include "IndicatorValues.h"
#include "factory/ControlRegistry.h"

namespace torvo {

using namespace indicators;

TORVO_REGISTER_CONTROL(ProgressRingControl, "qrc:/torvo/controls/media/ProgressRingControl.qml",
                       "progressring")

std::optional<QString> ProgressRingControl::decode() {
    logBuild("ProgressRing");
    if (auto error = decodeProgress()) {
        return error;
    }
    const Control& c = control();
    m_strokeWidth = number(c, "strokeWidth", 4, 0, 1e4);
    m_strokeAlign = number(c, "strokeAlign", 0, -1e4, 1e4);
    const StrokeCap cap = parseEnum(c, "strokeCap", StrokeCap::square);
    m_strokeCap = cap == StrokeCap::butt    ? Qt::FlatCap
                  : cap == StrokeCap::round ? Qt::RoundCap
                                            : Qt::SquareCap;
    return std::nullopt;
}

} // namespace torvo
