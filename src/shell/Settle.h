#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QQuickWindow;

namespace torvo::shell {

// A counter that changes whenever the client's content changes (controls rebuilt).
using ActivityCounter = std::function<quint64()>;

// Calls `done(true)` once the window's content has settled: the activity counter has not
// changed and no frame has been drawn for `quietMs`, and, when the window is on screen, a frame
// has been drawn after the last change. Running animations draw frames, so they are waited
// for. Calls `done(false)` when that does not happen within `timeoutMs`. The wait ends silently
// when `context` goes away.
void whenSettled(QQuickWindow* window, const ActivityCounter& activity, int timeoutMs,
                 QObject* context, std::function<void(bool settled)> done, int quietMs = 150);

} // namespace torvo::shell
