#pragma once

#include "controls/text/ThemedControl.h"

#include <QColor>
#include <QVariantList>
#include <QVariantMap>

namespace torvo {

// "image": a raster or SVG picture from base64 bytes, an inline SVG document, a file or a URL,
// fitted, tiled, tinted, blurred and clipped; the child "error_content" stands in when the file or URL
// cannot be loaded.
class ImageControl : public ThemedControl {
    Q_OBJECT
    Q_PROPERTY(QString src MEMBER m_src NOTIFY changed)
    Q_PROPERTY(QString srcBase64 MEMBER m_srcBase64 NOTIFY changed)
    Q_PROPERTY(QString pageUri MEMBER m_pageUri NOTIFY changed)
    Q_PROPERTY(QString assetsDir MEMBER m_assetsDir NOTIFY changed)
    // NaN: the picture's own size.
    Q_PROPERTY(qreal boxWidth MEMBER m_width NOTIFY changed)
    Q_PROPERTY(qreal boxHeight MEMBER m_height NOTIFY changed)
    Q_PROPERTY(QString fit MEMBER m_fit NOTIFY changed)
    Q_PROPERTY(QString repeat MEMBER m_repeat NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)
    Q_PROPERTY(QString colorBlendMode MEMBER m_blendMode NOTIFY changed)
    Q_PROPERTY(QVariantList borderRadius MEMBER m_radii NOTIFY changed)
    Q_PROPERTY(QString filterQuality MEMBER m_filterQuality NOTIFY changed)
    // 1, 0, or -1 for the source's default.
    Q_PROPERTY(int gaplessPlayback MEMBER m_gapless NOTIFY changed)
    // {"sigmaX", "sigmaY", "tileMode"}; empty for no blur.
    Q_PROPERTY(QVariantMap blur MEMBER m_blur NOTIFY changed)
    Q_PROPERTY(QString semanticsLabel MEMBER m_semanticsLabel NOTIFY changed)
    Q_PROPERTY(bool excludeFromSemantics MEMBER m_excludeFromSemantics NOTIFY changed)
    Q_PROPERTY(QString errorContentId READ errorContentId NOTIFY changed)
public:
    QString errorContentId() const { return contentId(QStringLiteral("error_content")); }

protected:
    std::optional<QString> decode() override;

private:
    QString m_src, m_srcBase64, m_pageUri, m_assetsDir, m_fit, m_repeat, m_blendMode;
    qreal m_width = qQNaN(), m_height = qQNaN();
    QColor m_color;
    QVariantList m_radii;
    QString m_filterQuality;
    int m_gapless = -1;
    QVariantMap m_blur;
    QString m_semanticsLabel;
    bool m_excludeFromSemantics = false;
};

} // namespace torvo
