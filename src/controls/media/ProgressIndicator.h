#pragma once

#include "IndicatorControl.h"

namespace torvo {

// What the linear and the circular progress indicator share: the value, the track colour and
// the semantics.
class ProgressIndicator : public IndicatorControl {
    Q_OBJECT
    // 0..1; negative: indeterminate.
    Q_PROPERTY(qreal value MEMBER m_value NOTIFY changed)
    // Invalid: the theme's.
    Q_PROPERTY(QColor bgColor MEMBER m_bgColor NOTIFY changed)
    Q_PROPERTY(QString semanticsLabel MEMBER m_semanticsLabel NOTIFY changed)
    Q_PROPERTY(QString semanticsValue MEMBER m_semanticsValue NOTIFY changed)

protected:
    // Decodes the shared attributes; the error text of a bad colour.
    std::optional<QString> decodeProgress();

private:
    qreal m_value = -1;
    QColor m_bgColor;
    QString m_semanticsLabel, m_semanticsValue;
};

} // namespace torvo
