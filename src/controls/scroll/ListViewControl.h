#pragma once

#include "ChildIdModel.h"
#include "factory/ControlObject.h"

#include <QColor>

namespace torvo {

// What "listview" and "gridview" share: the axis, padding, reversal, cache extent, clipping and
// the visible unnamed children as a list model, built lazily by the view.
class LazyListControl : public ControlObject {
    Q_OBJECT
    Q_PROPERTY(bool horizontal MEMBER m_horizontal NOTIFY changed)
    Q_PROPERTY(bool reverse MEMBER m_reverse NOTIFY changed)
    Q_PROPERTY(bool clip MEMBER m_clip NOTIFY changed)
    Q_PROPERTY(qreal cacheExtent MEMBER m_cacheExtent NOTIFY changed)
    Q_PROPERTY(qreal paddingLeft MEMBER m_paddingLeft NOTIFY changed)
    Q_PROPERTY(qreal paddingTop MEMBER m_paddingTop NOTIFY changed)
    Q_PROPERTY(qreal paddingRight MEMBER m_paddingRight NOTIFY changed)
    Q_PROPERTY(qreal paddingBottom MEMBER m_paddingBottom NOTIFY changed)
    Q_PROPERTY(torvo::ChildIdModel* items READ items CONSTANT)
public:
    // The extent built beyond the viewport on each side when "cacheExtent" is absent.
    static constexpr qreal defaultCacheExtent = 250;

    LazyListControl();
    ChildIdModel* items() { return &m_items; }

protected:
    // Reads the shared attributes; the error text of a bad one.
    std::optional<QString> decodeCommon();

private:
    ChildIdModel m_items;
    bool m_horizontal = false;
    bool m_reverse = false;
    bool m_clip = true;
    qreal m_cacheExtent = defaultCacheExtent;
    qreal m_paddingLeft = 0, m_paddingTop = 0, m_paddingRight = 0, m_paddingBottom = 0;
};

// "listview": a scrolling list of its visible children, built lazily (only the items in view
// plus the cache extent exist), separated by "spacing" (a divider line of "dividerThickness" in
// the gap when set), all of "itemExtent" or of the first item's extent when asked.
class ListViewControl : public LazyListControl {
    Q_OBJECT
    Q_PROPERTY(qreal spacing MEMBER m_spacing NOTIFY changed)
    Q_PROPERTY(qreal dividerThickness MEMBER m_dividerThickness NOTIFY changed)
    Q_PROPERTY(QColor dividerColor MEMBER m_dividerColor NOTIFY changed)
    Q_PROPERTY(qreal itemExtent MEMBER m_itemExtent NOTIFY changed)
    Q_PROPERTY(bool firstItemPrototype MEMBER m_firstItemPrototype NOTIFY changed)

protected:
    std::optional<QString> decode() override;

private:
    qreal m_spacing = 0;
    qreal m_dividerThickness = 0;
    QColor m_dividerColor{0xCA, 0xC4, 0xD0};
    qreal m_itemExtent = qQNaN();
    bool m_firstItemPrototype = false;
};

// "gridview": a scrolling grid of its visible children, built lazily, with "runsCount" columns
// (rows when horizontal) or as many as fit at most "maxExtent" wide, "spacing" along the main
// axis, "runSpacing" across it and "childAspectRatio".
class GridViewControl : public LazyListControl {
    Q_OBJECT
    Q_PROPERTY(int runsCount MEMBER m_runsCount NOTIFY changed)
    Q_PROPERTY(qreal maxExtent MEMBER m_maxExtent NOTIFY changed)
    Q_PROPERTY(qreal spacing MEMBER m_spacing NOTIFY changed)
    Q_PROPERTY(qreal runSpacing MEMBER m_runSpacing NOTIFY changed)
    Q_PROPERTY(qreal childAspectRatio MEMBER m_childAspectRatio NOTIFY changed)
public:
    // The number of runs for a cross-axis extent (at least 1).
    Q_INVOKABLE int runs(qreal crossExtent) const;

protected:
    std::optional<QString> decode() override;

private:
    int m_runsCount = 1;
    qreal m_maxExtent = qQNaN();
    qreal m_spacing = 10;
    qreal m_runSpacing = 10;
    qreal m_childAspectRatio = 1;
};

} // namespace torvo
