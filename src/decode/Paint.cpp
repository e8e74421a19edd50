/*
 * Decodes canvas paints, shader gradients and dash patterns from JSON, cuts paths into dashes, and
 * reads swipe-dismiss thresholds and the system overlay style. Internal helpers report malformed
 * input through `expectObject` and `fail`; the public functions run them inside `guarded` or
 * `fromAttribute` so those failures come back as a Result error. `paintOf` gathers one field at a
 * time from the paint object, delegating gradients to `paintGradientOf`, blurs to `blurFromJson`
 * and dash lists to `dashPatternOf`. `dashPath` is separate from parsing and uses
 * `CircularIntervalList` to walk the pattern along each flattened contour.
 */
#include "decode/Paint.h"

#include "decode/Geometry.h"

#include <cmath>

namespace torvo {

using namespace decode_detail;

std::optional<QPointF> offsetFromJson(const Json& json) {
    if (json.is_null())
        return {};
    return offsetOf(json);
}

namespace {

std::optional<PaintGradient> paintGradientOf(const Json& json, const ColorScheme* scheme) {
    if (json.is_null())
        return {};
    expectObject(json, "a paint gradient");
    // A missing or non-string "type" becomes "", which falls to the unknown-type case below.
    std::string type =
        json.value("type", Json()).is_string() ? json["type"].get<std::string>() : std::string();
    PaintGradient g;
    if (type == "linear")
        g.kind = PaintGradientKind::linear;
    else if (type == "radial")
        g.kind = PaintGradientKind::radial;
    else if (type == "sweep")
        g.kind = PaintGradientKind::sweep;
    else
        return {};
    // A missing or null key fails with a message such as `a linear gradient needs "begin"`.
    auto required = [&](const char* key) {
        auto it = json.find(key);
        if (it == json.end() || it->is_null())
            fail(std::string("a ") + type + " gradient needs \"" + key + "\"");
        return offsetOf(*it);
    };
    // Colours are read before the required offsets, so a gradient without colours is none even
    // when its offsets are missing, rather than an error.
    g.colors = gradientColorsOf(json, scheme);
    if (g.colors.empty())
        return {};
    g.stops = stopsOf(json.value("color_stops", Json()));
    g.tileMode = parseTileMode(json.value("tile_mode", Json()));
    switch (g.kind) {
    case PaintGradientKind::linear:
        g.begin = required("begin");
        g.end = required("end");
        break;
    case PaintGradientKind::radial:
        g.center = required("center");
        // Radii below zero are raised to 0; sweep angles and rotation below are kept as given.
        g.radius = std::max(0.0, lengthOf(json.value("radius", Json()), 0.0));
        g.focal = offsetFromJson(json.value("focal", Json()));
        g.focalRadius = std::max(0.0, lengthOf(json.value("focal_radius", Json()), 0.0));
        break;
    case PaintGradientKind::sweep:
        g.center = required("center");
        g.startAngle = lengthOf(json.value("start_angle", Json()), 0.0);
        g.endAngle = lengthOf(json.value("end_angle", Json()), 0.0);
        g.rotation = lengthOf(json.value("rotation", Json()), 0.0);
        break;
    }
    return g;
}

std::optional<std::vector<double>> dashPatternOf(const Json& json) {
    auto it = json.find("stroke_dash_pattern");
    // Missing or null gives none (solid), while a present value that is not an array gives an
    // empty list.
    if (it == json.end() || it->is_null())
        return {};
    std::vector<double> lengths;
    // Items `parseDouble` rejects are dropped, so [4, "x", 2] can give [4, 2].
    if (it->is_array())
        for (const Json& item : *it)
            if (auto v = parseDouble(item))
                lengths.push_back(*v);
    return lengths;
}

Paint paintOf(const Json& json, const ColorScheme* scheme) {
    if (json.is_null())
        return {};
    expectObject(json, "a paint");
    Paint p;
    // Each field falls back to the same value the `Paint` struct defaults to, so a missing key and
    // an absent paint agree.
    p.color = colorOf(json.value("color", Json()), scheme).value_or(Color(0xFF000000));
    p.blendMode = enumFromJson(json.value("blend_mode", Json()), BlendMode::srcOver);
    p.antiAlias = parseBool(json.value("anti_alias", Json()), true);
    p.blur = blurFromJson(json.value("blur_image", Json()));
    p.gradient = paintGradientOf(json.value("gradient", Json()), scheme);
    p.strokeMiterLimit = lengthOf(json.value("stroke_miter_limit", Json()), 4.0);
    double width = lengthOf(json.value("stroke_width", Json()), 0.0);
    // Negative and non-finite widths become 0.
    p.strokeWidth = std::isfinite(width) ? std::max(0.0, width) : 0.0;
    p.strokeCap = enumFromJson(json.value("stroke_cap", Json()), StrokeCap::butt);
    p.strokeJoin = enumFromJson(json.value("stroke_join", Json()), StrokeJoin::miter);
    p.style = enumFromJson(json.value("style", Json()), PaintingStyle::fill);
    p.dashPattern = dashPatternOf(json);
    return p;
}

} // namespace

Result<Paint> paintFromJson(const Json& json, const ColorScheme* scheme) {
    return guarded([&] { return paintOf(json, scheme); });
}

Result<Paint> parsePaint(AttrText text, const ColorScheme* scheme) {
    // Absent text gives the default paint without any parsing.
    if (!text)
        return Paint{};
    return guarded([&] { return paintOf(parseJsonText(*text), scheme); });
}

Result<std::optional<PaintGradient>> paintGradientFromJson(const Json& json,
                                                           const ColorScheme* scheme) {
    return guarded([&] { return paintGradientOf(json, scheme); });
}

Result<std::optional<std::vector<double>>> parsePaintStrokeDashPattern(AttrText paintText) {
    return fromAttribute<std::vector<double>>(paintText, [](const Json& j) {
        expectObject(j, "a paint");
        return dashPatternOf(j);
    });
}

QPainterPath dashPath(const QPainterPath& source, const std::vector<double>& intervals) {
    if (intervals.empty())
        return source;
    // A zero, negative, NaN or infinite length would stall or break the walk below, so the whole
    // path is returned undashed.
    for (double len : intervals)
        if (!(len > 0) || !std::isfinite(len))
            return source;
    // Dashes beyond this many are not drawn; it bounds the work a tiny pattern on a huge path
    // can cause.
    constexpr long maxDashes = 1'000'000;
    // The count spans all contours, so the cap bounds the whole path, not each contour.
    long dashes = 0;
    QPainterPath out;
    CircularIntervalList list(intervals);
    // `toSubpathPolygons` flattens curves into line segments, so dash lengths are measured along
    // that polyline.
    for (const QPolygonF& contour : source.toSubpathPolygons()) {
        // cumulative lengths of the polyline
        std::vector<double> at(size_t(contour.size()), 0.0);
        for (qsizetype i = 1; i < contour.size(); ++i) {
            QPointF d = contour[i] - contour[i - 1];
            at[size_t(i)] = at[size_t(i - 1)] + std::hypot(d.x(), d.y());
        }
        const double total = at.empty() ? 0.0 : at.back();
        // `seg` only moves forward because queried distances only grow, which keeps each contour's
        // walk linear in its vertex count; a distance past the last vertex gives the last point,
        // and a zero-length segment gives its start.
        auto pointAt = [&](double s, size_t& seg) {
            while (seg + 1 < at.size() && at[seg + 1] < s)
                ++seg;
            if (seg + 1 >= at.size())
                return contour.back();
            double span = at[seg + 1] - at[seg];
            double f = span > 0 ? (s - at[seg]) / span : 0.0;
            return contour[qsizetype(seg)] +
                   (contour[qsizetype(seg + 1)] - contour[qsizetype(seg)]) * f;
        };
        double distance = 0;
        // `draw` restarts as true for each contour while the list cursor keeps its place: with {4,
        // 2} on two 10-long contours, the first gets dashes 0–4 and 6–10, and the second starts
        // with a 2-long dash.
        bool draw = true;
        size_t seg = 0;
        while (distance < total && dashes < maxDashes) {
            double len = list.next();
            if (draw) {
                // The last dash is clipped to the contour's end.
                double stop = std::min(distance + len, total);
                out.moveTo(pointAt(distance, seg));
                size_t walk = seg;
                // The vertices inside the dash are added so the dash follows corners instead of
                // cutting across them.
                while (walk + 1 < at.size() && at[walk + 1] < stop) {
                    ++walk;
                    out.lineTo(contour[qsizetype(walk)]);
                }
                out.lineTo(pointAt(stop, walk));
                ++dashes;
            }
            distance += len;
            draw = !draw;
        }
    }
    return out;
}

Result<DismissThresholds> dismissThresholdsFromJson(const Json& json) {
    return guarded([&] {
        DismissThresholds out;
        // A JSON object is required; any other value gives an empty map.
        if (!json.is_object())
            return out; // a bare value keys "" only, which names no direction
        for (auto it = json.begin(); it != json.end(); ++it) {
            std::string_view key = it.key();
            while (true) {
                // A key may name several directions separated by commas: {"up, down": 0.3} sets
                // both to 0.3; unknown names are skipped and a later key overwrites an earlier
                // one.
                auto comma = key.find(',');
                auto dir = parseEnum(trimSpaces(key.substr(0, comma)), DismissDirection::none);
                if (dir != DismissDirection::none)
                    out[dir] = parseDouble(it.value(), 0.0);
                if (comma == std::string_view::npos)
                    break;
                key.remove_prefix(comma + 1);
            }
        }
        return out;
    });
}

Result<std::optional<DismissThresholds>> parseDismissThresholds(AttrText text) {
    return fromAttribute<DismissThresholds>(text, [](const Json& j) {
        auto map = dismissThresholdsFromJson(j);
        if (!map)
            fail(map.error().message);
        return std::optional(*map);
    });
}

Result<std::optional<SystemOverlayStyle>>
overlayStyleFromJson(const Json& json, const ColorScheme* scheme,
                     std::optional<Brightness> brightness) {
    return guarded([&]() -> std::optional<SystemOverlayStyle> {
        if (json.is_null())
            return {};
        expectObject(json, "a system overlay style");
        // Icon brightness defaults to the opposite of `brightness`: dark gives light icons unless
        // the JSON names one; without `brightness`, unset keys stay none.
        std::optional<Brightness> opposite;
        if (brightness)
            opposite = *brightness == Brightness::dark ? Brightness::light : Brightness::dark;
        auto brightnessOf = [&](const char* key, std::optional<Brightness> fallback) {
            auto b = enumFromJson<Brightness>(json.value(key, Json()));
            return b ? b : fallback;
        };
        SystemOverlayStyle s;
        s.statusBarColor = colorOf(json.value("status_bar_color", Json()), scheme);
        s.systemNavigationBarColor =
            colorOf(json.value("system_navigation_bar_color", Json()), scheme);
        s.systemNavigationBarDividerColor =
            colorOf(json.value("system_navigation_bar_divider_color", Json()), scheme);
        s.enforceSystemStatusBarContrast =
            parseBool(json.value("enforce_system_status_bar_contrast", Json()));
        s.enforceSystemNavigationBarContrast =
            parseBool(json.value("enforce_system_navigation_bar_contrast", Json()));
        s.systemNavigationBarIconBrightness =
            brightnessOf("system_navigation_bar_icon_brightness", opposite);
        // The status bar brightness itself defaults to `brightness`, not to its opposite.
        s.statusBarBrightness = brightnessOf("status_bar_brightness", brightness);
        s.statusBarIconBrightness = brightnessOf("status_bar_icon_brightness", opposite);
        return s;
    });
}

} // namespace torvo
