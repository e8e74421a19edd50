#pragma once

#include "ButtonControl.h"

namespace torvo {

// "floatingactionbutton": the material floating action button; extended with an icon and a
// text, small when "mini".
class FloatingActionButtonControl : public ButtonControl {
    Q_OBJECT
    Q_PROPERTY(bool mini MEMBER m_mini NOTIFY changed)
    // Invalid colors and NaN numbers leave the kit's own.
    Q_PROPERTY(QColor hoverColor MEMBER m_hoverColor NOTIFY changed)
    Q_PROPERTY(qreal elevation MEMBER m_elevation NOTIFY changed)
    Q_PROPERTY(qreal hoverElevation MEMBER m_hoverElevation NOTIFY changed)
    Q_PROPERTY(qreal shapeRadius MEMBER m_shapeRadius NOTIFY changed)
public:
    FloatingActionButtonControl() : ButtonControl(Kind::FloatingAction) {}

protected:
    std::optional<QString> decodeMaterial() override;

private:
    bool m_mini = false;
    QColor m_hoverColor;
    qreal m_elevation = qQNaN(), m_hoverElevation = qQNaN(), m_shapeRadius = qQNaN();
};

} // namespace torvo
