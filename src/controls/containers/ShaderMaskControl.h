#pragma once

#include "decode/Geometry.h"
#include "factory/ControlObject.h"

namespace torvo {

// "shadermask": the content child combined with a gradient ("shader") drawn
// over the content's bounds, by "blendMode" (modulate by default), clipped to
// "borderRadius" when given.
class ShaderMaskControl : public ControlObject {
    Q_OBJECT
    // A decoration holding only the gradient, for DecorationPaint.
    Q_PROPERTY(QVariant gradient READ gradient NOTIFY changed)
    // The blend mode as the mask shader numbers it (see ShaderMaskControl.qml).
    Q_PROPERTY(int blendMode MEMBER m_blendMode NOTIFY changed)
    Q_PROPERTY(qreal radius MEMBER m_radius NOTIFY changed)
public:
    QVariant gradient() const;

protected:
    std::optional<QString> decode() override;

private:
    std::optional<Gradient> m_gradient;
    int m_blendMode = 0;
    qreal m_radius = 0;
};

} // namespace torvo
