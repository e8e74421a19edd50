#pragma once

#include "controls/text/ThemedControl.h"

#include <QColor>

namespace torvo {

// "circleavatar": a circle of a colour with a background and a foreground picture and a
// "content" child in the middle; pictures that fail to load send "imageError".
class CircleAvatarControl : public ThemedControl {
    Q_OBJECT
    Q_PROPERTY(QString foregroundSrc MEMBER m_foreground NOTIFY changed)
    Q_PROPERTY(QString backgroundSrc MEMBER m_background NOTIFY changed)
    Q_PROPERTY(QString pageUri MEMBER m_pageUri NOTIFY changed)
    Q_PROPERTY(QString assetsDir MEMBER m_assetsDir NOTIFY changed)
    Q_PROPERTY(QColor bgColor MEMBER m_bgColor NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)
    Q_PROPERTY(qreal diameter MEMBER m_diameter NOTIFY changed)
public:
    // A picture failed to load: `which` is "foreground" or "background".
    Q_INVOKABLE void imageError(const QString& which);

protected:
    std::optional<QString> decode() override;

private:
    QString m_foreground, m_background, m_pageUri, m_assetsDir;
    QColor m_bgColor, m_color;
    qreal m_diameter = 40;
};

} // namespace torvo
