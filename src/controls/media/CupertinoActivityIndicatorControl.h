#pragma once

#include "controls/text/ThemedControl.h"

#include <QColor>

namespace torvo {

// "cupertinoactivityindicator": the iOS-style spinner.
class CupertinoActivityIndicatorControl : public ThemedControl {
    Q_OBJECT
    Q_PROPERTY(qreal radius MEMBER m_radius NOTIFY changed)
    Q_PROPERTY(bool animating MEMBER m_animating NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)

protected:
    std::optional<QString> decode() override;

private:
    qreal m_radius = 10;
    bool m_animating = true;
    QColor m_color;
};

} // namespace torvo
