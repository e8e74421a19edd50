#include "WindowLog.h"

#include <QLoggingCategory>

namespace torvo {
namespace {
Q_LOGGING_CATEGORY(windowCategory, "torvo.window", QtWarningMsg)
std::function<void(const QString&)>& sink() {
    static std::function<void(const QString&)> s;
    return s;
}
} // namespace

void windowLog(const QString& line) {
    if (sink())
        sink()(line);
    else
        qCDebug(windowCategory).noquote() << line;
}

void setWindowLogSink(std::function<void(const QString&)> s) {
    sink() = std::move(s);
}

} // namespace torvo
