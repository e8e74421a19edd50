#include "Overlays.h"

#include "theme/Theme.h"
#include "theme/ThemeDecoding.h"

namespace torvo {

using namespace decode_detail;

namespace {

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
    return std::isfinite(v) ? v : fallback;
}

bool flag(const Json& obj, const char* key, bool fallback) {
    auto it = obj.find(key);
    return it == obj.end() ? fallback : parseBool(*it, fallback);
}

QString textOf(const Json& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    return value.is_null() ? QString() : QString::fromStdString(value.dump());
}

template <class T> T valueOf(Result<std::optional<T>> r, T fallback) {
    if (!r.ok()) {
        fail(r.error().message);
    }
    return r->value_or(std::move(fallback));
}

} // namespace

Result<std::optional<TooltipOptions>> parseTooltip(AttrText text, const Theme& theme) {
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
        t.color = dark ? QColor(Qt::white) : QColor(0x61, 0x61, 0x61);
        t.textColor = dark ? QColor(Qt::black) : QColor(Qt::white);
        if (!json.is_object()) {
            t.message = textOf(json);
            return t;
        }
        t.message = textOf(member(json, "message"));
        if (auto c = unwrap(colorFromString(
                member(json, "bgcolor").is_string()
                    ? AttrText(member(json, "bgcolor").get_ref<const std::string&>())
                    : AttrText(),
                &theme))) {
            t.color = c->toQColor();
        }
        t.gradient = unwrap(gradientFromJson(member(json, "gradient"), &theme));
        t.border = unwrap(borderFromJson(member(json, "border"), &theme));
        t.radius = borderRadiusFromJson(member(json, "border_radius"), BorderRadius::all(4))
                       .value_or(BorderRadius::all(4));
        if (member(json, "shape").is_string() &&
            toLower(member(json, "shape").get<std::string>()) == "circle") {
            t.radius = BorderRadius::all(1e6);
        }
        t.textStyle = unwrap(textStyleFromJson(member(json, "text_style"), &theme));
        if (t.textStyle && t.textStyle->color) {
            t.textColor = t.textStyle->color->toQColor();
        }
        t.textAlign = enumFromJson<TextAlign>(member(json, "text_align"));
        t.padding = edgeInsetsFromJson(member(json, "padding"), t.padding).value_or(t.padding);
        t.margin = edgeInsetsFromJson(member(json, "margin"), t.margin).value_or(t.margin);
        t.minHeight = std::max(0.0, number(json, "height", 0));
        t.verticalOffset = number(json, "vertical_offset", 24);
        t.preferBelow = flag(json, "prefer_below", true);
        t.tapToDismiss = flag(json, "enable_tap_to_dismiss", true);
        t.waitMs = milliseconds(json, "wait_duration", 800);
        t.showMs = milliseconds(json, "show_duration", 1500);
        t.exitMs = milliseconds(json, "exit_duration", 100);
        const Json& trigger = member(json, "trigger_mode");
        if (trigger.is_string()) {
            const std::string mode = toLower(trigger.get<std::string>());
            t.trigger = mode == "manual"      ? TooltipTrigger::manual
                        : mode == "longpress" ? TooltipTrigger::longPress
                        : mode == "tap"       ? TooltipTrigger::tap
                                              : TooltipTrigger::hover;
        }
        return t;
    });
}

Result<std::optional<BadgeOptions>> parseBadge(AttrText text, const Theme& theme) {
    if (!text) {
        return std::optional<BadgeOptions>();
    }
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
        if (const Json& offset = member(json, "offset"); !offset.is_null()) {
            b.offset = offsetOf(offset);
        }
        b.alignment = valueOf(alignmentFromJson(member(json, "alignment")), b.alignment);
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
        if (b.textStyle && b.textStyle->color && !b.textColor.isValid()) {
            b.textColor = b.textStyle->color->toQColor();
        }
        return b;
    });
}

} // namespace torvo
