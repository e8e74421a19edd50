#pragma once

#include "factory/ControlObject.h"

namespace torvo {

// "hapticfeedback": methods "heavy_impact", "light_impact", "medium_impact" and "vibrate". The
// desktop has no haptic actuator: each call is logged and answered, and has no other effect.
class HapticFeedbackControl : public ControlObject {
    Q_OBJECT
public:
    ~HapticFeedbackControl() override;

protected:
    std::optional<QString> decode() override;

private:
    std::string m_subscribed;
};

} // namespace torvo
