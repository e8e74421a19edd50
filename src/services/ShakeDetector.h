#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QAccelerometer;

namespace torvo {

struct ShakeSettings {
    int minimumShakeCount = 1;
    int shakeSlopTimeMs = 500;
    int shakeCountResetTimeMs = 3000;
    double shakeThresholdGravity = 2.7;
    bool operator==(const ShakeSettings&) const = default;
};

// Counts shakes in accelerometer readings: a reading stronger than the threshold (in g) counts as
// a shake unless it comes within the slop time of the last counted one; the count starts over
// when the last shake is older than the reset time; from the minimum count on, every counted shake
// calls back.
class ShakeDetector : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    ShakeDetector(ShakeSettings settings, Callback onShake, QObject* parent = nullptr);
    ~ShakeDetector() override;

    // Starts reading the accelerometer, when the machine has one; false otherwise.
    bool startListening(qint64 nowMs);
    void stopListening();

    // One reading in m/s².
    void onReading(double x, double y, double z, qint64 nowMs);

    int shakeCount() const { return m_count; }

private:
    ShakeSettings m_settings;
    Callback m_onShake;
    qint64 m_lastShakeMs = 0;
    int m_count = 0;
    std::unique_ptr<QAccelerometer> m_sensor;
};

} // namespace torvo
