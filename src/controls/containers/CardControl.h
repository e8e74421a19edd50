#pragma once

#include "factory/ControlObject.h"

#include <QColor>

namespace torvo {

// "card": a Material card (elevated, filled or outlined) around its "content"
// child, with a margin (4 by default) and an optional shape.
class CardControl : public ControlObject {
    Q_OBJECT
    Q_PROPERTY(QString variant MEMBER m_variant NOTIFY changed)
    // NaN: the variant's own elevation.
    Q_PROPERTY(qreal elevation MEMBER m_elevation NOTIFY changed)
    Q_PROPERTY(qreal radius MEMBER m_radius NOTIFY changed)
    Q_PROPERTY(bool stadium MEMBER m_stadium NOTIFY changed)
    Q_PROPERTY(qreal leftMargin MEMBER m_leftMargin NOTIFY changed)
    Q_PROPERTY(qreal topMargin MEMBER m_topMargin NOTIFY changed)
    Q_PROPERTY(qreal rightMargin MEMBER m_rightMargin NOTIFY changed)
    Q_PROPERTY(qreal bottomMargin MEMBER m_bottomMargin NOTIFY changed)
    // Invalid colours: the theme's.
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)
    Q_PROPERTY(QColor shadowColor MEMBER m_shadowColor NOTIFY changed)
    Q_PROPERTY(QColor surfaceTintColor MEMBER m_surfaceTintColor NOTIFY changed)
    Q_PROPERTY(bool clip MEMBER m_clip NOTIFY changed)
    Q_PROPERTY(bool borderOnForeground MEMBER m_borderOnForeground NOTIFY changed)

protected:
    std::optional<QString> decode() override;

private:
    QString m_variant = QStringLiteral("elevated");
    qreal m_elevation = qQNaN();
    qreal m_radius = 12;
    bool m_stadium = false;
    qreal m_leftMargin = 4, m_topMargin = 4, m_rightMargin = 4, m_bottomMargin = 4;
    QColor m_color, m_shadowColor, m_surfaceTintColor;
    bool m_clip = false;
    bool m_borderOnForeground = true;
};

} // namespace torvo
