#pragma once

#include <QString>
#include <functional>

namespace torvo {

// Debug lines of the window and services layers. They go to one sink that the app root points at
// the client's debug-print function; until then they go to Qt's debug category "torvo.window".
void windowLog(const QString& line);
void setWindowLogSink(std::function<void(const QString&)> sink);

} // namespace torvo
