#pragma once

#include "ButtonControl.h"

namespace torvo {

// "iconbutton": the material icon button, with a selected icon, its own state colors and an
// optional filled circle behind it.
class IconButtonControl : public StateColorButtonControl {
    Q_OBJECT
    Q_PROPERTY(QString selectedIconGlyph MEMBER m_selectedIconGlyph NOTIFY changed)
    Q_PROPERTY(QString selectedIconFamily MEMBER m_selectedIconFamily NOTIFY changed)
    // Invalid colors leave the kit's own.
    Q_PROPERTY(QColor selectedIconColor MEMBER m_selectedIconColor NOTIFY changed)
    Q_PROPERTY(QColor disabledColor MEMBER m_disabledColor NOTIFY changed)
    // The button's size limits ("sizeConstraints"); 0 and infinity when none.
    Q_PROPERTY(qreal minWidth MEMBER m_minWidth NOTIFY changed)
    Q_PROPERTY(qreal minHeight MEMBER m_minHeight NOTIFY changed)
    Q_PROPERTY(qreal maxWidth MEMBER m_maxWidth NOTIFY changed)
    Q_PROPERTY(qreal maxHeight MEMBER m_maxHeight NOTIFY changed)
    // Visual density steps ("visualDensity"): NaN leaves the theme's.
    Q_PROPERTY(qreal density MEMBER m_density NOTIFY changed)
public:
    IconButtonControl() : StateColorButtonControl(Kind::Icon) {}

protected:
    std::optional<QString> decodeMaterial() override;

private:
    QString m_selectedIconGlyph, m_selectedIconFamily;
    QColor m_selectedIconColor, m_disabledColor;
    qreal m_minWidth = 0, m_minHeight = 0;
    qreal m_maxWidth = qInf(), m_maxHeight = qInf();
    qreal m_density = qQNaN();
};

// The kit's density steps of a visual density name.
qreal densitySteps(VisualDensity density);

} // namespace torvo
