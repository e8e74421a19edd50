/*
 * Computes child rectangles for a one-line flex layout and a wrapping layout, expressed in main
 * and cross terms through Axes so one path serves both orientations. Both measure children through
 * the caller's callback, pick their own size within the constraints, then step along the main axis
 * with distribute supplying leading and between space and crossOffset the cross position.
 * Right-to-left mirrors the finished rectangles last.
 */
#include "FlexLayout.h"

#include <algorithm>
#include <cmath>

namespace torvo::layout {

namespace {

struct Axes {
    bool horizontal;
    qreal main(QSizeF s) const { return horizontal ? s.width() : s.height(); }
    qreal cross(QSizeF s) const { return horizontal ? s.height() : s.width(); }
    QSizeF size(qreal main, qreal cross) const {
        return horizontal ? QSizeF(main, cross) : QSizeF(cross, main);
    }
    QPointF point(qreal main, qreal cross) const {
        return horizontal ? QPointF(main, cross) : QPointF(cross, main);
    }
    qreal maxMain(const BoxConstraints& c) const { return horizontal ? c.maxWidth : c.maxHeight; }
    qreal minMain(const BoxConstraints& c) const { return horizontal ? c.minWidth : c.minHeight; }
    qreal maxCross(const BoxConstraints& c) const { return horizontal ? c.maxHeight : c.maxWidth; }
    BoxConstraints make(qreal minMain, qreal maxMain, qreal minCross, qreal maxCross) const {
        return horizontal ? BoxConstraints{minMain, maxMain, minCross, maxCross}
                          : BoxConstraints{minCross, maxCross, minMain, maxMain};
    }
};

// Flips horizontally whatever the axis: a rect at x 10 with width 30 in a 100-wide result ends at
// x 60.
void mirror(LayoutResult& result) {
    for (QRectF& r : result.rects) {
        r.moveLeft(result.size.width() - r.right());
    }
}

// Start, Stretch and Baseline all give 0; stretched children were already given the full cross
// size when measured.
qreal crossOffset(Box::CrossAxisAlignment alignment, qreal free) {
    switch (alignment) {
    case Box::CrossEnd:
        return free;
    case Box::CrossCenter:
        return free / 2;
    default:
        return 0;
    }
}

} // namespace

// End and Center use the signed remainder, so overflowing children shift back before the start,
// while the spacing modes clamp it at 0. With 60 spare and 3 children, SpaceBetween gives 0 and
// 30, SpaceAround 10 and 20, SpaceEvenly 15 and 15.
std::pair<qreal, qreal> distribute(Box::MainAxisAlignment alignment, qreal remaining,
                                   std::size_t count) {
    const qreal positive = std::max<qreal>(0, remaining);
    const auto n = qreal(count);
    switch (alignment) {
    case Box::Start:
        return {0, 0};
    case Box::End:
        return {remaining, 0};
    case Box::Center:
        return {remaining / 2, 0};
    case Box::SpaceBetween:
        return {0, count > 1 ? positive / (n - 1) : 0};
    case Box::SpaceAround:
        return count > 0 ? std::pair{positive / n / 2, positive / n} : std::pair{0.0, 0.0};
    case Box::SpaceEvenly:
        return {positive / (n + 1), positive / (n + 1)};
    }
    return {0, 0};
}

// Fixed children are measured first with an unbounded main size, then flex children share what is
// left. With an unbounded main axis, flex factors are ignored and every child is measured as
// fixed.
LayoutResult layoutFlex(const FlexSpec& cfg, const BoxConstraints& c,
                        const std::vector<FlexItem>& items, const MeasureFn& measure,
                        const BaselineFn& baseline) {
    const Axes ax{cfg.axis == Box::Horizontal};
    const std::size_t n = items.size();
    const qreal maxMain = ax.maxMain(c);
    const bool boundedMain = std::isfinite(maxMain);
    const qreal maxCross = ax.maxCross(c);
    // Stretch needs a finite cross limit; minCross then makes each child's cross size tight.
    const bool stretch = cfg.crossAlignment == Box::Stretch && std::isfinite(maxCross);
    const qreal minCross = stretch ? maxCross : 0;
    const qreal gaps = n > 1 ? cfg.spacing * qreal(n - 1) : 0;

    std::vector<QSizeF> sizes(n);
    qreal allocated = 0;
    int totalFlex = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (items[i].flex > 0 && boundedMain) {
            totalFlex += items[i].flex;
            continue;
        }
        sizes[i] = measure(i, ax.make(0, kInfinity, minCross, maxCross));
        allocated += ax.main(sizes[i]);
    }
    if (totalFlex > 0) {
        // Max main 300, fixed children 100, gaps 20 and factors 1 and 2 give free 180, perFlex 60,
        // shares 60 and 120; overflowing fixed children leave flex children 0.
        const qreal free = std::max<qreal>(0, maxMain - allocated - gaps);
        const qreal perFlex = free / totalFlex;
        for (std::size_t i = 0; i < n; ++i) {
            if (items[i].flex <= 0) {
                continue;
            }
            const qreal share = perFlex * items[i].flex;
            // Loose lets a child stop short of its share, and allocated adds what it really took,
            // leaving the rest to distribute.
            const qreal min = items[i].fit == Box::Tight ? share : 0;
            sizes[i] = measure(i, ax.make(min, share, minCross, maxCross));
            allocated += ax.main(sizes[i]);
        }
    }

