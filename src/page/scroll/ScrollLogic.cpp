/*
 * Holds the pure parts of scrolling: the scroll bar look for each mode, parsing a "scroll_to"
 * request and computing its clamped target, a per-kind time throttle, and the JSON form of scroll
 * events.
 */
#include "ScrollLogic.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace torvo {

// Adaptive differs from always only on mobile platforms, where it gives the same look as auto.
ScrollBarLook scrollBarLook(ScrollMode mode, bool mobilePlatform) {
    switch (mode) {
    case ScrollMode::none:
        return {};
    case ScrollMode::auto_:
        return {true, false, false};
    case ScrollMode::adaptive:
        return {true, !mobilePlatform, false};
    case ScrollMode::always:
        return {true, true, false};
    case ScrollMode::hidden:
        return {true, false, true};
    }
    return {};
}

std::optional<ScrollRequest> ScrollRequest::fromJson(const std::string& text) {
    // The text is parsed without exceptions. Malformed text yields a discarded value, which is not
    // an object, so the request is rejected.
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object())
        return std::nullopt;
    auto name = json.find("n");
    if (name == json.end() || *name != "scroll_to")
        return std::nullopt;
    ScrollRequest r;
    auto p = json.find("p");
    if (p == json.end() || !p->is_object())
        return std::nullopt;
    // Numbers may come as JSON numbers or numeric strings. Null, other types, unparsable strings
    // and non-finite values count as absent. std::stod reads a leading number, so "12px" gives 12.
    auto number = [&](const char* k) -> std::optional<double> {
        auto it = p->find(k);
        if (it == p->end() || it->is_null())
            return std::nullopt;
        if (it->is_number()) {
            const double v = it->get<double>();
            return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
        }
        if (it->is_string()) {
            try {
                const double v = std::stod(it->get<std::string>());
                return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
            } catch (...) {
                return std::nullopt;
            }
        }
        return std::nullopt;
    };
    // A key that is not a string is kept as its JSON text, so 5 becomes "5".
    if (auto k = p->find("key"); k != p->end() && !k->is_null())
        r.key = k->is_string() ? k->get<std::string>() : k->dump();
    r.offset = number("offset");
    r.delta = number("delta");
    // The duration is clamped to 0–600000 ms before it is truncated to int.
    if (auto d = number("duration"))
        r.durationMs = int(std::clamp(*d, 0.0, 600000.0));
    if (auto c = p->find("curve"); c != p->end() && c->is_string())
        r.curve = c->get<std::string>();
    // A request needs a key, an offset or a delta; a curve or a duration alone is rejected.
    if (!r.key && !r.offset && !r.delta)
        return std::nullopt;
    return r;
}

double ScrollRequest::target(double current, double minExtent, double maxExtent) const {
    double t = current;
    // An offset takes precedence over a delta. A negative offset counts from the end: with
    // maxExtent 600, −1 gives 600 and −101 gives 500.
    if (offset)
        t = *offset < 0 ? maxExtent + *offset + 1 : *offset;
    else if (delta)
        t = current + *delta;
    // The upper bound is raised to minExtent when the range is inverted, so std::clamp always gets
    // lo ≤ hi.
    return std::clamp(t, minExtent, std::max(minExtent, maxExtent));
}

bool ScrollThrottle::accept(const std::string& kind, qint64 nowMs) {
    auto it = m_last.find(kind);
    // A kind passes the first time it fires or once more than the interval has passed since it
    // last passed. With 10 ms, events at 0, 10 and 11 ms pass at 0 and 11, because rejected events
    // leave the stored time unchanged.
    if (it != m_last.end() && nowMs - it->second <= m_intervalMs)
        return false;
    m_last[kind] = nowMs;
    return true;
}

std::string ScrollEventData::toJson() const {
    nlohmann::ordered_json j;
    // Only update, user and over add fields of their own; start and end carry just the shared
    // fields.
    j["t"] = kind;
    j["p"] = pixels;
    j["minse"] = minExtent;
    j["maxse"] = maxExtent;
    j["vd"] = viewport;
    if (kind == "update")
        j["sd"] = scrollDelta;
    else if (kind == "user")
        j["dir"] = direction;
    else if (kind == "over") {
        j["os"] = overscroll;
        j["v"] = velocity;
    }
    return j.dump();
}

} // namespace torvo
