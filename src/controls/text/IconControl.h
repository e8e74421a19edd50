#pragma once

#include "ThemedControl.h"

#include <QColor>
#include <QVariantList>

namespace torvo {

// "icon": a glyph of the Material or the iOS-style icon font, by name.
class IconControl : public ThemedControl {
    Q_OBJECT
    Q_PROPERTY(QString name MEMBER m_name NOTIFY changed)
    Q_PROPERTY(qreal size MEMBER m_size NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)
    Q_PROPERTY(QString semanticsLabel MEMBER m_semanticsLabel NOTIFY changed)
    // Shadows under the glyph: {color, x, y, blur} each.
    Q_PROPERTY(QVariantList shadows MEMBER m_shadows NOTIFY changed)

protected:
    std::optional<QString> decode() override;

private:
    QString m_name;
    qreal m_size = 24;
    QColor m_color;
    QString m_semanticsLabel;
    QVariantList m_shadows;
};

} // namespace torvo
