/*
 * Exposes the spinner's radius and animating state to QML. Until decode() runs they hold 10 and
 * true.
 */
#pragma once

#include "IndicatorControl.h"

namespace torvo {

// "cupertinoactivityindicator": the iOS-style spinner.
class CupertinoActivityIndicatorControl : public IndicatorControl {
    Q_OBJECT
    Q_PROPERTY(qreal radius MEMBER m_radius NOTIFY changed)
    Q_PROPERTY(bool animating MEMBER m_animating NOTIFY changed)

protected:
    std::optional<QString> decode() override;

private:
    qreal m_radius = 10;
    bool m_animating = true;
};

} // namespace torvo
