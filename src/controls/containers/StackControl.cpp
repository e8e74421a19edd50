#include "StackControl.h"

#include "Values.h"
#include "factory/ControlRegistry.h"
#include "layout/LayoutBox.h"

namespace torvo {

TORVO_REGISTER_CONTROL(StackControl, "qrc:/torvo/controls/containers/StackControl.qml", "stack")

std::optional<QString> StackControl::decode() {
    logBuild("Stack");
    const Control& c = control();
    const std::optional<std::string> alignmentText = c.attrString("alignment");
    auto alignment =
        containers::parseAlignment(alignmentText ? AttrText(*alignmentText) : AttrText());
    if (!alignment) {
        return QString::fromStdString(alignment.error().message);
    }
    // Top-start in the reading direction by default.
    m_alignmentX = *alignment ? (*alignment)->x() : (rtl() ? 1 : -1);
    m_alignmentY = *alignment ? (*alignment)->y() : -1;
    const std::optional<std::string> fitText = c.attrString("fit");
    // Box::StackLoose, StackExpand, StackPassthrough, in this order.
    m_fit = containers::parseEnumIndex(fitText ? AttrText(*fitText) : AttrText(),
                                       {"loose", "expand", "passthrough"}, layout::Box::StackLoose);
    m_clip = toLower(c.attrString("clipbehavior", "hardedge")) != "none";
    return std::nullopt;
}

} // namespace torvo
