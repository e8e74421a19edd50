/*
 * An atomic flag, off at start and set through setDebugPrinting, decides whether debugPrint writes
 * its line to standard error.
 */
#include "protocol/Debug.h"

#include <atomic>
#include <cstdio>

namespace torvo {

namespace {
std::atomic<bool> enabled{false};
}

void debugPrint(std::string_view line) {
    if (!enabled.load(std::memory_order_relaxed))
        return;
    // The "%.*s" format prints exactly size() bytes, because a string_view need not end in a null
    // character.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    std::fflush(stderr);
}

void setDebugPrinting(bool on) {
    enabled = on;
}
bool debugPrinting() {
    return enabled;
}

} // namespace torvo
