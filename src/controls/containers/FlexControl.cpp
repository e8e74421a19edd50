/*
 * Decodes row and column attributes and builds their view in C++: a scrolling wrapper holding a
 * flex box whose children are created from the control's children. updateNativeView passes the
 * decoded alignments, spacing, tightness, wrap and reading direction to the flex box once
 * createNativeView has made it; before that, only the scroll axis is set. Decoding normalises the
 * values: a wrap cannot use stretch or baseline as its cross alignment, and the spacing is zeroed
 * when a space-distributing alignment owns the gaps.
 */
#include "FlexControl.h"

#include "controls/scroll/ScrollableControl.h"
#include "decode/Enums.h"
#include "factory/ChildControls.h"
#include "factory/ControlRegistry.h"
#include "layout/Boxes.h"

#include <QQmlParserStatus>

namespace torvo {

// Views made in C++ (see createNativeView).
TORVO_REGISTER_CONTROL(ColumnControl, "", "column")
TORVO_REGISTER_CONTROL(RowControl, "", "row")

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
    // A row scrolls horizontally and a column vertically, but wrapping flips this: a wrapping row
    // grows downward in runs, so it scrolls vertically.
    return (m_horizontal != m_wrap) ? Box::Horizontal : Box::Vertical;
}

QQuickItem* FlexControl::createNativeView(QQuickItem* parent) {
    // Scrolls along `scrollAxis` when "scroll" names a mode; transparent otherwise.
    auto* scrollable = new ScrollableControl(parent);
    // The wrapper's classBegin is reached through its QQmlParserStatus base, and it is called
    // before the control is set on the wrapper.
    QQmlParserStatus* status = scrollable;
    status->classBegin();
    scrollable->setControl(this);
    m_flex = new layout::FlexBox(scrollable);
    m_flex->setDirection(m_horizontal ? Box::Horizontal : Box::Vertical);
    m_flex->setRunAlignment(Box::Start);
    ChildControls::create(m_flex, this);
    return scrollable;
}

void FlexControl::updateNativeView(QQuickItem* view) {
    static_cast<ScrollableControl*>(view)->setAxis(scrollAxis());
    // Until the flex box exists, and after it is destroyed (the QPointer then reads null), only
    // the axis can be set.
    if (!m_flex) {
        return;
    }
    m_flex->setMainAxisAlignment(Box::MainAxisAlignment(m_main));
    m_flex->setCrossAxisAlignment(Box::CrossAxisAlignment(m_cross));
    m_flex->setSpacing(m_spacing);
    m_flex->setRunSpacing(m_runSpacing);
    m_flex->setTight(m_tight);
    m_flex->setWrap(m_wrap);
    m_flex->setRtl(rtl());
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
    // NaN or infinity gives 0 here, not the default of 10, and a negative spacing is clamped to 0.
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
