/*
 * Turns JSON, either parsed from attribute text or given directly, into geometry values: insets,
 * alignments, borders, radii, shapes, shadows, constraints and gradients. Helpers in decode_detail
 * and the unnamed namespace do the decoding and report malformed input through fail and
 * expectObject. The public functions run them inside guarded or fromAttribute so they return a
 * Result. JSON null usually gives the caller's fallback, or none. Two functions turn a decoded
 * gradient into stops and colours for drawing.
 */
#include "decode/Geometry.h"

#include <algorithm>
#include <cmath>

namespace torvo {

using namespace decode_detail;

namespace decode_detail {

// NaN becomes the fallback, but infinities pass through; constraintsOf relies on that for
// "max_width".
double lengthOf(const Json& value, double fallback) {
    double v = parseDouble(value, fallback);
    return std::isnan(v) ? fallback : v;
}

// A list uses its first two entries and ignores the rest. An object's missing "x" or "y" is 0.
// Anything else, including null or a one-item list, is the origin.
QPointF offsetOf(const Json& value) {
    if (value.is_array() && value.size() >= 2)
        return {lengthOf(value[0], 0.0), lengthOf(value[1], 0.0)};
    if (value.is_object())
        return {lengthOf(value.value("x", Json()), 0.0), lengthOf(value.value("y", Json()), 0.0)};
    return {};
}

// Null is none and a non-object fails. A missing coordinate is 0, so {"x": 1} gives (1, 0).
std::optional<Alignment> alignmentOf(const Json& value) {
    if (value.is_null())
        return {};
    expectObject(value, "an alignment");
    return Alignment{lengthOf(value.value("x", Json()), 0.0),
                     lengthOf(value.value("y", Json()), 0.0)};
}

// The colour comes from "c" resolved against the scheme, else from `defaultColor`, else from
// opaque black. Width defaults to 1 and is clamped at 0. strokeAlign defaults to -1, and the style
// stays solid.
std::optional<BorderSide> borderSideOf(const Json& value, const ColorScheme* scheme,
                                       std::optional<Color> defaultColor) {
    if (value.is_null())
        return {};
    expectObject(value, "a border side");
    BorderSide side;
    side.color = colorOf(value.value("c", Json()), scheme)
                     .value_or(defaultColor.value_or(Color(0xFF000000)));
    side.width = std::max(0.0, lengthOf(value.value("w", Json()), 1.0));
    side.strokeAlign = lengthOf(value.value("sa", Json()), -1.0);
    return side;
}

std::optional<Border> borderOf(const Json& value, const ColorScheme* scheme,
                               std::optional<Color> defaultSideColor) {
    if (value.is_null())
        return {};
    expectObject(value, "a border");
    Border border;
    // A missing or null side becomes the no-style, zero-width side rather than a default solid
    // one, so {"t": {"w": 2}} draws only a top edge.
    auto side = [&](const char* key) {
        return borderSideOf(value.value(key, Json()), scheme, defaultSideColor)
            .value_or(BorderSide::none());
    };
    border.top = side("t");
    border.right = side("r");
    border.bottom = side("b");
    border.left = side("l");
    return border;
}

// Accepts one shadow object or a list of them. Each item must be an object, and an empty list
// gives an empty vector rather than none.
std::optional<std::vector<BoxShadow>> boxShadowsOf(const Json& value, const ColorScheme* scheme) {
    if (value.is_null())
        return {};
    auto one = [scheme](const Json& item) {
        expectObject(item, "a box shadow");
        BoxShadow shadow;
        shadow.color = colorOf(item.value("color", Json()), scheme).value_or(Color(0xFF000000));
        shadow.offset = offsetOf(item.value("offset", Json()));
        // An absent or null style keeps normal. The name is compared case-sensitively, and any
        // other string fails.
        if (auto style = item.find("blur_style"); style != item.end() && !style->is_null()) {
            static const std::pair<const char*, BlurStyle> styles[] = {
                {"normal", BlurStyle::normal},
                {"solid", BlurStyle::solid},
                {"outer", BlurStyle::outer},
                {"inner", BlurStyle::inner}};
            const std::string& name = expectString(*style, "a blur style");
            auto found = std::find_if(std::begin(styles), std::end(styles),
                                      [&](const auto& s) { return name == s.first; });
            if (found == std::end(styles))
                fail("unknown blur style: " + name);
            shadow.blurStyle = found->second;
        }
        // The blur radius cannot go below 0, but the spread may be negative, which shrinks the
        // shadow.
        shadow.blurRadius = std::max(0.0, lengthOf(item.value("blur_radius", Json()), 0.0));
        shadow.spreadRadius = lengthOf(item.value("spread_radius", Json()), 0.0);
        return shadow;
    };
    std::vector<BoxShadow> shadows;
    if (value.is_array())
        for (const Json& item : value)
            shadows.push_back(one(item));
    else
        shadows.push_back(one(value));
    return shadows;
}

// A non-list fails, and so does any entry that does not resolve to a colour; the error names the
// entry.
std::vector<Color> colorsOf(const Json& list, const ColorScheme* scheme) {
    if (!list.is_array())
        fail(std::string("gradient \"colors\" must be a JSON list, got ") + list.type_name());
    std::vector<Color> colors;
    colors.reserve(list.size());
    for (const Json& item : list) {
        auto color = colorOf(item, scheme);
        if (!color)
            fail("not a colour in a gradient: " + item.dump());
        colors.push_back(*color);
    }
    return colors;
}

std::vector<Color> gradientColorsOf(const Json& gradient, const ColorScheme* scheme) {
    auto colors = gradient.find("colors");
    if (colors == gradient.end())
        fail("a gradient needs \"colors\"");
    // An empty list stays empty here; gradientOf turns that into none.
    std::vector<Color> out = colorsOf(*colors, scheme);
    // Without colours there is nothing to draw; one colour draws that colour.
    if (out.size() == 1)
        out.push_back(out.front());
    return out;
}

// Non-list input gives no stops, which means evenly spaced. Entries that yield no number, or NaN,
// are dropped, so the count can differ from the colours'. Values are clamped: [-0.5, 0.3, 2]
// becomes [0, 0.3, 1].
std::vector<double> stopsOf(const Json& list) {
    std::vector<double> stops;
    if (!list.is_array())
        return stops;
    for (const Json& item : list)
        if (auto stop = parseDouble(item); stop && !std::isnan(*stop))
            stops.push_back(std::clamp(*stop, 0.0, 1.0));
    return stops;
}

std::optional<Gradient> gradientOf(const Json& value, const ColorScheme* scheme) {
    if (value.is_null())
        return {};
    expectObject(value, "a gradient");
    // A missing "type" fails, but an unrecognised type string yields none instead.
    auto type = value.find("type");
    if (type == value.end())
        fail("a gradient needs a \"type\"");
    const std::string& kind = expectString(*type, "a gradient type");
    Gradient g;
    if (kind == "linear")
        g.kind = GradientKind::linear;
    else if (kind == "radial")
        g.kind = GradientKind::radial;
    else if (kind == "sweep")
        g.kind = GradientKind::sweep;
    else
        return {};
    g.colors = gradientColorsOf(value, scheme);
    if (g.colors.empty())
        return {};
    g.stops = stopsOf(value.value("stops", Json()));
    g.tileMode = parseTileMode(value.value("tile_mode", Json()));
    // Only a finite rotation is kept; otherwise rotation stays unset.
    if (auto r = parseDouble(value.value("rotation", Json())); r && std::isfinite(*r))
        g.rotation = *r;
    // A missing or null key gives the fallback; a present non-object fails in alignmentOf.
    auto at = [&](const char* key, Alignment fallback) {
        return alignmentOf(value.value(key, Json())).value_or(fallback);
    };
    // Only the fields of the chosen kind are read; the others keep their struct defaults.
    switch (g.kind) {
    case GradientKind::linear:
        g.begin = at("begin", {-1, 0});
        g.end = at("end", {1, 0});
        break;
    case GradientKind::radial:
        g.center = at("center", {0, 0});
        g.radius = std::max(0.0, lengthOf(value.value("radius", Json()), 0.5));
        // Stays none when "focal" is absent or null.
        g.focal = alignmentOf(value.value("focal", Json()));
        g.focalRadius = std::max(0.0, lengthOf(value.value("focal_radius", Json()), 0.0));
        break;
    case GradientKind::sweep:
        g.center = at("center", {0, 0});
        g.startAngle = lengthOf(value.value("start_angle", Json()), 0.0);
        g.endAngle = lengthOf(value.value("end_angle", Json()), 0.0);
        break;
    }
    return g;
}

} // namespace decode_detail

namespace {

// Null returns the fallback as given, which may itself be none. An object reads "l", "t", "r" and
// "b", each defaulting to 0. Any other value is one length for all sides, so 8 gives 8 on each.
std::optional<EdgeInsets> insetsOf(const Json& json, std::optional<EdgeInsets> fallback,
                                   bool directional) {
    if (json.is_null())
        return fallback;
    EdgeInsets insets;
    insets.directional = directional;
    if (json.is_object()) {
        insets.left = lengthOf(json.value("l", Json()), 0.0);
        insets.top = lengthOf(json.value("t", Json()), 0.0);
        insets.right = lengthOf(json.value("r", Json()), 0.0);
        insets.bottom = lengthOf(json.value("b", Json()), 0.0);
    } else {
        double all = lengthOf(json, 0.0);
        insets.left = insets.top = insets.right = insets.bottom = all;
    }
    return insets;
}

// Object keys are "tl", "tr", "bl" and "br". Any other value is one radius for every corner, and
// all values are clamped at 0.
std::optional<BorderRadius> radiusOf(const Json& json, std::optional<BorderRadius> fallback) {
    if (json.is_null())
        return fallback;
    auto r = [](const Json& v) { return std::max(0.0, lengthOf(v, 0.0)); };
    if (json.is_object())
        return BorderRadius{r(json.value("tl", Json())), r(json.value("tr", Json())),
                            r(json.value("bl", Json())), r(json.value("br", Json()))};
    return BorderRadius::all(r(json));
}

std::optional<OutlinedBorder> outlinedOf(const Json& json) {
    if (json.is_null())
        return {};
    expectObject(json, "an outlined border");
    auto type = json.find("type");
    // As with gradients, a missing type fails while an unknown type string yields none.
    if (type == json.end())
        fail("an outlined border needs a \"type\"");
    const std::string& kind = expectString(*type, "an outlined border type");
    OutlinedBorder border;
    if (kind == "roundedRectangle")
        border.kind = OutlinedBorderKind::roundedRectangle;
    else if (kind == "stadium")
        border.kind = OutlinedBorderKind::stadium;
    else if (kind == "circle")
        border.kind = OutlinedBorderKind::circle;
    else if (kind == "beveledRectangle")
        border.kind = OutlinedBorderKind::beveledRectangle;
    else if (kind == "continuousRectangle")
        border.kind = OutlinedBorderKind::continuousRectangle;
    else
        return {};
    // value() always holds here, because radiusOf returns the given zero radius or a decoded one.
    border.radius = radiusOf(json.value("radius", Json()), BorderRadius{}).value();
    return border;
}

// A non-null non-object gives the unconstrained box: minimums 0, maximums infinite. Negative
// values clamp to 0.
std::optional<BoxConstraints> constraintsOf(const Json& json) {
    if (json.is_null())
        return {};
    BoxConstraints c;
    constexpr double inf = std::numeric_limits<double>::infinity();
    auto length = [&](const char* key, double fallback) {
        double v = json.is_object() ? lengthOf(json.value(key, Json()), fallback) : fallback;
        return std::max(0.0, v);
    };
    c.minWidth = length("min_width", 0.0);
    c.minHeight = length("min_height", 0.0);
    c.maxWidth = length("max_width", inf);
    c.maxHeight = length("max_height", inf);
    // Infinite minimums cannot be satisfied; a maximum below its minimum becomes the minimum.
    if (std::isinf(c.minWidth))
        c.minWidth = 0;
    if (std::isinf(c.minHeight))
        c.minHeight = 0;
    // For example min_width 100 with max_width 50 gives max_width 100.
    c.maxWidth = std::max(c.maxWidth, c.minWidth);
    c.maxHeight = std::max(c.maxHeight, c.minHeight);
    return c;
}

} // namespace

// The gradient's own stops are used only when there are some and their count matches the colours.
// Otherwise stops are i / (n - 1): three colours give 0, 0.5, 1. One colour with one matching stop
// returns that stop without error.
Result<std::vector<double>> getSafeColorStops(const Gradient& gradient) {
    const size_t n = gradient.colors.size();
    if (!gradient.stops.empty() && gradient.stops.size() == n)
        return gradient.stops;
    if (n < 2)
        return DecodeError{"\"colors\" must have length > 1."};
    std::vector<double> stops(n);
    for (size_t i = 0; i < n; ++i)
        stops[i] = double(i) / double(n - 1);
    return stops;
}

// No colours gives colour 0. The replacement stops differ from getSafeColorStops: four colours
// give 0.25, 0.5, 0.75, 1.
Color lerpGradient(const std::vector<Color>& colors, std::vector<double> stops, double t) {
    const size_t n = colors.size();
    if (n == 0)
        return Color(0);
    if (stops.size() != n) {
        stops.resize(n);
        for (size_t i = 0; i < n; ++i)
            stops[i] = double(i + 1) / double(n);
    }
    // At or before a stop, t takes that stop's colour; between two stops it blends. With stops 0.2
    // and 0.8, t = 0.5 blends halfway. The division is reached only when left < t < right, so it
    // is never by zero. Past the last stop, t takes the last colour.
    for (size_t i = 0; i + 1 < n; ++i) {
        double left = stops[i], right = stops[i + 1];
        if (t <= left)
            return colors[i];
        if (t < right)
            return lerpColor(colors[i], colors[i + 1], (t - left) / (right - left));
    }
    return colors.back();
}

std::optional<EdgeInsets> edgeInsetsFromJson(const Json& json, std::optional<EdgeInsets> fallback) {
    return insetsOf(json, fallback, false);
}

std::optional<EdgeInsets> edgeInsetsDirectionalFromJson(const Json& json) {
    return insetsOf(json, std::nullopt, true);
}

Result<std::optional<Alignment>> alignmentFromJson(const Json& json,
                                                   std::optional<Alignment> fallback) {
    // Null here gives the fallback, whereas alignmentOf alone gives none.
    return guarded([&] { return json.is_null() ? fallback : alignmentOf(json); });
}

Result<std::optional<BorderSide>> borderSideFromJson(const Json& json, const ColorScheme* scheme,
                                                     std::optional<Color> defaultColor) {
    return guarded([&] { return borderSideOf(json, scheme, defaultColor); });
}

Result<std::optional<Border>> borderFromJson(const Json& json, const ColorScheme* scheme,
                                             std::optional<Color> defaultSideColor) {
    return guarded([&] { return borderOf(json, scheme, defaultSideColor); });
}

std::optional<BorderRadius> borderRadiusFromJson(const Json& json,
                                                 std::optional<BorderRadius> fallback) {
    return radiusOf(json, fallback);
}

Result<std::optional<OutlinedBorder>> outlinedBorderFromJson(const Json& json) {
    return guarded([&] { return outlinedOf(json); });
}

Result<std::optional<BoxShadow>> boxShadowFromJson(const Json& json, const ColorScheme* scheme) {
    return guarded([&]() -> std::optional<BoxShadow> {
        if (json.is_null())
            return {};
        // Only a single object is accepted; a list fails, and the one decoded shadow is returned.
        expectObject(json, "a box shadow");
        return boxShadowsOf(json, scheme)->front();
    });
}

Result<std::optional<std::vector<BoxShadow>>> boxShadowsFromJson(const Json& json,
                                                                 const ColorScheme* scheme) {
    return guarded([&] { return boxShadowsOf(json, scheme); });
}

std::optional<BoxConstraints> boxConstraintsFromJson(const Json& json) {
    return constraintsOf(json);
}

Result<std::optional<Gradient>> gradientFromJson(const Json& json, const ColorScheme* scheme) {
    return guarded([&] { return gradientOf(json, scheme); });
}

Result<std::optional<EdgeInsets>> parseEdgeInsets(AttrText text,
                                                  std::optional<EdgeInsets> fallback) {
    // The fallback serves both for absent text and for text that parses to JSON null.
    return fromAttribute<EdgeInsets>(
        text, [&](const Json& j) { return insetsOf(j, fallback, false); }, fallback);
}

Result<std::optional<EdgeInsets>> parseEdgeInsetsDirectional(AttrText text) {
    return fromAttribute<EdgeInsets>(text,
                                     [](const Json& j) { return insetsOf(j, std::nullopt, true); });
}

Result<std::optional<Alignment>> parseAlignment(AttrText text, std::optional<Alignment> fallback) {
    return fromAttribute<Alignment>(
        text, [&](const Json& j) { return j.is_null() ? fallback : alignmentOf(j); }, fallback);
}

Result<std::optional<BorderSide>> parseBorderSide(AttrText text, const ColorScheme* scheme) {
    return fromAttribute<BorderSide>(
        text, [&](const Json& j) { return borderSideOf(j, scheme, std::nullopt); });
}

Result<std::optional<Border>> parseBorder(AttrText text, const ColorScheme* scheme,
                                          std::optional<Color> defaultSideColor) {
    return fromAttribute<Border>(
        text, [&](const Json& j) { return borderOf(j, scheme, defaultSideColor); });
}

Result<std::optional<BorderRadius>> parseBorderRadius(AttrText text,
                                                      std::optional<BorderRadius> fallback) {
    return fromAttribute<BorderRadius>(
        text, [&](const Json& j) { return radiusOf(j, fallback); }, fallback);
}

// Reads a plain number, not JSON. Absent, unparseable or NaN text gives the fallback, and
// negatives become 0.
std::optional<double> parseRadius(AttrText text, std::optional<double> fallback) {
    if (!text)
        return fallback;
    auto r = doubleFromText(*text);
    if (!r || std::isnan(*r))
        return fallback;
    return std::max(0.0, *r);
}

Result<std::optional<OutlinedBorder>> parseOutlinedBorder(AttrText text) {
    return fromAttribute<OutlinedBorder>(text, outlinedOf);
}

Result<std::optional<std::vector<BoxShadow>>>
parseBoxShadow(AttrText text, const ColorScheme* scheme,
               std::optional<std::vector<BoxShadow>> fallback) {
    return fromAttribute<std::vector<BoxShadow>>(
        text, [&](const Json& j) { return j.is_null() ? fallback : boxShadowsOf(j, scheme); },
        fallback);
}

Result<std::optional<BoxConstraints>> parseBoxConstraints(AttrText text) {
    return fromAttribute<BoxConstraints>(text, constraintsOf);
}

Result<std::optional<Gradient>> parseGradient(AttrText text, const ColorScheme* scheme) {
    return fromAttribute<Gradient>(text, [&](const Json& j) { return gradientOf(j, scheme); });
}

Result<std::optional<WidgetStateBorderSide>> parseWidgetStateBorderSide(AttrText text,
                                                                        const ColorScheme* scheme) {
    // Absent text is none, not an error.
    if (!text)
        return std::optional<WidgetStateBorderSide>();
    return guarded([&]() -> std::optional<WidgetStateBorderSide> {
        Json json = parseJsonText(*text);
        if (json.is_null())
            return {};
        // A bare side object, recognised only by "w" or "c", is wrapped as the one entry of an
        // object keyed by the empty string. It is then decoded as a state map like any other. An
        // object with neither key, such as {"sa": 0}, is read as a state map directly.
        if (json.is_object() && (json.contains("w") || json.contains("c")))
            json = Json::object({{"", std::move(json)}});
        auto map = getWidgetStateProperty<BorderSide>(
            json, [&](const Json& v) { return borderSideOf(v, scheme, std::nullopt); },
            BorderSide::none());
        // Raises the map's error so guarded reports it like the other decoding failures.
        if (!map)
            fail(map.error().message);
        return *map;
    });
}

Result<std::optional<WidgetStateMap<OutlinedBorder>>>
parseWidgetStateOutlinedBorder(AttrText text) {
    return parseWidgetStateProperty<OutlinedBorder>(text, outlinedOf);
}

Result<std::optional<WidgetStateMap<EdgeInsets>>> parseWidgetStateEdgeInsets(AttrText text) {
    return parseWidgetStateProperty<EdgeInsets>(
        text, [](const Json& j) { return insetsOf(j, std::nullopt, false); });
}

} // namespace torvo
