/*
 * Turns Qt input and application-state changes into the page's event data: a JSON payload for a
 * key press, and the names of the lifecycle steps between two states. lifecycleStateOf maps Qt's
 * application state to a LifecycleState, and lifecycleTransitions relies on the order of that
 * enum's values to walk through the states in between.
 */
#include "PageInput.h"

#include <QKeySequence>
#include <nlohmann/json.hpp>

namespace torvo {

std::optional<std::string> keyboardEventData(int key, Qt::KeyboardModifiers modifiers,
                                             bool pressed) {
    // Only presses produce data; a release returns none.
    if (!pressed)
        return std::nullopt;
    // A modifier pressed on its own, an unknown key or key code 0 produces no event; modifiers are
    // reported only through the flags of another key.
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_Hyper_L:
    case Qt::Key_Hyper_R:
    case Qt::Key_unknown:
    case 0:
        return std::nullopt;
    default:
        break;
    }
    // PortableText gives Qt's locale-independent label, such as "F5"; a key Qt cannot name gives
    // an empty label and no event.
    QString label = QKeySequence(key).toString(QKeySequence::PortableText);
    if (label.isEmpty())
        return std::nullopt;
    nlohmann::ordered_json data;
    data["key"] = label.toStdString();
    data["shift"] = modifiers.testFlag(Qt::ShiftModifier);
    data["ctrl"] = modifiers.testFlag(Qt::ControlModifier);
    data["alt"] = modifiers.testFlag(Qt::AltModifier);
    data["meta"] = modifiers.testFlag(Qt::MetaModifier);
    return data.dump();
}

LifecycleState lifecycleStateOf(Qt::ApplicationState state) {
    switch (state) {
    case Qt::ApplicationActive:
        return LifecycleState::Resumed;
    case Qt::ApplicationInactive:
        return LifecycleState::Inactive;
    case Qt::ApplicationHidden:
        return LifecycleState::Hidden;
    case Qt::ApplicationSuspended:
        return LifecycleState::Paused;
    }
    // Reached only for a value outside Qt's four states, which is treated as inactive.
    return LifecycleState::Inactive;
}

QStringList lifecycleTransitions(LifecycleState from, LifecycleState to) {
    QStringList out;
    // The enum values Resumed=0 to Detached=4 serve as indices: down[i] names the step from state
    // i to i+1, and up[i] names the step from i+1 back to i. For example, Paused (3) to Resumed
    // (0) gives restart, show, resume, and Resumed to Paused gives inactive, hide, pause.
    int at = int(from);
    const int target = int(to);
    // Down: resumed → inactive → hidden → paused → detached; up the other way.
    static const char* down[] = {"inactive", "hide", "pause", "detach"};
    static const char* up[] = {"resume", "show", "restart"};
    while (at < target) {
        out << down[at];
        ++at;
    }
    // The upper bound means leaving Detached (4) reports nothing, and it keeps up[at - 1] within
    // its three entries.
    while (at > target && at <= int(LifecycleState::Paused)) {
        out << up[at - 1];
        --at;
    }
    return out;
}

} // namespace torvo
