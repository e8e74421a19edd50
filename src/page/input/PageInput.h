#pragma once

#include <QKeyEvent>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

namespace torvo {

// The data of a "keyboard_event" for a key press: JSON {"key", "shift", "ctrl", "alt", "meta"} with
// Qt's label of the key; none for the modifier keys themselves and for key releases.
std::optional<std::string> keyboardEventData(int key, Qt::KeyboardModifiers modifiers,
                                             bool pressed);

// The application's lifecycle, from running in front to ended.
enum class LifecycleState { Resumed, Inactive, Hidden, Paused, Detached };

LifecycleState lifecycleStateOf(Qt::ApplicationState state);

// The transitions reported when the application moves from one state to another, one per step
// through the states in between: "show", "resume", "hide", "inactive", "pause", "detach",
// "restart".
QStringList lifecycleTransitions(LifecycleState from, LifecycleState to);

} // namespace torvo
