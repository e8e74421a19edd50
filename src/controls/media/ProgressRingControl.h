#pragma once

#include "controls/text/ThemedControl.h"

#include <QColor>

namespace torvo {

// "progressring": a circular progress indicator.
class ProgressRingControl : public ThemedControl {
    Q_OBJECT
    Q_PROPERTY(qreal value MEMBER m_value NOTIFY changed)
    Q_PROPERTY(qreal strokeWidth MEMBER m_strokeWidth NOTIFY changed)
    // -1 inside the circle, 0 centred on it, 1 outside.
    Q_PROPERTY(qreal strokeAlign MEMBER m_strokeAlign NOTIFY changed)
    // Qt::PenCapStyle.
    Q_PROPERTY(int strokeCap MEMBER m_strokeCap NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)
    Q_PROPERTY(QColor bgColor MEMBER m_bgColor NOTIFY changed)
    Q_PROPERTY(QString semanticsLabel MEMBER m_semanticsLabel NOTIFY changed)
    Q_PROPERTY(QString semanticsValue MEMBER m_semanticsValue NOTIFY changed)

protected:
    std::optional<QString> decode() override;

private:
    qreal m_value = -1;
    qreal m_strokeWidth = 4;
    qreal m_strokeAlign = 0;
    int m_strokeCap = Qt::SquareCap;
    QColor m_color, m_bgColor;
    QString m_semanticsLabel, m_semanticsValue;
};

} // namespace torvo
