/*
 * Registers the "hapticfeedback" control, whose decode subscribes the control's id to backend
 * method calls. Each of the four known methods is only logged and answered with neither result nor
 * error; any other name gets an error reply. The destructor drops the subscription.
 */
#include "HapticFeedbackControl.h"

#include "factory/ControlRegistry.h"
#include "protocol/Debug.h"

namespace torvo {

TORVO_REGISTER_CONTROL(HapticFeedbackControl, "qrc:/torvo/controls/services/NonVisualView.qml",
                       "hapticfeedback")

HapticFeedbackControl::~HapticFeedbackControl() {
    // An empty id means decode never subscribed (for example, there was no backend), so there is
    // nothing to remove.
    if (ControlBackend* b = backend(); b && !m_subscribed.empty()) {
        b->unsubscribeMethods(m_subscribed);
    }
}

std::optional<QString> HapticFeedbackControl::decode() {
    logBuild("HapticFeedback");
    ControlBackend* b = backend();
    if (!b) {
        return std::nullopt;
    }
    m_subscribed = control().id;
    b->subscribeMethods(m_subscribed, [](const std::string& method, const StringMap&,
                                         MethodReply reply) {
        static const char* kinds[] = {"heavy_impact", "light_impact", "medium_impact", "vibrate"};
        // A name outside the list, such as "pulse", is answered with "unknown method pulse"
        // instead of success.
        if (std::find(std::begin(kinds), std::end(kinds), method) == std::end(kinds)) {
            if (reply) {
                reply(std::nullopt, "unknown method " + method);
            }
            return;
        }
        debugPrint("HapticFeedback." + method + "(): no haptic feedback on this desktop");
        if (reply) {
            reply(std::nullopt, std::nullopt);
        }
    });
    return std::nullopt;
}

} // namespace torvo