    // Vertical boxes never align by baseline; crossOffset then treats Baseline as start.
    const bool byBaseline = cfg.crossAlignment == Box::Baseline && ax.horizontal;
    std::vector<qreal> ascents(n, 0);
    qreal crossExtent = 0;
    qreal maxAscent = 0;
    qreal maxDescent = 0;
    for (std::size_t i = 0; i < n; ++i) {
        crossExtent = std::max(crossExtent, ax.cross(sizes[i]));
        if (byBaseline) {
            ascents[i] = baseline(i, sizes[i].height());
            maxAscent = std::max(maxAscent, ascents[i]);
            maxDescent = std::max(maxDescent, sizes[i].height() - ascents[i]);
        }
    }
    if (byBaseline) {
        // Ascent 20 with height 25 beside ascent 5 with height 20 needs 20 + 15 = 35, more than
        // the tallest child.
        crossExtent = std::max(crossExtent, maxAscent + maxDescent);
    }

    // A bounded box that is not tight takes the whole main limit, leaving spare space for the main
    // alignment.
    const qreal wantedMain = !cfg.tight && boundedMain ? maxMain : allocated + gaps;
    const qreal wantedCross = stretch ? maxCross : crossExtent;
    LayoutResult result;
    result.size = c.constrain(ax.size(std::max(wantedMain, ax.minMain(c)), wantedCross));
    const qreal mainSize = ax.main(result.size);
    const qreal crossSize = ax.cross(result.size);

    auto [leading, between] = distribute(cfg.mainAlignment, mainSize - allocated - gaps, n);
    qreal pos = leading;
    result.rects.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
        qreal cross = 0;
        if (byBaseline) {
            cross = maxAscent - ascents[i];
        } else {
            cross = crossOffset(cfg.crossAlignment, crossSize - ax.cross(sizes[i]));
        }
        result.rects[i] = QRectF(ax.point(pos, cross), sizes[i]);
        pos += ax.main(sizes[i]) + cfg.spacing + between;
    }
    if (cfg.rtl) {
        mirror(result);
    }
    return result;
}

// Children are broken greedily into runs at the main limit; the box takes the longest run and the
// summed run thicknesses. Stretch and Baseline act as start here, since crossOffset gives 0 for
// them.
LayoutResult layoutWrap(const WrapSpec& cfg, const BoxConstraints& c, std::size_t n,
                        const MeasureFn& measure) {
    const Axes ax{cfg.axis == Box::Horizontal};
    const qreal limit = ax.maxMain(c);
    const BoxConstraints childConstraints = ax.make(0, limit, 0, kInfinity);

    struct Run {
        qreal main = 0;
        qreal cross = 0;
        std::size_t first = 0;
        std::size_t count = 0;
    };
    std::vector<Run> runs;
    std::vector<QSizeF> sizes(n);
    for (std::size_t i = 0; i < n; ++i) {
        sizes[i] = measure(i, childConstraints);
        const qreal m = ax.main(sizes[i]);
        // The 1e-9 slack keeps rounding from breaking an exact fit, and a run never starts empty,
        // so an overlong child is still placed. Limit 100, spacing 10, widths 40, 40, 30: the
        // first two make 90 and the third starts a new run.
        if (runs.empty() ||
            (runs.back().count > 0 && runs.back().main + cfg.spacing + m > limit + 1e-9)) {
            runs.push_back({0, 0, i, 0});
        }
        Run& run = runs.back();
        run.main += (run.count > 0 ? cfg.spacing : 0) + m;
        run.cross = std::max(run.cross, ax.cross(sizes[i]));
        ++run.count;
    }
    qreal mainExtent = 0;
    qreal crossExtent = runs.size() > 1 ? cfg.runSpacing * qreal(runs.size() - 1) : 0;
    for (const Run& run : runs) {
        mainExtent = std::max(mainExtent, run.main);
        crossExtent += run.cross;
    }
    LayoutResult result;
    result.size = c.constrain(ax.size(mainExtent, crossExtent));
    result.rects.resize(n);
    const qreal mainSize = ax.main(result.size);
    auto [runLeading, runBetween] =
        distribute(cfg.runAlignment, ax.cross(result.size) - crossExtent, runs.size());
    qreal crossPos = runLeading;
    for (const Run& run : runs) {
        auto [leading, between] = distribute(cfg.alignment, mainSize - run.main, run.count);
        qreal pos = leading;
        for (std::size_t i = run.first; i < run.first + run.count; ++i) {
            const qreal cross = crossOffset(cfg.crossAlignment, run.cross - ax.cross(sizes[i]));
            result.rects[i] = QRectF(ax.point(pos, crossPos + cross), sizes[i]);
            pos += ax.main(sizes[i]) + cfg.spacing + between;
        }
        crossPos += run.cross + cfg.runSpacing + runBetween;
    }
    if (cfg.rtl) {
        mirror(result);
    }
    return result;
}

} // namespace torvo::layout
