#pragma once

#include "controls/text/ThemedControl.h"

#include <QColor>

namespace torvo {

// "progressbar": a linear progress indicator, determinate with "value" in 0..1, else moving.
class ProgressBarControl : public ThemedControl {
    Q_OBJECT
    // Negative: indeterminate.
    Q_PROPERTY(qreal value MEMBER m_value NOTIFY changed)
    Q_PROPERTY(qreal minHeight MEMBER m_minHeight NOTIFY changed)
    // Invalid: the theme's.
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)
    Q_PROPERTY(QColor bgColor MEMBER m_bgColor NOTIFY changed)
    Q_PROPERTY(qreal radius MEMBER m_radius NOTIFY changed)
    Q_PROPERTY(QString semanticsLabel MEMBER m_semanticsLabel NOTIFY changed)
    Q_PROPERTY(QString semanticsValue MEMBER m_semanticsValue NOTIFY changed)

protected:
    std::optional<QString> decode() override;

private:
    qreal m_value = -1;
    qreal m_minHeight = 4;
    QColor m_color, m_bgColor;
    qreal m_radius = 0;
    QString m_semanticsLabel, m_semanticsValue;
};

} // namespace torvo
