#include "FlexControl.h"

#include "decode/Enums.h"
#include "factory/ControlRegistry.h"
#include "layout/LayoutBox.h"

namespace torvo {

TORVO_REGISTER_CONTROL(ColumnControl, "qrc:/torvo/controls/containers/ColumnControl.qml", "column")
TORVO_REGISTER_CONTROL(RowControl, "qrc:/torvo/controls/containers/RowControl.qml", "row")

using layout::Box;

// The layout's enumerations list the alignments in the decoders' order.
static_assert(int(MainAxisAlignment::spaceEvenly) == Box::SpaceEvenly);
static_assert(int(CrossAxisAlignment::baseline) == Box::Baseline);

int mainAxisAlignmentOf(AttrText text) {
    return int(parseEnum(text, MainAxisAlignment::start));
}

int crossAxisAlignmentOf(AttrText text, int fallback) {
    const std::optional<CrossAxisAlignment> a = parseEnum<CrossAxisAlignment>(text);
    return a ? int(*a) : fallback;
}

int FlexControl::scrollAxis() const {
    return (m_horizontal != m_wrap) ? Box::Horizontal : Box::Vertical;
}

std::optional<QString> FlexControl::decode() {
    logBuild(m_horizontal ? "Row" : "Column");
    const Control& c = control();
    m_wrap = c.attrBool("wrap", false);
    m_main = mainAxisAlignmentOf(attr("alignment"));
    const int crossDefault = m_horizontal ? Box::CrossCenter : Box::CrossStart;
    int cross = crossAxisAlignmentOf(
        attr(m_horizontal ? "verticalalignment" : "horizontalalignment"), crossDefault);
    if (m_wrap && (cross == Box::Stretch || cross == Box::Baseline)) {
        cross = crossDefault; // a wrap aligns runs' children at start, end or centre only
    }
    m_cross = cross;
    const double spacing = c.attrDouble("spacing", 10.0);
    m_spacing = std::isfinite(spacing) ? std::max(0.0, spacing) : 0.0;
    const bool spaced =
        m_main == Box::SpaceAround || m_main == Box::SpaceBetween || m_main == Box::SpaceEvenly;
    if (!m_wrap && spaced) {
        m_spacing = 0; // the alignment distributes the space
    }
    const double runSpacing = c.attrDouble("runspacing", 10.0);
    m_runSpacing = std::isfinite(runSpacing) ? std::max(0.0, runSpacing) : 0.0;
    m_tight = c.attrBool("tight", false);
    return std::nullopt;
}

} // namespace torvo
