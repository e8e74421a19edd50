#pragma once

#include "decode/Enums.h"

#include <QString>
#include <map>
#include <optional>
#include <string>

namespace torvo {

// How the scroll bar of a mode ("scroll", `parseScrollMode`) looks.
struct ScrollBarLook {
    bool scrollable = false;
    bool thumbAlwaysShown = false; // else shown while scrolling
    bool hidden = false;           // no track, thickness 0
};
ScrollBarLook scrollBarLook(ScrollMode mode, bool mobilePlatform);

// A "scroll_to" request of the "method" attribute: {"n": "scroll_to", "p": {...}}.
struct ScrollRequest {
    std::optional<std::string> key;
    std::optional<double> offset;
    std::optional<double> delta;
    int durationMs = 0;
    std::string curve = "ease";

    // None for malformed JSON, another method or a request without key, offset and delta.
    static std::optional<ScrollRequest> fromJson(const std::string& text);

    // The position to scroll to for an offset or delta request, clamped to [min, max]; a negative
    // offset counts from the end (max + offset + 1).
    double target(double current, double minExtent, double maxExtent) const;
};

// Drops scroll notifications of a kind that come within the interval of the last accepted one.
class ScrollThrottle {
public:
    explicit ScrollThrottle(int intervalMs = 10) : m_intervalMs(intervalMs) {}
    void setInterval(int intervalMs) { m_intervalMs = intervalMs; }
    bool accept(const std::string& kind, qint64 nowMs);

private:
    int m_intervalMs;
    std::map<std::string, qint64> m_last;
};

// The JSON data of an "onScroll" event.
struct ScrollEventData {
    std::string kind; // "start", "update", "end", "user", "over"
    double pixels = 0, minExtent = 0, maxExtent = 0, viewport = 0;
    double scrollDelta = 0;              // "update"
    std::string direction;               // "user": "idle", "forward", "reverse"
    double overscroll = 0, velocity = 0; // "over"
    std::string toJson() const;
};

} // namespace torvo
