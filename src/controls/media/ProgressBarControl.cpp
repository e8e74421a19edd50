/*
 * Registers the "progressbar" control and decodes it: the shared progress attributes first, then
 * its minimum height and corner radius.
 */
#include "ProgressBarControl.h"

#include "decode/Attributes.h"
#include "factory/ControlRegistry.h"

namespace torvo {

TORVO_REGISTER_CONTROL(ProgressBarControl, "qrc:/torvo/controls/media/ProgressBarControl.qml",
                       "progressbar")

std::optional<QString> ProgressBarControl::decode() {
    logBuild("ProgressBar");
    if (auto error = decodeProgress()) {
        return error;
    }
    const Control& c = control();
    auto radius = parseBorderRadius(c, "borderRadius");
    if (auto error = firstError(radius)) {
        return error;
    }
    m_minHeight = number("minHeight", 4, 0, 1e4);
    // Only the top-left corner of the border radius is used, floored at 0; no radius means square
    // corners.
    m_radius = *radius ? std::max(0.0, (*radius)->topLeft) : 0;
    return std::nullopt;
}

} // namespace torvo
