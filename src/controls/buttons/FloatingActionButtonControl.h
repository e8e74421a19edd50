#pragma once

#include "ButtonControl.h"

namespace torvo {

// "floatingactionbutton": the material floating action button; extended with an icon and a
// text, small when "mini".
class FloatingActionButtonControl : public StateColorButtonControl {
    Q_OBJECT
    Q_PROPERTY(bool mini MEMBER m_mini NOTIFY changed)
    // NaN numbers leave the kit's own.
    Q_PROPERTY(qreal elevation MEMBER m_elevation NOTIFY changed)
    Q_PROPERTY(qreal hoverElevation MEMBER m_hoverElevation NOTIFY changed)
    Q_PROPERTY(qreal focusElevation MEMBER m_focusElevation NOTIFY changed)
    Q_PROPERTY(qreal highlightElevation MEMBER m_highlightElevation NOTIFY changed)
    Q_PROPERTY(qreal disabledElevation MEMBER m_disabledElevation NOTIFY changed)
    Q_PROPERTY(qreal shapeRadius MEMBER m_shapeRadius NOTIFY changed)
public:
    FloatingActionButtonControl() : StateColorButtonControl(Kind::FloatingAction) {}

protected:
    std::optional<QString> decodeMaterial() override;

private:
    bool m_mini = false;
    qreal m_elevation = qQNaN(), m_hoverElevation = qQNaN(), m_focusElevation = qQNaN(),
          m_highlightElevation = qQNaN(), m_disabledElevation = qQNaN(), m_shapeRadius = qQNaN();
};

} // namespace torvo
