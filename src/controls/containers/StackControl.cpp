/*
 * Decodes a stack's alignment, fit mode and clipping into the numbers and flag that the stack view
 * binds to.
 */
#include "StackControl.h"

#include "decode/Enums.h"
#include "decode/Geometry.h"
#include "factory/ControlRegistry.h"
#include "layout/LayoutBox.h"

namespace torvo {

TORVO_REGISTER_CONTROL(StackControl, "qrc:/torvo/controls/containers/StackControl.qml", "stack")

std::optional<QString> StackControl::decode() {
    logBuild("Stack");
    auto alignment = parseAlignment(attr("alignment"));
    if (!alignment) {
        return QString::fromStdString(alignment.error().message);
    }
    // Top-start in the reading direction by default.
    m_alignmentX = *alignment ? (*alignment)->x : (rtl() ? 1 : -1);
    m_alignmentY = *alignment ? (*alignment)->y : -1;
    // Box::StackLoose, StackExpand, StackPassthrough: the decoder's order.
    static_assert(int(StackFit::passthrough) == layout::Box::StackPassthrough);
    // The enum's value is passed on unchanged as the layout's fit number, relying on the assertion
    // above.
    m_fit = int(parseEnum(attr("fit"), StackFit::loose));
    // Every clip behaviour except none clips, including the default hard edge.
    m_clip = parseEnum(attr("clipbehavior"), Clip::hardEdge) != Clip::none;
    return std::nullopt;
}

} // namespace torvo
