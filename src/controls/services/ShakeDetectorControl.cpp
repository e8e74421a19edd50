/*
 * Registers the "shakedetector" control, whose decode reads the shake settings. Counts and times
 * are clamped to 0..1e9, so -5 becomes 0, and a NaN or infinite gravity threshold falls back to
 * 2.7. A detector is rebuilt only when none exists or the settings differ; its callback sends
 * "shake" only while the control still exists.
 */
#include "ShakeDetectorControl.h"

#include "factory/ControlRegistry.h"

#include <QDateTime>
#include <QPointer>
#include <cmath>

namespace torvo {

TORVO_REGISTER_CONTROL(ShakeDetectorControl, "qrc:/torvo/controls/services/NonVisualView.qml",
                       "shakedetector")

std::optional<QString> ShakeDetectorControl::decode() {
    logBuild("ShakeDetector");
    const Control& c = control();
    ShakeSettings s;
    auto count = [&](const char* name, std::int64_t fallback) {
        return int(std::clamp<std::int64_t>(c.attrInt(name, fallback), 0, 1'000'000'000));
    };
    s.minimumShakeCount = count("minimumshakecount", 1);
    s.shakeSlopTimeMs = count("shakesloptimems", 500);
    s.shakeCountResetTimeMs = count("shakecountresettimems", 3000);
    const double g = c.attrDouble("shakethresholdgravity", 2.7);
    s.shakeThresholdGravity = std::isfinite(g) ? g : 2.7;
    if (m_detector && s == m_settings) {
        return std::nullopt;
    }
    m_settings = s;
    // Resetting first ends the old detector before the new one starts listening.
    m_detector.reset(); // stops the previous one
    QPointer<ShakeDetectorControl> self(this);
    m_detector = std::make_unique<ShakeDetector>(s, [self] {
        if (self) {
            self->triggerEvent(QStringLiteral("shake"));
        }
    });
    m_detector->startListening(QDateTime::currentMSecsSinceEpoch());
    return std::nullopt;
}

} // namespace torvo
