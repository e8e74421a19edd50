#include "CupertinoActivityIndicatorControl.h"

#include "IndicatorValues.h"
#include "factory/ControlRegistry.h"

namespace torvo {

using namespace indicators;

TORVO_REGISTER_CONTROL(CupertinoActivityIndicatorControl,
                       "qrc:/torvo/controls/media/CupertinoActivityIndicatorControl.qml",
                       "cupertinoactivityindicator")

std::optional<QString> CupertinoActivityIndicatorControl::decode() {
    logBuild("CupertinoActivityIndicatorControl");
    const Control& c = control();
    if (auto error = colorOf(c, "color", theme(), m_color)) {
        return error;
    }
    m_radius = number(c, "radius", 10, 0, 1e4);
    m_animating = c.attrBool("animating", true);
    return std::nullopt;
}

} // namespace torvo
