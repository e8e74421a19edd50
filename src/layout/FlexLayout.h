#pragma once

#include "BoxConstraints.h"
#include "LayoutBox.h"

#include <QRectF>
#include <functional>
#include <vector>

namespace torvo::layout {

// The flex and wrap algorithms, shared by the flex box and the responsive row.
// They measure children through a callback and return each child's rectangle.

struct FlexItem {
    QQuickItem* item = nullptr;
    int flex = 0;
    Box::FlexFit fit = Box::Tight;
};

struct FlexSpec {
    Box::Axis axis = Box::Vertical;
    Box::MainAxisAlignment mainAlignment = Box::Start;
    Box::CrossAxisAlignment crossAlignment = Box::CrossStart;
    qreal spacing = 0;
    bool tight = false; // main axis as small as the children, not all that is allowed
    bool rtl = false;
};

struct WrapSpec {
    Box::Axis axis = Box::Horizontal;
    Box::MainAxisAlignment alignment = Box::Start;    // children within a run
    Box::MainAxisAlignment runAlignment = Box::Start; // runs along the cross axis
    Box::CrossAxisAlignment crossAlignment = Box::CrossStart;
    qreal spacing = 0;
    qreal runSpacing = 0;
    bool rtl = false;
};

using MeasureFn = std::function<QSizeF(std::size_t index, const BoxConstraints&)>;
using BaselineFn = std::function<qreal(std::size_t index, qreal height)>;

struct LayoutResult {
    QSizeF size;
    std::vector<QRectF> rects;
};

LayoutResult layoutFlex(const FlexSpec& cfg, const BoxConstraints& constraints,
                        const std::vector<FlexItem>& items, const MeasureFn& measure,
                        const BaselineFn& baseline);

LayoutResult layoutWrap(const WrapSpec& cfg, const BoxConstraints& constraints, std::size_t count,
                        const MeasureFn& measure);

// Leading space and space between children for a main-axis alignment.
std::pair<qreal, qreal> distribute(Box::MainAxisAlignment alignment, qreal remaining,
                                   std::size_t count);

} // namespace torvo::layout
