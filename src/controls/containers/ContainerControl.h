#pragma once

#include "factory/ControlObject.h"

#include <QColor>
#include <QEasingCurve>

namespace torvo {

// "container": a box with decoration, size, margin, padding, alignment and
// click, tap-down, long-press and hover handling.
class ContainerControl : public ControlObject {
    Q_OBJECT
    Q_PROPERTY(QColor bgColor MEMBER m_bgColor NOTIFY changed)
    Q_PROPERTY(QColor borderColor MEMBER m_borderColor NOTIFY changed)
    Q_PROPERTY(qreal borderWidth MEMBER m_borderWidth NOTIFY changed)
    Q_PROPERTY(qreal radius MEMBER m_radius NOTIFY changed)
    Q_PROPERTY(bool circle MEMBER m_circle NOTIFY changed)
    Q_PROPERTY(bool clip MEMBER m_clip NOTIFY changed)
    Q_PROPERTY(qreal boxWidth MEMBER m_width NOTIFY changed)
    Q_PROPERTY(qreal boxHeight MEMBER m_height NOTIFY changed)
    Q_PROPERTY(qreal leftPadding MEMBER m_leftPadding NOTIFY changed)
    Q_PROPERTY(qreal topPadding MEMBER m_topPadding NOTIFY changed)
    Q_PROPERTY(qreal rightPadding MEMBER m_rightPadding NOTIFY changed)
    Q_PROPERTY(qreal bottomPadding MEMBER m_bottomPadding NOTIFY changed)
    Q_PROPERTY(qreal leftMargin MEMBER m_leftMargin NOTIFY changed)
    Q_PROPERTY(qreal topMargin MEMBER m_topMargin NOTIFY changed)
    Q_PROPERTY(qreal rightMargin MEMBER m_rightMargin NOTIFY changed)
    Q_PROPERTY(qreal bottomMargin MEMBER m_bottomMargin NOTIFY changed)
    Q_PROPERTY(qreal alignmentX MEMBER m_alignmentX NOTIFY changed)
    Q_PROPERTY(qreal alignmentY MEMBER m_alignmentY NOTIFY changed)
    Q_PROPERTY(bool interactive MEMBER m_interactive NOTIFY changed)
    Q_PROPERTY(bool clickCursor MEMBER m_clickCursor NOTIFY changed)
    Q_PROPERTY(bool ink MEMBER m_ink NOTIFY changed)
    Q_PROPERTY(QColor inkColor MEMBER m_inkColor NOTIFY changed)
    Q_PROPERTY(bool ignoreInteractions MEMBER m_ignoreInteractions NOTIFY changed)
    Q_PROPERTY(int animationMs MEMBER m_animationMs NOTIFY changed)
    Q_PROPERTY(QEasingCurve animationCurve MEMBER m_animationCurve NOTIFY changed)
    Q_PROPERTY(QString imageSource MEMBER m_imageSource NOTIFY changed)
    Q_PROPERTY(qreal imageOpacity MEMBER m_imageOpacity NOTIFY changed)
public:
    // A tap: opens the URL when set, then sends "click" when "onclick" is true.
    Q_INVOKABLE void click();
    Q_INVOKABLE void tapDown(qreal lx, qreal ly, qreal gx, qreal gy);
    Q_INVOKABLE void longPress();
    Q_INVOKABLE void hover(bool entered);
    // An implicit animation of the box ended.
    Q_INVOKABLE void animationEnded();

protected:
    std::optional<QString> decode() override;

private:
    QColor m_bgColor = Qt::transparent;
    QColor m_borderColor = Qt::transparent;
    qreal m_borderWidth = 0;
    qreal m_radius = 0;
    bool m_circle = false;
    bool m_clip = false;
    qreal m_width = qQNaN(), m_height = qQNaN();
    qreal m_leftPadding = 0, m_topPadding = 0, m_rightPadding = 0, m_bottomPadding = 0;
    qreal m_leftMargin = 0, m_topMargin = 0, m_rightMargin = 0, m_bottomMargin = 0;
    qreal m_alignmentX = qQNaN(), m_alignmentY = qQNaN();
    bool m_interactive = false;
    bool m_clickCursor = false;
    bool m_ink = false;
    QColor m_inkColor;
    bool m_ignoreInteractions = false;
    int m_animationMs = 0;
    QEasingCurve m_animationCurve;
    QString m_imageSource;
    qreal m_imageOpacity = 1;
};

} // namespace torvo
