#include "ShellLog.h"

#include <QLoggingCategory>

namespace torvo::shell {
namespace {
Q_LOGGING_CATEGORY(shellCategory, "torvo.shell", QtWarningMsg)
bool enabled = false;
} // namespace

void setDebugPrinting(bool on) {
    enabled = on;
    QLoggingCategory::setFilterRules(
        on ? QStringLiteral("torvo.*.debug=true\ntorvo.*.info=true")
           : QStringLiteral("torvo.*.debug=false\ntorvo.*.info=false"));
}

bool debugPrinting() {
    return enabled;
}

void shellLog(const QString& line) {
    qCDebug(shellCategory).noquote() << line;
}

} // namespace torvo::shell
