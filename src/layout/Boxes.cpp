/*
 * Implements the measure-and-place step for each box type declared in Boxes.h. Each measureContent
 * receives the parent's BoxConstraints, measures its layout children through measureItem, sets
 * each child's rectangle with place and returns its own size. FlexBox and ResponsiveRowBox hand
 * the sizing to layoutFlex or layoutWrap through a MeasureFn indexed by child position, then place
 * the returned rects in child order. A NaN property means "not set" and is replaced with a per-box
 * default before use. registerLayoutTypes exposes the types to QML.
 */
#include "Boxes.h"

#include <QQmlEngine>

namespace torvo::layout {

namespace {
// NaN ("not set") counts as 0 for margins, paddings and alignments.
qreal orZero(qreal v) {
    return std::isnan(v) ? 0 : v;
}
} // namespace

// ContainerBox

ContainerBox::ContainerBox(QQuickItem* parent) : LayoutBox(parent) {}

QMarginsF ContainerBox::padding() const {
    // Unset and negative paddings both become 0.
    return {std::max<qreal>(0, orZero(m_leftPadding)), std::max<qreal>(0, orZero(m_topPadding)),
            std::max<qreal>(0, orZero(m_rightPadding)),
            std::max<qreal>(0, orZero(m_bottomPadding))};
}

QMarginsF ContainerBox::margin() const {
    return {std::max<qreal>(0, orZero(m_leftMargin)), std::max<qreal>(0, orZero(m_topMargin)),
            std::max<qreal>(0, orZero(m_rightMargin)), std::max<qreal>(0, orZero(m_bottomMargin))};
}

void ContainerBox::setPadding(const QMarginsF& m) {
    // Goes through the individual setters so that each side emits changed and requests layout only
    // when its value differs.
    setLeftPadding(m.left());
    setTopPadding(m.top());
    setRightPadding(m.right());
    setBottomPadding(m.bottom());
}

void ContainerBox::setMargin(const QMarginsF& m) {
    setLeftMargin(m.left());
    setTopMargin(m.top());
    setRightMargin(m.right());
    setBottomMargin(m.bottom());
}

QRectF ContainerBox::fillRect(QSizeF size) const {
    // The decoration area is the whole box minus the margin, so it includes the padding.
    return QRectF(QPointF(), size).marginsRemoved(margin());
}

QSizeF ContainerBox::measureContent(const BoxConstraints& c) {
    const QMarginsF mg = margin();
    const QMarginsF pd = padding();
    // The margin is taken off first, so the size limits and the padding apply inside it.
    const BoxConstraints outer = c.deflate(mg);
    BoxConstraints own{std::isnan(m_minWidth) ? 0 : std::max<qreal>(0, m_minWidth),
                       std::isnan(m_maxWidth) ? kInfinity : m_maxWidth,
                       std::isnan(m_minHeight) ? 0 : std::max<qreal>(0, m_minHeight),
                       std::isnan(m_maxHeight) ? kInfinity : m_maxHeight};
    // A max below the min is raised to the min, which keeps the range non-empty.
    own.maxWidth = std::max(own.minWidth, own.maxWidth);
    own.maxHeight = std::max(own.minHeight, own.maxHeight);
    // A fixed size overrides both min and max on that axis.
    if (!std::isnan(m_boxWidth)) {
        own.minWidth = own.maxWidth = std::max<qreal>(0, m_boxWidth);
    }
    if (!std::isnan(m_boxHeight)) {
        own.minHeight = own.maxHeight = std::max<qreal>(0, m_boxHeight);
    }
    // The parent's limits win. With a tight parent width of 300, margins of 10 on each side and
    // boxWidth 100, outer is 280..280 and enforce turns 100 into 280.
    const BoxConstraints box = own.enforce(outer);
    const BoxConstraints inner = box.deflate(pd);

    const QList<QQuickItem*> children = layoutChildren();
    QSizeF innerSize;
    if (children.isEmpty()) {
        // With no child, the box fills the allowed size, or takes the minimum (0 unless set) on an
        // unbounded axis.
        innerSize = inner.biggest();
    } else {
        QQuickItem* child = children.first();
        QSizeF childSize;
        QPointF offset;
        if (hasAlignment()) {
            // With alignment the child may be smaller than the inner area, so it is measured
            // loosely and then positioned inside that area.
            childSize = measureItem(child, inner.loosen());
            const qreal wf = std::isnan(m_widthFactor) ? 1 : std::max<qreal>(0, m_widthFactor);
            const qreal hf = std::isnan(m_heightFactor) ? 1 : std::max<qreal>(0, m_heightFactor);
            // An unset factor fills a bounded axis. Otherwise the area is the child size times the
            // factor (1 when unset); for example, child width 50 with widthFactor 2 gives 100
            // before constraining.
            innerSize = inner.constrain(
                {std::isnan(m_widthFactor) && inner.hasBoundedWidth() ? inner.maxWidth
                                                                      : childSize.width() * wf,
                 std::isnan(m_heightFactor) && inner.hasBoundedHeight() ? inner.maxHeight
                                                                        : childSize.height() * hf});
            // Alignment -1 puts the child at the start, 0 centres it and 1 puts it at the end;
            // with inner width 200 and child width 50, alignmentX 1 gives offset 150. An unset
            // axis counts as 0, so it centres.
            offset = {(innerSize.width() - childSize.width()) / 2 * (1 + orZero(m_alignmentX)),
                      (innerSize.height() - childSize.height()) / 2 * (1 + orZero(m_alignmentY))};
        } else {
            // Without alignment the child gets the inner constraints and the box wraps it exactly.
            childSize = measureItem(child, inner);
            innerSize = childSize;
        }
        place(child,
              QRectF(QPointF(mg.left() + pd.left(), mg.top() + pd.top()) + offset, childSize));
    }
    // The padding is added back and the result clamped to the box range, then the margin goes
    // outside.
    const QSizeF boxSize = box.constrain(
        {innerSize.width() + pd.left() + pd.right(), innerSize.height() + pd.top() + pd.bottom()});
    return {boxSize.width() + mg.left() + mg.right(), boxSize.height() + mg.top() + mg.bottom()};
}

// LimitedBox

QSizeF LimitedBox::measureContent(const BoxConstraints& c) {
    BoxConstraints limited = c;
    // Only unbounded axes are limited. A negative or NaN limit fails the >= 0 test and is ignored,
    // and constrainWidth keeps the limit at least minWidth; with the default infinite limit the
    // axis stays unbounded.
    if (!c.hasBoundedWidth() && m_limitWidth >= 0) {
        limited.maxWidth = c.constrainWidth(m_limitWidth);
    }
    if (!c.hasBoundedHeight() && m_limitHeight >= 0) {
        limited.maxHeight = c.constrainHeight(m_limitHeight);
    }
    const QList<QQuickItem*> children = layoutChildren();
    if (children.isEmpty()) {
        return limited.biggest();
    }
    // The child's reported size is clamped into the limited range before the child is placed.
    const QSizeF size = limited.constrain(measureItem(children.first(), limited));
    place(children.first(), QRectF(QPointF(), size));
    return size;
}

// AspectRatioBox

QSizeF aspectRatioSize(qreal ratio, const BoxConstraints& c) {
    // A tight constraint or an invalid ratio (zero, negative, NaN or infinite) gives the minimum
    // size.
    if (c.isTight() || !(ratio > 0) || !std::isfinite(ratio)) {
        return c.smallest();
    }
    // Starts from the widest allowed width, or from the tallest height when the width is
    // unbounded; with both axes unbounded there is nothing to scale from.
    qreal w = c.maxWidth;
    qreal h = 0;
    if (std::isfinite(w)) {
        h = w / ratio;
    } else if (c.hasBoundedHeight()) {
        h = c.maxHeight;
        w = h * ratio;
    } else {
        return c.smallest();
    }
    // Each clamp recomputes the other axis from the ratio. Example: ratio 2 with width 0..300 and
    // height 0..100 gives 300 x 150, then the height clamp gives 200 x 100.
    if (w > c.maxWidth) {
        w = c.maxWidth;
        h = w / ratio;
    }
    if (h > c.maxHeight) {
        h = c.maxHeight;
        w = h * ratio;
    }
    if (w < c.minWidth) {
        w = c.minWidth;
        h = w / ratio;
    }
    if (h < c.minHeight) {
        h = c.minHeight;
        w = h * ratio;
    }
    // The min clamps can push the other axis past its max, so the size is constrained once more
    // and may then break the ratio.
    return c.constrain({w, h});
}

QSizeF AspectRatioBox::measureContent(const BoxConstraints& c) {
    const QList<QQuickItem*> children = layoutChildren();
    // An invalid ratio falls back to the base LayoutBox measurement.
    if (!(m_ratio > 0) || !std::isfinite(m_ratio)) {
        return LayoutBox::measureContent(c);
    }
    const QSizeF size = aspectRatioSize(m_ratio, c);
    for (QQuickItem* child : children) {
        // Every child is forced to exactly the ratio size and placed at the origin.
        place(child, QRectF(QPointF(), measureItem(child, BoxConstraints::tight(size))));
    }
    return size;
}

// FlexBox

QSizeF FlexBox::measureContent(const BoxConstraints& c) {
    const QList<QQuickItem*> children = layoutChildren();
    const MeasureFn measure = [&](std::size_t i, const BoxConstraints& cc) {
        return measureItem(children[qsizetype(i)], cc);
    };
    LayoutResult result;
    if (m_wrap) {
        // Wrap mode does not use Box.flex or Box.fit, and negative spacings count as 0.
        WrapSpec cfg{m_direction,
                     m_mainAxisAlignment,
                     m_runAlignment,
                     m_crossAxisAlignment,
                     std::max<qreal>(0, m_spacing),
                     std::max<qreal>(0, m_runSpacing),
                     m_rtl};
        result = layoutWrap(cfg, c, std::size_t(children.size()), measure);
    } else {
        std::vector<FlexItem> items;
        items.reserve(std::size_t(children.size()));
        for (QQuickItem* child : children) {
            BoxParams* params = Box::params(child);
            items.push_back(
                {child, params ? params->flex() : 0, params ? params->fit() : Box::Tight});
        }
        FlexSpec cfg{m_direction,
                     m_mainAxisAlignment,
                     m_crossAxisAlignment,
                     std::max<qreal>(0, m_spacing),
                     m_tight,
                     m_rtl};
        // The extra callback lets layoutFlex ask for a child's baseline at a given height.
        result = layoutFlex(cfg, c, items, measure, [&](std::size_t i, qreal height) {
            return itemBaseline(children[qsizetype(i)], height);
        });
    }
    // result.rects is indexed in child order, matching the indices passed to measure.
    for (qsizetype i = 0; i < children.size(); ++i) {
        place(children[i], result.rects[std::size_t(i)]);
    }
    return result.size;
}

// StackBox

QSizeF StackBox::measureContent(const BoxConstraints& c) {
    const QList<QQuickItem*> children = layoutChildren();
    BoxConstraints loose = c;
    // StackLoose drops the minimums, StackExpand forces the largest allowed size, and any other
    // fit passes the constraints on unchanged.
    if (m_fit == Box::StackLoose) {
        loose = c.loosen();
    } else if (m_fit == Box::StackExpand) {
        loose = BoxConstraints::tight(c.biggest());
    }
    bool hasFree = false;
    QSizeF size = c.smallest();
    std::vector<QSizeF> sizes(std::size_t(children.size()));
    for (qsizetype i = 0; i < children.size(); ++i) {
        BoxParams* params = Box::params(children[i]);
        // Positioned children are skipped here so they do not affect the stack's size; the second
        // pass measures them against that size.
        if (params && params->isPositioned()) {
            continue;
        }
        hasFree = true;
        sizes[std::size_t(i)] = measureItem(children[i], loose);
        size = size.expandedTo(sizes[std::size_t(i)]);
    }
    // With only positioned children, or none, the stack takes the largest allowed size.
    size = hasFree ? c.constrain(size) : c.biggest();
    // An unset alignment means -1, the top-left corner.
    const qreal ax = std::isnan(m_alignmentX) ? -1 : m_alignmentX;
    const qreal ay = std::isnan(m_alignmentY) ? -1 : m_alignmentY;
    for (qsizetype i = 0; i < children.size(); ++i) {
        QQuickItem* child = children[i];
        BoxParams* params = Box::params(child);
        QSizeF s = sizes[std::size_t(i)];
        QPointF pos;
        if (params && params->isPositioned()) {
            const qreal l = params->left(), t = params->top(), r = params->right(),
                        b = params->bottom();
            BoxConstraints pc;
            // Giving both left and right fixes the width to the space between them, never below 0;
            // otherwise that axis is unconstrained.
            if (!std::isnan(l) && !std::isnan(r)) {
                pc.minWidth = pc.maxWidth = std::max<qreal>(0, size.width() - l - r);
            }
            if (!std::isnan(t) && !std::isnan(b)) {
                pc.minHeight = pc.maxHeight = std::max<qreal>(0, size.height() - t - b);
            }
            s = measureItem(child, pc);
            // Left wins over right, and an axis with neither uses the alignment; with stack width
            // 200, child width 50 and right 10, x is 140.
            pos.setX(!std::isnan(l)   ? l
                     : !std::isnan(r) ? size.width() - r - s.width()
                                      : (size.width() - s.width()) / 2 * (1 + ax));
            pos.setY(!std::isnan(t)   ? t
                     : !std::isnan(b) ? size.height() - b - s.height()
                                      : (size.height() - s.height()) / 2 * (1 + ay));
        } else {
            // With stack width 200 and child width 50, alignment 0 centres the child at (200 - 50)
            // / 2 = 75, and alignment 1 gives 150.
            pos = {(size.width() - s.width()) / 2 * (1 + ax),
                   (size.height() - s.height()) / 2 * (1 + ay)};
        }
        place(child, QRectF(pos, s));
    }
    return size;
}

// ResponsiveRowBox

void ResponsiveRowBox::setError(const QString& error) {
    // Emits only on change, so a layout that keeps failing with the same message does not signal
    // repeatedly.
    if (m_error != error) {
        m_error = error;
        emit errorChanged();
    }
}

QSizeF ResponsiveRowBox::measureContent(const BoxConstraints& c) {
    const QList<QQuickItem*> children = layoutChildren();
    const qreal columns = m_columns;
    QString error;
    // The !(x > 0) form also rejects NaN.
    if (!(columns > 0) || !std::isfinite(columns)) {
        error = QStringLiteral("The number of columns must be above 0, not %1").arg(columns);
    } else if (!c.hasBoundedWidth()) {
        error = QStringLiteral("A responsive row needs a bounded width");
    }
    // Called on every pass, so a successful layout clears any earlier error.
    setError(error);
    if (!error.isEmpty()) {
        // On error each child gets an empty rect and the row takes its minimum size.
        for (QQuickItem* child : children) {
            place(child, QRectF());
        }
        return c.smallest();
    }
    const qreal M = c.maxWidth;
    // An infinite or NaN spacing counts as 0.
    const qreal S = std::isfinite(m_spacing) ? std::max<qreal>(0, m_spacing) : 0;
    std::vector<qreal> widths;
    qreal spans = 0;
    for (QQuickItem* child : children) {
        BoxParams* params = Box::params(child);
        // A missing or NaN span means the full row; an infinite span also means the full row, and
        // a negative span becomes 0.
        qreal span = params && !std::isnan(params->span()) ? params->span() : columns;
        span = std::isfinite(span) ? std::max<qreal>(0, span) : columns;
        spans += span;
        // Example: M 1000, S 10, 12 columns and span 6 give (1000 - 110) / 12 * 6 + 10 * 5 = 495,
        // so two such children plus one gap fill 1000. A span below 1 adds no gap term.
        widths.push_back(std::max<qreal>(0, (M - S * (columns - 1)) / columns * span +
                                                S * (std::max<qreal>(span, 1) - 1)));
    }
    const MeasureFn measure = [&](std::size_t i, const BoxConstraints& cc) {
        // Each child's width is forced to its computed value whatever width the layout offers;
        // only the height range passes through.
        return measureItem(children[qsizetype(i)],
                           {widths[i], widths[i], cc.minHeight, cc.maxHeight});
    };
    LayoutResult result;
    // Spans that add up to exactly the number of columns still fit on one row.
    if (spans > columns) {
        WrapSpec cfg{Box::Horizontal,
                     m_alignment,
                     Box::Start,
                     m_crossAxisAlignment,
                     std::max<qreal>(0, S - 0.1),
                     std::max<qreal>(0, m_runSpacing),
                     m_rtl};
        result = layoutWrap(cfg, c, widths.size(), measure);
    } else {
        std::vector<FlexItem> items(widths.size());
        FlexSpec cfg{Box::Horizontal, m_alignment, m_crossAxisAlignment, S, false, m_rtl};
        result = layoutFlex(cfg, c, items, measure, [&](std::size_t i, qreal height) {
            return itemBaseline(children[qsizetype(i)], height);
        });
    }
    for (qsizetype i = 0; i < children.size(); ++i) {
        place(children[i], result.rects[std::size_t(i)]);
    }
    return result.size;
}

void registerLayoutTypes() {
    // Later calls return at once, so the types are registered only once.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    const char* uri = "Torvo.Layout";
    qmlRegisterUncreatableType<Box>(uri, 1, 0, "Box", QStringLiteral("Box is an attached object"));
    qmlRegisterType<LayoutBox>(uri, 1, 0, "LayoutBox");
    qmlRegisterType<ContainerBox>(uri, 1, 0, "ContainerBox");
    qmlRegisterType<AspectRatioBox>(uri, 1, 0, "AspectRatioBox");
    qmlRegisterType<LimitedBox>(uri, 1, 0, "LimitedBox");
    qmlRegisterType<FlexBox>(uri, 1, 0, "FlexBox");
    qmlRegisterType<StackBox>(uri, 1, 0, "StackBox");
    qmlRegisterType<ResponsiveRowBox>(uri, 1, 0, "ResponsiveRowBox");
}

} // namespace torvo::layout
