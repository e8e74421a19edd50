/*
 * Maps case-insensitive curve names to easing curves and decodes the JSON animation attributes
 * into `Animation` and `AnimationStyle` values. A single lazily built table backs both
 * `isCurveName` and `parseCurve`, and its keys are all lowercase, so every lookup lowercases the
 * name first. The two public parsers return an empty success for an absent attribute. Otherwise
 * they parse the text as JSON and decode it inside `guarded`, so problems raised with `fail` or
 * `expectObject` come back as the `Result`'s error.
 */
#include "Animation.h"

#include <QPointF>
#include <map>

namespace torvo {

using namespace decode_detail;

namespace {

// One Bezier segment from (0,0) to (1,1) with control points (x1,y1) and (x2,y2), in the style of
// CSS cubic-bezier(); the table's "ease" uses the CSS values 0.25, 0.1, 0.25, 1.0.
QEasingCurve cubic(qreal x1, qreal y1, qreal x2, qreal y2) {
    QEasingCurve c(QEasingCurve::BezierSpline);
    c.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return c;
}

// Every elastic curve in the table uses the same period (0.4) and amplitude (1.0).
QEasingCurve elastic(QEasingCurve::Type type) {
    QEasingCurve c(type);
    c.setPeriod(0.4);
    c.setAmplitude(1.0);
    return c;
}

// Built once, on the first call, as a function-local static. `std::less<>` enables heterogeneous
// lookup. Keys must stay lowercase because callers lowercase names with `toLower` before `find` or
// `contains`.
const std::map<std::string, QEasingCurve, std::less<>>& curves() {
    static const std::map<std::string, QEasingCurve, std::less<>> table = {
        {"bouncein", QEasingCurve(QEasingCurve::InBounce)},
        {"bounceinout", QEasingCurve(QEasingCurve::InOutBounce)},
        {"bounceout", QEasingCurve(QEasingCurve::OutBounce)},
        {"decelerate", QEasingCurve(QEasingCurve::OutQuad)},
        {"ease", cubic(0.25, 0.1, 0.25, 1.0)},
        {"easein", cubic(0.42, 0.0, 1.0, 1.0)},
        {"easeinback", QEasingCurve(QEasingCurve::InBack)},
        {"easeincirc", QEasingCurve(QEasingCurve::InCirc)},
        {"easeincubic", QEasingCurve(QEasingCurve::InCubic)},
        {"easeinexpo", QEasingCurve(QEasingCurve::InExpo)},
        {"easeinout", cubic(0.42, 0.0, 0.58, 1.0)},
        {"easeinoutback", QEasingCurve(QEasingCurve::InOutBack)},
        {"easeinoutcirc", QEasingCurve(QEasingCurve::InOutCirc)},
        {"easeinoutcubic", QEasingCurve(QEasingCurve::InOutCubic)},
        // Material's emphasized easing.
        {"easeinoutcubicemphasized", cubic(0.2, 0.0, 0.0, 1.0)},
        {"easeinoutexpo", QEasingCurve(QEasingCurve::InOutExpo)},
        {"easeinoutquad", QEasingCurve(QEasingCurve::InOutQuad)},
        {"easeinoutquart", QEasingCurve(QEasingCurve::InOutQuart)},
        {"easeinoutquint", QEasingCurve(QEasingCurve::InOutQuint)},
        {"easeinoutsine", QEasingCurve(QEasingCurve::InOutSine)},
        {"easeinquad", QEasingCurve(QEasingCurve::InQuad)},
        {"easeinquart", QEasingCurve(QEasingCurve::InQuart)},
        {"easeinquint", QEasingCurve(QEasingCurve::InQuint)},
        {"easeinsine", QEasingCurve(QEasingCurve::InSine)},
        {"easeintolinear", cubic(0.67, 0.03, 0.65, 0.09)},
        {"easeout", cubic(0.0, 0.0, 0.58, 1.0)},
        {"easeoutback", QEasingCurve(QEasingCurve::OutBack)},
        {"easeoutcirc", QEasingCurve(QEasingCurve::OutCirc)},
        {"easeoutcubic", QEasingCurve(QEasingCurve::OutCubic)},
        {"easeoutexpo", QEasingCurve(QEasingCurve::OutExpo)},
        {"easeoutquad", QEasingCurve(QEasingCurve::OutQuad)},
        {"easeoutquart", QEasingCurve(QEasingCurve::OutQuart)},
        {"easeoutquint", QEasingCurve(QEasingCurve::OutQuint)},
        {"easeoutsine", QEasingCurve(QEasingCurve::OutSine)},
        {"elasticin", elastic(QEasingCurve::InElastic)},
        {"elasticinout", elastic(QEasingCurve::InOutElastic)},
        {"elasticout", elastic(QEasingCurve::OutElastic)},
        {"fastlineartosloweasein", cubic(0.18, 1.0, 0.04, 1.0)},
        // The material fast-out-slow-in curve.
        {"fastoutslowin", cubic(0.4, 0.0, 0.2, 1.0)},
        {"lineartoeaseout", cubic(0.35, 0.91, 0.33, 0.97)},
        {"slowmiddle", cubic(0.15, 0.85, 0.85, 0.15)},
    };
    return table;
}

// A boolean means 1000 ms linear when true and no animation when false. A bare integer is
// milliseconds with a linear curve: 250 gives {250, Linear}, while 0 or -5 give none.
std::optional<Animation> animationOf(const Json& json) {
    if (json.is_boolean()) {
        return json.get<bool>() ? std::optional(Animation{1000, QEasingCurve::Linear})
                                : std::nullopt;
    }
    if (json.is_number_integer() || json.is_number_unsigned()) {
        const std::int64_t ms = json.get<std::int64_t>();
        if (ms <= 0) {
            return std::nullopt;
        }
        // Values above INT32_MAX are capped so that the narrowing to int cannot overflow.
        return Animation{int(std::min<std::int64_t>(ms, INT32_MAX)), QEasingCurve::Linear};
    }
    // Anything else must be an object; strings, floats and null go to `expectObject` with
    // "animation" as the label.
    const Json& obj = expectObject(json, "animation");
    const auto duration = obj.find("duration");
    if (duration == obj.end() ||
        !(duration->is_number_integer() || duration->is_number_unsigned())) {
        fail("animation: \"duration\" must be an integer number of milliseconds");
    }
    // Negative durations become 0. Unlike a bare integer, an object with duration 0 still yields
    // an Animation, of 0 ms.
    const std::int64_t ms = std::clamp<std::int64_t>(duration->get<std::int64_t>(), 0, INT32_MAX);
    std::optional<std::string_view> curve;
    // A non-string "curve" is ignored, and an unknown name falls back to Linear through
    // `parseCurve`'s default.
    if (auto it = obj.find("curve"); it != obj.end() && it->is_string()) {
        curve = it->get_ref<const std::string&>();
    }
    return Animation{int(ms), parseCurve(curve)};
}

// Unlike `parseCurve`, a missing, non-string or unknown name gives no curve at all rather than a
// fallback, so the style field stays unset.
std::optional<QEasingCurve> curveOf(const Json& obj, const char* key) {
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_string() || !isCurveName(it->get_ref<const std::string&>())) {
        return std::nullopt;
    }
    return parseCurve(it->get_ref<const std::string&>());
}

} // namespace

