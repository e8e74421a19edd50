#include "ResponsiveRowControl.h"

#include "FlexControl.h"
#include "factory/ControlItem.h"
#include "factory/ControlRegistry.h"
#include "factory/ControlSource.h"
#include "factory/Responsive.h"
#include "layout/LayoutBox.h"

namespace torvo {

TORVO_REGISTER_CONTROL(ResponsiveRowControl,
                       "qrc:/torvo/controls/containers/ResponsiveRowControl.qml", "responsiverow")

using layout::Box;

ResponsiveRowControl::~ResponsiveRowControl() {
    if (m_pageWatch && services()) {
        services()->source().unwatch(m_pageWatch);
    }
}

std::optional<QString> ResponsiveRowControl::decode() {
    logBuild("ResponsiveRow");
    if (!services()) {
        return std::nullopt;
    }
    if (!m_pageWatch) {
        // The numbers (its own and its children's "col") follow the page width.
        m_pageWatch = services()->source().watchPage([this] {
            if (controlPtr() && item() && services()->source().state().size.width != m_width) {
                item()->rebuild();
            }
        });
    }
    m_width = services()->source().state().size.width;
    auto resolve = [&](AttrText text, double fallback) -> Result<double> {
        Result<ResponsiveNumber> map = parseResponsiveNumber(text, fallback);
        if (!map) {
            return map.error();
        }
        return getBreakpointNumber(*map, m_width);
    };
    Result<double> columns = resolve(attr("columns"), 12);
    Result<double> spacing = resolve(attr("spacing"), 10);
    Result<double> runSpacing = resolve(attr("runspacing"), 10);
    std::vector<Result<double>> spans;
    for (const ControlPtr& child : children()) {
        if (child->isVisible() && !child->name) {
            auto it = child->attrs.find("col");
            spans.push_back(
                resolve(it == child->attrs.end() ? AttrText() : AttrText(it->second), 12));
        }
    }
    std::optional<QString> error = firstError(columns, spacing, runSpacing);
    for (const Result<double>& span : spans) {
        error = error ? error : firstError(span);
    }
    if (error) {
        return errorBox(QStringLiteral("Error displaying ResponsiveRow"), *error);
    }
    m_columns = *columns;
    m_spacing = *spacing;
    m_runSpacing = *runSpacing;
    m_alignment = mainAxisAlignmentOf(attr("alignment"));
    m_cross = crossAxisAlignmentOf(attr("verticalalignment"), Box::CrossStart);
    return std::nullopt;
}

} // namespace torvo
