#pragma once

#include <QString>

namespace torvo::shell {

// Turns the client's debug printing on or off (it is off unless the client was started
// with "--debug"): every logging category under "torvo." follows this switch.
void setDebugPrinting(bool enabled);
bool debugPrinting();

// The shell's debug line.
void shellLog(const QString& line);

} // namespace torvo::shell
