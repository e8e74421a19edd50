#pragma once

#include "ButtonControl.h"

namespace torvo {

// "iconbutton": the material icon button, with a selected icon, its own state colors and an
// optional filled circle behind it.
class IconButtonControl : public ButtonControl {
    Q_OBJECT
    Q_PROPERTY(QString selectedIconGlyph MEMBER m_selectedIconGlyph NOTIFY changed)
    Q_PROPERTY(QString selectedIconFamily MEMBER m_selectedIconFamily NOTIFY changed)
    // Invalid colors leave the kit's own.
    Q_PROPERTY(QColor selectedIconColor MEMBER m_selectedIconColor NOTIFY changed)
    Q_PROPERTY(QColor hoverColor MEMBER m_hoverColor NOTIFY changed)
    Q_PROPERTY(QColor focusColor MEMBER m_focusColor NOTIFY changed)
    Q_PROPERTY(QColor pressedColor MEMBER m_pressedColor NOTIFY changed)
    Q_PROPERTY(QColor disabledColor MEMBER m_disabledColor NOTIFY changed)
public:
    IconButtonControl() : ButtonControl(Kind::Icon) {}

protected:
    std::optional<QString> decodeMaterial() override;

private:
    QString m_selectedIconGlyph, m_selectedIconFamily;
    QColor m_selectedIconColor, m_hoverColor, m_focusColor, m_pressedColor, m_disabledColor;
};

} // namespace torvo
