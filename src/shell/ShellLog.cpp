/*
 * Switches the client's debug printing together with the debug and info output of the torvo.*
 * categories; shell lines go through the same printer.
 */
#include "ShellLog.h"

#include "protocol/Debug.h"

#include <QLoggingCategory>

namespace torvo::shell {

void setDebugPrinting(bool on) {
    torvo::setDebugPrinting(on);
    QLoggingCategory::setFilterRules(
        on ? QStringLiteral("torvo.*.debug=true\ntorvo.*.info=true")
           : QStringLiteral("torvo.*.debug=false\ntorvo.*.info=false"));
}

void shellLog(const QString& line) {
    torvo::debugPrint(line.toStdString());
}

} // namespace torvo::shell
