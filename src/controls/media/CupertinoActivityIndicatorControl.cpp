/*
 * Decodes the spinner: the inherited decodeColor() runs first and any error returns before the
 * radius and animating members change. The radius defaults to 10 and animating defaults to true.
 */
#include "CupertinoActivityIndicatorControl.h"

#include "factory/ControlRegistry.h"

namespace torvo {

TORVO_REGISTER_CONTROL(CupertinoActivityIndicatorControl,
                       "qrc:/torvo/controls/media/CupertinoActivityIndicatorControl.qml",
                       "cupertinoactivityindicator")

std::optional<QString> CupertinoActivityIndicatorControl::decode() {
    logBuild("CupertinoActivityIndicatorControl");
    if (auto error = decodeColor()) {
        return error;
    }
    m_radius = number("radius", 10, 0, 1e4);
    m_animating = control().attrBool("animating", true);
    return std::nullopt;
}

} // namespace torvo
