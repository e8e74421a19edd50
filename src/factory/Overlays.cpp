/*
 * Decodes the tooltip and badge attributes from JSON text: a bare value becomes the message or
 * label, an object overrides defaults member by member. The helpers read optional members with
 * fallbacks; guarded wraps each decoding so that a failure raised through fail or unwrap becomes
 * the error of the returned Result. setTooltipDecoration then passes the decoded decoration and
 * metrics to a QML overlay.
 */
#include "Overlays.h"

#include "theme/Theme.h"
#include "theme/ThemeDecoding.h"

#include <QFontInfo>
#include <QObject>
#include <QVariant>

namespace torvo {

using namespace decode_detail;

namespace {

// An absent or null member, or a duration that decodes to none, gives `fallback`; the result is
// clamped to 0 to 3,600,000 ms so the int conversion cannot overflow, e.g. 5000 s becomes
// 3,600,000.
int milliseconds(const Json& obj, const char* key, int fallback) {
    auto it = obj.find(key);
    if (it == obj.end() || it->is_null()) {
        return fallback;
    }
    Result<std::optional<Duration>> d = durationFromJson(*it);
    if (!d.ok()) {
        fail(d.error().message);
    }
    if (!*d) {
        return fallback;
    }
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(**d).count();
    return int(std::clamp<std::int64_t>(ms, 0, 3'600'000));
}

double number(const Json& obj, const char* key, double fallback) {
    auto it = obj.find(key);
    const double v = it == obj.end() ? fallback : parseDouble(*it, fallback);
    // NaN or infinite values fall back too, so a NaN "height" yields 0.
    return std::isfinite(v) ? v : fallback;
}

bool flag(const Json& obj, const char* key, bool fallback) {
    auto it = obj.find(key);
    return it == obj.end() ? fallback : parseBool(*it, fallback);
}

// Strings are taken without quotes, other values as their JSON text (42 gives "42"), and null
// gives an empty string.
QString textOf(const Json& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    return value.is_null() ? QString() : QString::fromStdString(value.dump());
}

// A failed decoding fails the whole attribute; a decoded none keeps `fallback`.
template <class T> T valueOf(Result<std::optional<T>> r, T fallback) {
    if (!r.ok()) {
        fail(r.error().message);
    }
    return r->value_or(std::move(fallback));
}

} // namespace

Result<std::optional<TooltipOptions>> parseTooltip(AttrText text, const Theme& theme) {
    // An absent attribute is a success with no tooltip, as is a JSON null below.
    if (!text) {
        return std::optional<TooltipOptions>();
    }
    return guarded([&]() -> std::optional<TooltipOptions> {
        const Json json = parseJsonText(*text);
        if (json.is_null()) {
            return std::nullopt;
        }
        const bool dark = theme.brightness == Brightness::dark;
        TooltipOptions t;
        // The colours are set from the brightness before any member is read, so a bare message
        // gets them as well.
        Color background(dark ? 0xFFFFFFFF : 0xFF616161);
        t.color = background.toQColor();
        t.textColor = dark ? QColor(Qt::black) : QColor(Qt::white);
        if (!json.is_object()) {
            t.message = textOf(json);
            return t;
        }
        t.message = textOf(member(json, "message"));
        if (auto c = colorOf(member(json, "bgcolor"), &theme)) {
            // The background is kept as a Color too, for the decoration built below.
            background = *c;
            t.color = c->toQColor(theme.brightness);
        }
        t.gradient = unwrap(gradientFromJson(member(json, "gradient"), &theme));
        t.border = unwrap(borderFromJson(member(json, "border"), &theme));
        t.radius = borderRadiusFromJson(member(json, "border_radius"), BorderRadius::all(4))
                       .value_or(BorderRadius::all(4));
        const BoxShape shape = enumFromJson(member(json, "shape"), BoxShape::rectangle);
        // A circle gets a radius far beyond any size so a plain rounded rectangle draws it fully
        // round; the decoration itself gets no radius for a circle.
        if (shape == BoxShape::circle) {
            t.radius = BorderRadius::all(1e6);
        }
        const std::optional<BlendMode> blend = enumFromJson<BlendMode>(member(json, "blend_mode"));
        std::optional<std::vector<BoxShadow>> shadows =
            unwrap(boxShadowsFromJson(member(json, "box_shadow"), &theme));
        std::optional<DecorationImage> image =
            unwrap(decorationImageFromJson(member(json, "image"), &theme, nullptr));
        // Shape is not part of this test: a circle alone stays unpainted and relies on the huge
        // radius. Unequal corners need painting, e.g. radii 4, 4, 4, 8.
        t.painted = t.gradient || t.border || blend || (shadows && !shadows->empty()) || image ||
                    t.radius.topLeft != t.radius.topRight ||
                    t.radius.topLeft != t.radius.bottomLeft ||
                    t.radius.topLeft != t.radius.bottomRight;
        t.decoration = *boxDecorationFromDetails(
            blend, t.border, shape == BoxShape::circle ? std::nullopt : std::optional(t.radius),
            std::move(shadows), background, t.gradient, std::move(image), shape);
        t.excludeFromSemantics = flag(json, "exclude_from_semantics", false);
        t.textStyle = unwrap(textStyleFromJson(member(json, "text_style"), &theme));
        if (t.textStyle && t.textStyle->color) {
            // A text style colour replaces the brightness default.
            t.textColor = t.textStyle->color->toQColor(theme.brightness);
        }
        t.textAlign = enumFromJson<TextAlign>(member(json, "text_align"));
        t.padding = edgeInsetsFromJson(member(json, "padding"), t.padding).value_or(t.padding);
        t.margin = edgeInsetsFromJson(member(json, "margin"), t.margin).value_or(t.margin);
        // A negative height becomes 0.
        t.minHeight = std::max(0.0, number(json, "height", 0));
        t.verticalOffset = number(json, "vertical_offset", 24);
        t.preferBelow = flag(json, "prefer_below", true);
        t.tapToDismiss = flag(json, "enable_tap_to_dismiss", true);
        t.waitMs = milliseconds(json, "wait_duration", 800);
        t.showMs = milliseconds(json, "show_duration", 1500);
        t.exitMs = milliseconds(json, "exit_duration", 100);
        const Json& trigger = member(json, "trigger_mode");
        if (trigger.is_string()) {
            // The mode is matched in any case; an unknown string means hover, and a non-string
            // member keeps the default hover.
            const std::string mode = toLower(trigger.get<std::string>());
            t.trigger = mode == "manual"      ? TooltipTrigger::manual
                        : mode == "longpress" ? TooltipTrigger::longPress
                        : mode == "tap"       ? TooltipTrigger::tap
                                              : TooltipTrigger::hover;
        }
        return t;
    });
}

void setTooltipDecoration(QObject* overlay, const TooltipOptions& t, const Theme& theme) {
    // An unpainted tooltip gets an invalid decoration, so the overlay draws its plain rectangle.
    overlay->setProperty("decoration", t.painted ? QVariant::fromValue(t.decoration) : QVariant());
    overlay->setProperty("dark", theme.brightness == Brightness::dark);
    overlay->setProperty("leftMargin", t.margin.left);
    overlay->setProperty("topMargin", t.margin.top);
    overlay->setProperty("rightMargin", t.margin.right);
    overlay->setProperty("bottomMargin", t.margin.bottom);
    overlay->setProperty("excludeFromSemantics", t.excludeFromSemantics);
    // Line height in pixels: the text style's multiple of the font size (0: the font's own).
    double lineHeight = 0;
    // Example: a height of 1.5 with a 14 px font gives 21 px, capped at 100,000. A font sized in
    // points has no pixel size, so QFontInfo supplies the resolved one.
    if (t.textStyle && t.textStyle->height && std::isfinite(*t.textStyle->height) &&
        *t.textStyle->height > 0) {
        const QFont font = overlay->property("font").value<QFont>();
        const int size = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
        lineHeight = std::min(*t.textStyle->height * size, 1e5);
    }
    overlay->setProperty("lineHeight", lineHeight);
}

Result<std::optional<BadgeOptions>> parseBadge(AttrText text, const Theme& theme) {
    if (!text) {
        return std::optional<BadgeOptions>();
    }
    // Same pattern as parseTooltip: absent or null means no badge, a bare value is the label.
    return guarded([&]() -> std::optional<BadgeOptions> {
        const Json json = parseJsonText(*text);
        if (json.is_null()) {
            return std::nullopt;
        }
        BadgeOptions b;
        if (!json.is_object()) {
            b.text = textOf(json);
            return b;
        }
        b.text = textOf(member(json, "text"));
        b.labelVisible = flag(json, "label_visible", true);
        // The offset stays none unless the member is present and non-null.
        if (const Json& offset = member(json, "offset"); !offset.is_null()) {
            b.offset = offsetOf(offset);
        }
        b.alignment = valueOf(alignmentFromJson(member(json, "alignment")), b.alignment);
        // Only string members are decoded; anything else, or a colour that decodes to none, gives
        // an invalid QColor, which leaves the theme's colour.
        auto color = [&](const char* key) -> QColor {
            const Json& v = member(json, key);
            if (!v.is_string()) {
                return {};
            }
            auto c = unwrap(colorFromString(AttrText(v.get_ref<const std::string&>()), &theme));
            return c ? c->toQColor() : QColor();
        };
        b.color = color("bgcolor");
        b.textColor = color("text_color");
        b.largeSize = std::max(0.0, number(json, "large_size", 16));
        b.smallSize = std::max(0.0, number(json, "small_size", 6));
        b.padding = edgeInsetsFromJson(member(json, "padding"), b.padding).value_or(b.padding);
        b.textStyle = unwrap(textStyleFromJson(member(json, "text_style"), &theme));
        // Unlike the tooltip, an explicit text_color wins over the text style's colour.
        if (b.textStyle && b.textStyle->color && !b.textColor.isValid()) {
            b.textColor = b.textStyle->color->toQColor();
        }
        return b;
    });
}

} // namespace torvo
