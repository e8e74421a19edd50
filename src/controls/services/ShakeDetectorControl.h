#pragma once

#include "factory/ControlObject.h"
#include "services/ShakeDetector.h"

#include <memory>

namespace torvo {

// "shakedetector": sends "shake" when the accelerometer reports shakes ("minimumShakeCount",
// "shakeSlopTimeMs", "shakeCountResetTimeMs", "shakeThresholdGravity"). A change of any of them
// starts a new detector; the detector stops with the element. Without an accelerometer (most
// desktops) the detector logs that and never fires.
class ShakeDetectorControl : public ControlObject {
    Q_OBJECT
public:
    ShakeDetector* detector() const { return m_detector.get(); }

protected:
    std::optional<QString> decode() override;

private:
    std::unique_ptr<ShakeDetector> m_detector;
    ShakeSettings m_settings;
};

} // namespace torvo
