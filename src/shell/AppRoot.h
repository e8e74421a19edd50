#pragma once

#include "Shell.h"

namespace torvo::shell {

// Creates the app root (TorvoApp) filling `holder`, pointed at the running Python program.
QQuickItem* createTorvoAppRoot(QQmlEngine* engine, QQuickItem* holder,
                               const AppRootSettings& settings);

// Whether the app root has registered with the Python side (its first page has arrived).
bool isAppRootRegistered(const QQuickItem* appRoot);

// The error text the app root's session holds ("" when none).
QString appRootError(const QQuickItem* appRoot);

// Changes whenever a control's element is rebuilt.
quint64 renderActivity();

} // namespace torvo::shell
