#pragma once

#include "Shell.h"

namespace torvo::shell {

// Creates the app root (TorvoApp) filling `holder`, pointed at the running Python program.
QQuickItem* createTorvoAppRoot(QQmlEngine* engine, QQuickItem* holder,
                               const AppRootSettings& settings);

} // namespace torvo::shell
