/*
 * Decodes a responsive row's column count, spacings and alignments, resolving each number for the
 * current page width. A page watch is registered on the first decoding that has services; it
 * decodes again when the page changes. The destructor removes that watch.
 */
#include "ResponsiveRowControl.h"

#include "FlexControl.h"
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
    // Without services there is no page width to resolve against, so the current values stay and
    // decoding succeeds.
    if (!services()) {
        return std::nullopt;
    }
    if (!m_pageWatch) {
        // The numbers follow the page width.
        m_pageWatch = services()->source().watchPage([this] {
            // The callback decodes again only while controlPtr() is set, and then notifies the
            // view of the new values.
            if (controlPtr()) {
                decode();
                emit changed();
            }
        });
    }
    const double width = services()->source().state().size.width;
    auto resolve = [&](const char* name, double fallback) -> Result<double> {
        Result<ResponsiveNumber> map = parseResponsiveNumber(attr(name), fallback);
        if (!map) {
            return map.error();
        }
        return getBreakpointNumber(*map, width);
    };
    Result<double> columns = resolve("columns", 12);
    Result<double> spacing = resolve("spacing", 10);
    Result<double> runSpacing = resolve("runspacing", 10);
    // All three numbers are resolved before any is checked. The first failure, in this order, is
    // the error reported, and no member changes in that case.
    for (const Result<double>* r : {&columns, &spacing, &runSpacing}) {
        if (!*r) {
            return QString::fromStdString(r->error().message);
        }
    }
    m_columns = *columns;
    m_spacing = *spacing;
    m_runSpacing = *runSpacing;
    m_alignment = mainAxisAlignmentOf(attr("alignment"));
    m_cross = crossAxisAlignmentOf(attr("verticalalignment"), Box::CrossStart);
    return std::nullopt;
}

} // namespace torvo
