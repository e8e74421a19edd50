#pragma once
// Small readers for the geometry values the container family uses (insets,
// alignment, corner radius, border). They follow the value decoders' JSON
// shapes and report failure as a value.

#include "decode/Result.h"
#include "decode/Scalars.h"

#include <QColor>
#include <QMarginsF>
#include <QPointF>
#include <optional>

namespace torvo::containers {

// A number n (all sides) or {"l", "t", "r", "b"} (missing keys 0).
Result<std::optional<QMarginsF>> parseInsets(AttrText text);
// {"x", "y"} from -1 to 1, missing members 0.
Result<std::optional<QPointF>> parseAlignment(AttrText text);
// A number or {"tl", "tr", "bl", "br"}: the largest corner (one radius is drawn).
Result<std::optional<double>> parseRadius(AttrText text);

// A colour attribute (names, "#rrggbb", "#aarrggbb" ...); none when absent or no colour.
Result<std::optional<QColor>> parseColorValue(AttrText text);

// The index of `text` among `names` (case-insensitive); `fallback` when absent or unknown.
int parseEnumIndex(AttrText text, std::initializer_list<const char*> names, int fallback);

struct BorderLook {
    double width = 0;
    std::optional<QColor> color;
};
// {"t", "r", "b", "l"} sides of {"w", "c"}: the widest side.
Result<std::optional<BorderLook>> parseBorder(AttrText text);

} // namespace torvo::containers
