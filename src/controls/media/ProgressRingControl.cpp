/*
 * Registers the "progressring" control and decodes it: the shared progress attributes first, then
 * the stroke's width, alignment and cap.
 */
#include "ProgressRingControl.h"

#include "decode/Attributes.h"
#include "factory/ControlRegistry.h"

namespace torvo {

TORVO_REGISTER_CONTROL(ProgressRingControl, "qrc:/torvo/controls/media/ProgressRingControl.qml",
                       "progressring")

std::optional<QString> ProgressRingControl::decode() {
    logBuild("ProgressRing");
    if (auto error = decodeProgress()) {
        return error;
    }
    const Control& c = control();
    m_strokeWidth = number("strokeWidth", 4, 0, 1e4);
    // The alignment is clamped only to ±1e4, not to the -1..1 the property describes.
    m_strokeAlign = number("strokeAlign", 0, -1e4, 1e4);
    // Square when absent; any value other than butt or round also ends up as Qt::SquareCap.
    const StrokeCap cap = parseEnum(c, "strokeCap", StrokeCap::square);
    m_strokeCap = cap == StrokeCap::butt    ? Qt::FlatCap
                  : cap == StrokeCap::round ? Qt::RoundCap
                                            : Qt::SquareCap;
    return std::nullopt;
}

} // namespace torvo
