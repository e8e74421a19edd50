#pragma once
// Paints of the canvas (colour, stroke, shader gradient, blur, dash pattern), path dashing,
// swipe-dismiss thresholds and the system overlay style.

#include "decode/Color.h"
#include "decode/Enums.h"
#include "decode/Image.h"
#include "decode/Result.h"

#include <QPainterPath>
#include <QPointF>
#include <map>
#include <optional>
#include <vector>

namespace torvo {

enum class PaintGradientKind { linear, radial, sweep };

// A shader gradient in absolute coordinates.
struct PaintGradient {
    PaintGradientKind kind = PaintGradientKind::linear;
    std::vector<Color> colors;
    std::vector<double> stops;
    TileMode tileMode = TileMode::clamp;
    QPointF begin, end; // linear
    QPointF center;     // radial, sweep
    double radius = 0;  // radial
    std::optional<QPointF> focal;
    double focalRadius = 0;
    double startAngle = 0, endAngle = 0; // sweep
    double rotation = 0;                 // sweep: radians about `center`
    bool operator==(const PaintGradient&) const = default;
};

struct Paint {
    Color color = Color(0xFF000000);
    BlendMode blendMode = BlendMode::srcOver;
    bool antiAlias = true;
    std::optional<Blur> blur;
    std::optional<PaintGradient> gradient;
    double strokeMiterLimit = 4.0;
    double strokeWidth = 0.0;
    StrokeCap strokeCap = StrokeCap::butt;
    StrokeJoin strokeJoin = StrokeJoin::miter;
    PaintingStyle style = PaintingStyle::fill;
    // Lengths of alternating dashes and gaps; none draws solid.
    std::optional<std::vector<double>> dashPattern;
    bool operator==(const Paint&) const = default;
};

// A paint object; absent text is the default paint (opaque black fill).
Result<Paint> parsePaint(AttrText text, const ColorScheme* scheme);
Result<Paint> paintFromJson(const Json& json, const ColorScheme* scheme);
// A gradient of "type" linear, radial or sweep; another type is none; missing required offsets
// are an error.
Result<std::optional<PaintGradient>> paintGradientFromJson(const Json& json,
                                                           const ColorScheme* scheme);
// The "stroke_dash_pattern" list of a paint object; elements that are no number are dropped.
Result<std::optional<std::vector<double>>> parsePaintStrokeDashPattern(AttrText paintText);
// [x, y] or {"x", "y"}; null gives none.
std::optional<QPointF> offsetFromJson(const Json& json);

// A list of lengths read in a circle: `next` returns the element under the cursor and advances.
class CircularIntervalList {
public:
    explicit CircularIntervalList(std::vector<double> values) : values_(std::move(values)) {}
    double next() {
        double v = values_[index_];
        index_ = (index_ + 1) % values_.size();
        return v;
    }

private:
    std::vector<double> values_;
    size_t index_ = 0;
};

// `source` cut into dashes: every contour starts with a dash, the pattern carries on across
// contours. A pattern that is empty or has a length that is not a positive finite number gives
// the path undashed.
QPainterPath dashPath(const QPainterPath& source, const std::vector<double>& intervals);

// Swipe thresholds per dismiss direction.
using DismissThresholds = std::map<DismissDirection, double>;
Result<DismissThresholds> dismissThresholdsFromJson(const Json& json);
Result<std::optional<DismissThresholds>> parseDismissThresholds(AttrText text);

// The style of the system status and navigation bars.
struct SystemOverlayStyle {
    std::optional<Color> statusBarColor;
    std::optional<Color> systemNavigationBarColor;
    std::optional<Color> systemNavigationBarDividerColor;
    std::optional<bool> enforceSystemStatusBarContrast;
    std::optional<bool> enforceSystemNavigationBarContrast;
    std::optional<Brightness> systemNavigationBarIconBrightness;
    std::optional<Brightness> statusBarBrightness;
    std::optional<Brightness> statusBarIconBrightness;
    bool operator==(const SystemOverlayStyle&) const = default;
};
Result<std::optional<SystemOverlayStyle>>
overlayStyleFromJson(const Json& json, const ColorScheme* scheme,
                     std::optional<Brightness> brightness);

} // namespace torvo
