/*
 * Turns accelerometer readings into shake callbacks. startListening records the start time as the
 * last shake, creates the sensor and forwards each reading with the current wall-clock time to
 * onReading. onReading applies the threshold, slop and reset rules from ShakeSettings and keeps
 * the running count. stopListening, which the destructor also runs, stops and drops the sensor.
 */
#include "ShakeDetector.h"

#include "window/WindowLog.h"

#include <QAccelerometer>
#include <QDateTime>
#include <QSensor>
#include <cmath>

namespace torvo {

namespace {
constexpr double kStandardGravity = 9.80665;
}

ShakeDetector::ShakeDetector(ShakeSettings settings, Callback onShake, QObject* parent)
    : QObject(parent), m_settings(settings), m_onShake(std::move(onShake)) {}

ShakeDetector::~ShakeDetector() {
    stopListening();
}

bool ShakeDetector::startListening(qint64 nowMs) {
    m_lastShakeMs = nowMs;
    if (QSensor::sensorsForType(QAccelerometer::sensorType).isEmpty()) {
        windowLog("ShakeDetector: no accelerometer on this machine");
        return false;
    }
    m_sensor = std::make_unique<QAccelerometer>();
    connect(m_sensor.get(), &QAccelerometer::readingChanged, this, [this] {
        if (auto* r = m_sensor->reading())
            onReading(r->x(), r->y(), r->z(), QDateTime::currentMSecsSinceEpoch());
    });
    if (!m_sensor->start()) {
        windowLog("ShakeDetector: the accelerometer did not start");
        m_sensor.reset();
        return false;
    }
    return true;
}

void ShakeDetector::stopListening() {
    if (m_sensor) {
        m_sensor->stop();
        m_sensor.reset();
    }
}

void ShakeDetector::onReading(double x, double y, double z, qint64 nowMs) {
    // Converts the reading to g. Example: (0, 0, 29.42) m/s² is about 3.0 g, above the default
    // 2.7.
    const double g =
        std::sqrt(std::pow(x / kStandardGravity, 2) + std::pow(y / kStandardGravity, 2) +
                  std::pow(z / kStandardGravity, 2));
    // The negated comparison also rejects a NaN magnitude.
    if (!(g > m_settings.shakeThresholdGravity))
        return;
    if (nowMs < m_lastShakeMs + m_settings.shakeSlopTimeMs)
        return;
    // With the defaults, a shake at 1200 ms after one at 1000 ms is ignored as slop. A shake at
    // 5000 ms after one at 1000 ms starts the count over at 1.
    if (m_lastShakeMs + m_settings.shakeCountResetTimeMs < nowMs)
        m_count = 0;
    m_lastShakeMs = nowMs;
    ++m_count;
    if (m_count >= m_settings.minimumShakeCount && m_onShake)
        m_onShake();
}

} // namespace torvo
