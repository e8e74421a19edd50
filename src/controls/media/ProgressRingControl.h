#pragma once

#include "ProgressIndicator.h"

namespace torvo {

// "progressring": a circular progress indicator.
class ProgressRingControl : public ProgressIndicator {
    Q_OBJECT
    Q_PROPERTY(qreal strokeWidth MEMBER m_strokeWidth NOTIFY changed)
    // -1 inside the circle, 0 centred on it, 1 outside.
    Q_PROPERTY(qreal strokeAlign MEMBER m_strokeAlign NOTIFY changed)
    // Qt::PenCapStyle.
    Q_PROPERTY(int strokeCap MEMBER m_strokeCap NOTIFY changed)

protected:
    std::optional<QString> decode() override;

private:
    qreal m_strokeWidth = 4;
    qreal m_strokeAlign = 0;
    int m_strokeCap = Qt::SquareCap;
};

} // namespace torvo
