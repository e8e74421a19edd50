#pragma once
// The one debug-print function of the client: lines are printed only when debug printing is on
// (the "--debug" command-line switch).

#include <string_view>

namespace torvo {

// Prints `line` to standard error when debug printing is on.
void debugPrint(std::string_view line);
void setDebugPrinting(bool on);
bool debugPrinting();

} // namespace torvo
