/*
 * Routes window-layer log lines to one process-wide sink function, falling back to debugPrint
 * while no sink is set or after an empty one is installed.
 */
#include "WindowLog.h"

#include "protocol/Debug.h"

namespace torvo {
namespace {
std::function<void(const QString&)>& sink() {
    static std::function<void(const QString&)> s;
    return s;
}
} // namespace

void windowLog(const QString& line) {
    if (sink())
        sink()(line);
    else
        debugPrint(line.toStdString());
}

void setWindowLogSink(std::function<void(const QString&)> s) {
    sink() = std::move(s);
}

} // namespace torvo
