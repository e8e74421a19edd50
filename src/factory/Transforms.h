#pragma once
// Rotation, scale and offset attributes of the common wrappers.

#include "decode/Result.h"
#include "decode/Scalars.h"

#include <QPointF>
#include <optional>
#include <vector>

namespace torvo {

// An alignment point: x and y from -1 (start/top) to 1 (end/bottom).
using AlignmentPoint = QPointF;

struct Rotate {
    double angle = 0; // radians
    AlignmentPoint alignment{0, 0};
};

struct Scale {
    std::optional<double> scale;
    std::optional<double> scaleX;
    std::optional<double> scaleY;
    AlignmentPoint alignment{0, 0};
};

// A fraction of the element's own size.
struct Offset {
    double x = 0;
    double y = 0;
    bool operator==(const Offset&) const = default;
};

// A number (radians about the centre) or {"angle", "alignment"}.
Result<std::optional<Rotate>> parseRotate(AttrText text);
// A number (uniform, about the centre) or {"scale", "scale_x", "scale_y", "alignment"}.
Result<std::optional<Scale>> parseScale(AttrText text);
// [x, y] (at least two numbers) or {"x", "y"} (missing members 0).
Result<std::optional<Offset>> parseOffset(AttrText text);
// A JSON array of offsets; null entries are skipped.
Result<std::vector<Offset>> parseOffsetList(AttrText text);

// An alignment value: {"x": .., "y": ..}.
std::optional<AlignmentPoint> alignmentPointOf(const Json& json);

} // namespace torvo
