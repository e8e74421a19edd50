#pragma once

#include <QString>

namespace torvo::shell {

// Turns the client's debug printing on or off (it is off unless the client was started
// with "--debug"): the client's debug-print function and every Qt logging category under
// "torvo." follow this switch.
void setDebugPrinting(bool enabled);

// The shell's debug line, through the client's debug-print function.
void shellLog(const QString& line);

} // namespace torvo::shell
