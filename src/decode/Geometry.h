#pragma once
// Geometry and border values: insets, alignments, border sides and borders, corner radii,
// outlined shapes, box shadows, size constraints and gradients.

#include "decode/Color.h"
#include "decode/Enums.h"
#include "decode/Result.h"
#include "decode/WidgetState.h"

#include <QPointF>
#include <limits>
#include <optional>
#include <vector>

namespace torvo {

// Insets of the four sides; in the directional form `left` is the start side and `right` the
// end side (they swap in right-to-left text).
struct EdgeInsets {
    double left = 0, top = 0, right = 0, bottom = 0;
    bool directional = false;
    bool operator==(const EdgeInsets&) const = default;
};

// A point of a box: x and y from -1 (left/top) to 1 (right/bottom), 0 the centre.
struct Alignment {
    double x = 0, y = 0;
    bool operator==(const Alignment&) const = default;
};

enum class BorderStyle { none, solid };

// One side of a border. strokeAlign: -1 inside, 0 centred, 1 outside.
struct BorderSide {
    Color color = Color(0xFF000000);
    double width = 1.0;
    double strokeAlign = -1.0;
    BorderStyle style = BorderStyle::solid;
    // The absent side: zero width, no style.
    static BorderSide none() { return {Color(0xFF000000), 0.0, -1.0, BorderStyle::none}; }
    bool operator==(const BorderSide&) const = default;
};

struct Border {
    BorderSide top = BorderSide::none(), right = BorderSide::none(), bottom = BorderSide::none(),
               left = BorderSide::none();
    bool operator==(const Border&) const = default;
};

// Circular corner radii.
struct BorderRadius {
    double topLeft = 0, topRight = 0, bottomLeft = 0, bottomRight = 0;
    static BorderRadius all(double r) { return {r, r, r, r}; }
    bool operator==(const BorderRadius&) const = default;
};

enum class OutlinedBorderKind {
    roundedRectangle,
    stadium,
    circle,
    beveledRectangle,
    continuousRectangle,
};

// A shape with no side of its own.
struct OutlinedBorder {
    OutlinedBorderKind kind = OutlinedBorderKind::roundedRectangle;
    BorderRadius radius; // rounded, beveled and continuous rectangles
    bool operator==(const OutlinedBorder&) const = default;
};

enum class BlurStyle { normal, solid, outer, inner };

struct BoxShadow {
    Color color = Color(0xFF000000);
    QPointF offset;
    BlurStyle blurStyle = BlurStyle::normal;
    double blurRadius = 0;
    double spreadRadius = 0;
    bool operator==(const BoxShadow&) const = default;
};

struct BoxConstraints {
    double minWidth = 0, minHeight = 0;
    double maxWidth = std::numeric_limits<double>::infinity();
    double maxHeight = std::numeric_limits<double>::infinity();
    bool operator==(const BoxConstraints&) const = default;
};

enum class GradientKind { linear, radial, sweep };

// A gradient whose positions are alignments relative to the painted box.
struct Gradient {
    GradientKind kind = GradientKind::linear;
    std::vector<Color> colors;
    std::vector<double> stops; // empty: evenly spaced; values clamped to 0..1
    TileMode tileMode = TileMode::clamp;
    std::optional<double> rotation; // radians about the box centre
    // linear
    Alignment begin{-1, 0}, end{1, 0};
    // radial and sweep
    Alignment center{0, 0};
    double radius = 0.5; // fraction of the shorter side
    std::optional<Alignment> focal;
    double focalRadius = 0;
    double startAngle = 0, endAngle = 0;
    bool operator==(const Gradient&) const = default;
};

// The stops to draw `gradient` with: its own when they match the colours, else evenly spaced.
// Fewer than two colours is an error.
Result<std::vector<double>> getSafeColorStops(const Gradient& gradient);
// The colour at `t` along colours and stops (stops replaced by (i + 1) / n when their count
// differs from the colours').
Color lerpGradient(const std::vector<Color>& colors, std::vector<double> stops, double t);

// A border side per interaction state; resolves to no side when nothing matches.
using WidgetStateBorderSide = WidgetStateMap<BorderSide>;

// JSON decoders. Null gives the default (none when there is none).
std::optional<EdgeInsets> edgeInsetsFromJson(const Json& json,
                                             std::optional<EdgeInsets> fallback = {});
std::optional<EdgeInsets> edgeInsetsDirectionalFromJson(const Json& json);
Result<std::optional<Alignment>> alignmentFromJson(const Json& json,
                                                   std::optional<Alignment> fallback = {});
Result<std::optional<BorderSide>> borderSideFromJson(const Json& json, const ColorScheme* scheme,
                                                     std::optional<Color> defaultColor = {});
Result<std::optional<Border>> borderFromJson(const Json& json, const ColorScheme* scheme,
                                             std::optional<Color> defaultSideColor = {});
std::optional<BorderRadius> borderRadiusFromJson(const Json& json,
                                                 std::optional<BorderRadius> fallback = {});
Result<std::optional<OutlinedBorder>> outlinedBorderFromJson(const Json& json);
Result<std::optional<BoxShadow>> boxShadowFromJson(const Json& json, const ColorScheme* scheme);
Result<std::optional<std::vector<BoxShadow>>> boxShadowsFromJson(const Json& json,
                                                                 const ColorScheme* scheme);
std::optional<BoxConstraints> boxConstraintsFromJson(const Json& json);
Result<std::optional<Gradient>> gradientFromJson(const Json& json, const ColorScheme* scheme);

// Attribute readers: absent text gives the default without parsing; malformed JSON is an error.
Result<std::optional<EdgeInsets>> parseEdgeInsets(AttrText text,
                                                  std::optional<EdgeInsets> fallback = {});
Result<std::optional<EdgeInsets>> parseEdgeInsetsDirectional(AttrText text);
Result<std::optional<Alignment>> parseAlignment(AttrText text,
                                                std::optional<Alignment> fallback = {});
Result<std::optional<BorderSide>> parseBorderSide(AttrText text, const ColorScheme* scheme);
Result<std::optional<Border>> parseBorder(AttrText text, const ColorScheme* scheme,
                                          std::optional<Color> defaultSideColor = {});
Result<std::optional<BorderRadius>> parseBorderRadius(AttrText text,
                                                      std::optional<BorderRadius> fallback = {});
// "cursorRadius": a number, a circular radius.
std::optional<double> parseRadius(AttrText text, std::optional<double> fallback = {});
Result<std::optional<OutlinedBorder>> parseOutlinedBorder(AttrText text);
Result<std::optional<std::vector<BoxShadow>>>
parseBoxShadow(AttrText text, const ColorScheme* scheme,
               std::optional<std::vector<BoxShadow>> fallback = {});
Result<std::optional<BoxConstraints>> parseBoxConstraints(AttrText text);
Result<std::optional<Gradient>> parseGradient(AttrText text, const ColorScheme* scheme);
// One border side for every state (an object with "w" or "c"), or a state map of sides.
Result<std::optional<WidgetStateBorderSide>> parseWidgetStateBorderSide(AttrText text,
                                                                        const ColorScheme* scheme);
Result<std::optional<WidgetStateMap<OutlinedBorder>>> parseWidgetStateOutlinedBorder(AttrText text);
Result<std::optional<WidgetStateMap<EdgeInsets>>> parseWidgetStateEdgeInsets(AttrText text);

namespace decode_detail {
// Throwing forms used by the composite decoders.
double lengthOf(const Json& value, double fallback);
QPointF offsetOf(const Json& value); // list [x, y] or {"x", "y"}; other shapes are (0, 0)
std::optional<Alignment> alignmentOf(const Json& value);
std::optional<BorderSide> borderSideOf(const Json& value, const ColorScheme* scheme,
                                       std::optional<Color> defaultColor);
std::optional<Border> borderOf(const Json& value, const ColorScheme* scheme,
                               std::optional<Color> defaultSideColor);
std::optional<std::vector<BoxShadow>> boxShadowsOf(const Json& value, const ColorScheme* scheme);
std::optional<Gradient> gradientOf(const Json& value, const ColorScheme* scheme);
std::vector<Color> colorsOf(const Json& list, const ColorScheme* scheme);
// The required "colors" of a gradient object; empty when the list is, one colour doubled.
std::vector<Color> gradientColorsOf(const Json& gradient, const ColorScheme* scheme);
std::vector<double> stopsOf(const Json& list);

// Decodes attribute text as JSON and applies `decode`; absent text gives `absent`.
template <class T, class F>
Result<std::optional<T>> fromAttribute(AttrText text, F decode, std::optional<T> absent = {}) {
    if (!text)
        return absent;
    return guarded([&]() -> std::optional<T> { return decode(parseJsonText(*text)); });
}
} // namespace decode_detail

} // namespace torvo
