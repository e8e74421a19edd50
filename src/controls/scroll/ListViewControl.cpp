/*
 * Registers and decodes the "listview" and "gridview" controls. Both read the shared axis,
 * clipping, cache extent and padding through decodeCommon before their own attributes, and a
 * length that is negative or not finite takes its fallback. The children's ids feed the
 * ChildIdModel, and GridViewControl::runs turns a cross-axis extent into a number of runs.
 */
#include "ListViewControl.h"

#include "decode/Attributes.h"
#include "factory/ControlRegistry.h"

#include <cmath>

namespace torvo {

TORVO_REGISTER_CONTROL(ListViewControl, "qrc:/torvo/controls/scroll/ListViewControl.qml",
                       "listview")
TORVO_REGISTER_CONTROL(GridViewControl, "qrc:/torvo/controls/scroll/GridViewControl.qml",
                       "gridview")

namespace {

// A length from the Python side: finite and not negative, else the fallback.
qreal length(const Control& c, const char* name, qreal fallback) {
    const double v = c.attrDouble(name, fallback);
    return std::isfinite(v) && v >= 0 ? v : fallback;
}

} // namespace

// The model is refreshed on every childrenChanged, and setIds turns each refresh into the smallest
// row changes.
LazyListControl::LazyListControl() {
    // The child ids are current once the decoding is done.
    connect(this, &ControlObject::childrenChanged, this, [this] { m_items.setIds(childIds()); });
}

std::optional<QString> LazyListControl::decodeCommon() {
    const Control& c = control();
    m_horizontal = c.attrBool("horizontal", false);
    m_reverse = c.attrBool("reverse", false);
    // Only the exact value "none" turns clipping off; any other value clips.
    m_clip = c.attrString("clipbehavior", "hardEdge") != "none";
    m_cacheExtent = length(c, "cacheextent", defaultCacheExtent);
    auto padding = parseEdgeInsets(c, "padding");
    if (auto error = firstError(padding)) {
        return error;
    }
    const EdgeInsets p = padding->value_or(EdgeInsets{});
    // Negative, NaN or infinite padding sides become 0.
    auto clean = [](double v) { return std::isfinite(v) && v > 0 ? v : 0.0; };
    m_paddingLeft = clean(p.left);
    m_paddingTop = clean(p.top);
    m_paddingRight = clean(p.right);
    m_paddingBottom = clean(p.bottom);
    return std::nullopt;
}

std::optional<QString> ListViewControl::decode() {
    logBuild("ListView");
    if (auto error = decodeCommon()) {
        return error;
    }
    const Control& c = control();
    m_spacing = length(c, "spacing", 0);
    m_dividerThickness = length(c, "dividerthickness", 0);
    // NaN means no fixed item extent: with NaN as the fallback, length() returns NaN both when the
    // attribute is absent and when it is invalid.
    m_itemExtent = length(c, "itemextent", qQNaN());
    m_firstItemPrototype = c.attrBool("firstitemprototype", false);
    return std::nullopt;
}

std::optional<QString> GridViewControl::decode() {
    logBuild("GridView");
    if (auto error = decodeCommon()) {
        return error;
    }
    const Control& c = control();
    // Not above 0 means the default.
    const std::int64_t runs = c.attrInt("runscount", 1);
    // For example, 0 or -3 gives 1 run, and 5000 is capped at 1000.
    m_runsCount = runs > 0 ? int(std::min<std::int64_t>(runs, 1000)) : 1;
    const qreal maxExtent = length(c, "maxextent", qQNaN());
    // A maxExtent of 0 switches the mode off just as an absent one does.
    m_maxExtent = maxExtent > 0 ? maxExtent : qQNaN();
    m_spacing = length(c, "spacing", 10);
    m_runSpacing = length(c, "runspacing", 10);
    const double ratio = c.attrDouble("childaspectratio", 1);
    m_childAspectRatio = std::isfinite(ratio) && ratio > 0 ? ratio : 1;
    return std::nullopt;
}

int GridViewControl::runs(qreal crossExtent) const {
    if (std::isnan(m_maxExtent)) {
        return m_runsCount;
    }
    // As many runs as fit with each at most maxExtent wide.
    const qreal n = std::ceil(crossExtent / (m_maxExtent + m_runSpacing));
    // A crossExtent of 0 gives 0, which is raised to 1; an infinite or NaN crossExtent gives 1.
    return std::isfinite(n) ? int(std::clamp<qreal>(n, 1, 1000)) : 1;
}

} // namespace torvo
