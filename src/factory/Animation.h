#pragma once
// Animation values shared by the common wrappers and the controls: durations
// with easing curves, and the popup animation style.

#include "decode/Result.h"
#include "decode/Scalars.h"

#include <QEasingCurve>
#include <optional>
#include <string_view>

namespace torvo {

struct Animation {
    int durationMs = 0;
    QEasingCurve curve{QEasingCurve::Linear};
    bool operator==(const Animation&) const = default;
};

// The easing curve named `name` (case-insensitive; 41 names from "bounceIn" to
// "slowMiddle"); `fallback` for any other text and for none.
QEasingCurve parseCurve(std::optional<std::string_view> name,
                        QEasingCurve fallback = QEasingCurve::Linear);
// Whether `name` is one of the curve names.
bool isCurveName(std::string_view name);

// An animation attribute: an integer (milliseconds, linear), true (1000 ms,
// linear) or {"duration": ms, "curve": name}. None when absent, false or 0 ms;
// an error for malformed JSON or a value of another kind.
Result<std::optional<Animation>> parseAnimation(AttrText text);

struct AnimationStyle {
    std::optional<QEasingCurve> curve;
    std::optional<QEasingCurve> reverseCurve;
    std::optional<Duration> duration;
    std::optional<Duration> reverseDuration;
};
// The "popupAnimationStyle" attribute: a JSON object.
Result<std::optional<AnimationStyle>> parseAnimationStyle(AttrText text);

} // namespace torvo
