#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace torvo::shell {

// The Python program that the runner executes as its main program. It sends the app's
// exit code over the callback socket and sends the app's output to the console log.
// Placeholders: {outLogFilename}, {module_name} and {argv}.
extern const char* const kBootstrapTemplate;

// Replaces every placeholder in one pass over `text`: a value that contains another
// placeholder is inserted as it is and never replaced again.
QString replacePlaceholders(const QString& text,
                            const std::vector<std::pair<QString, QString>>& values);

// One Python string literal in double quotes that evaluates to `text`.
QString pythonStringLiteral(const QString& text);

// The Python list literal for sys.argv: `[""]` when `args` is empty.
QString pythonArgvLiteral(const QStringList& args);

// The bootstrap script for the given console log path and command-line arguments.
QString bootstrapScript(const QString& consoleLogPath, const QStringList& args,
                        const QString& moduleName = QStringLiteral("main"));

// The exit code that the Python program reported: the trimmed text as a decimal integer,
// 0 when it is not one.
int parseExitCode(const QByteArray& reported);

} // namespace torvo::shell
