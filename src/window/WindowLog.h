#pragma once

#include <QString>
#include <functional>

namespace torvo {

// Debug lines of the window, services and page layers: the client's debug-print function, or
// another sink (tests read the lines through one).
void windowLog(const QString& line);
void setWindowLogSink(std::function<void(const QString&)> sink);

} // namespace torvo
