#pragma once

#include "ProgressIndicator.h"

namespace torvo {

// "progressbar": a linear progress indicator, determinate with "value" in 0..1, else moving.
class ProgressBarControl : public ProgressIndicator {
    Q_OBJECT
    Q_PROPERTY(qreal minHeight MEMBER m_minHeight NOTIFY changed)
    Q_PROPERTY(qreal radius MEMBER m_radius NOTIFY changed)

protected:
    std::optional<QString> decode() override;

private:
    qreal m_minHeight = 4;
    qreal m_radius = 0;
};

} // namespace torvo