bool isCurveName(std::string_view name) {
    return curves().contains(toLower(name));
}

// Example: "EaseInOut" lowercases to "easeinout" and returns cubic(0.42, 0, 0.58, 1). "wobbly" or
// no name returns `fallback`.
QEasingCurve parseCurve(std::optional<std::string_view> name, QEasingCurve fallback) {
    if (!name) {
        return fallback;
    }
    const auto& table = curves();
    auto it = table.find(toLower(*name));
    return it == table.end() ? fallback : it->second;
}

// An absent attribute is a success with no animation, not an error.
Result<std::optional<Animation>> parseAnimation(AttrText text) {
    if (!text) {
        return std::optional<Animation>();
    }
    return guarded([&] { return animationOf(parseJsonText(*text)); });
}

Result<std::optional<AnimationStyle>> parseAnimationStyle(AttrText text) {
    if (!text) {
        return std::optional<AnimationStyle>();
    }
    return guarded([&]() -> std::optional<AnimationStyle> {
        const Json json = parseJsonText(*text);
        // JSON null means no style, the same as an absent attribute.
        if (json.is_null()) {
            return std::nullopt;
        }
        const Json& obj = expectObject(json, "popup animation style");
        AnimationStyle style;
        style.curve = curveOf(obj, "curve");
        style.reverseCurve = curveOf(obj, "reverse_curve");
        // A missing key leaves that duration unset. A value `durationFromJson` rejects fails the
        // whole style with that decoder's message.
        auto duration = [&](const char* key) -> std::optional<Duration> {
            auto it = obj.find(key);
            if (it == obj.end()) {
                return std::nullopt;
            }
            Result<std::optional<Duration>> d = durationFromJson(*it);
            if (!d) {
                fail(d.error().message);
            }
            return *d;
        };
        style.duration = duration("duration");
        style.reverseDuration = duration("reverse_duration");
        return style;
    });
}

} // namespace torvo
