#pragma once

#include "factory/ControlObject.h"

#include <QColor>
#include <QEasingCurve>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>

namespace torvo {

// "container": a box with decoration, size, margin, padding, alignment and
// click, tap-down, long-press and hover handling.
class ContainerControl : public ControlObject {
    Q_OBJECT
    // The decoration (a BoxDecoration for DecorationPaint) and the one in front.
    Q_PROPERTY(QVariant decoration MEMBER m_decoration NOTIFY changed)
    Q_PROPERTY(QVariant foreground MEMBER m_foreground NOTIFY changed)
    // The plain background colour apart, so that the view can animate it.
    Q_PROPERTY(QColor bgColor MEMBER m_bgColor NOTIFY changed)
    Q_PROPERTY(bool dark MEMBER m_dark NOTIFY changed)
    // True when the decoration is a colour with at most one radius and one border for
    // all sides: the view draws it as a scene-graph rectangle, not painted.
    Q_PROPERTY(bool simpleDecoration MEMBER m_simple NOTIFY changed)
    Q_PROPERTY(qreal borderWidth MEMBER m_borderWidth NOTIFY changed)
    Q_PROPERTY(QColor borderColor MEMBER m_borderColor NOTIFY changed)
    // The largest corner radius (ink ripple and clipping).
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
    // A decoration image from the network, shown by the view ("" when none).
    Q_PROPERTY(QString networkImage MEMBER m_networkImage NOTIFY changed)
    Q_PROPERTY(qreal imageOpacity MEMBER m_imageOpacity NOTIFY changed)
    // Image.Stretch (0), PreserveAspectFit (1), PreserveAspectCrop (2), Pad (3).
    Q_PROPERTY(int imageFillMode MEMBER m_imageFillMode NOTIFY changed)
    // "colorFilter": the colour and the blend mode as shadermask.frag numbers it; -1
    // when there is no filter.
    Q_PROPERTY(QColor filterColor MEMBER m_filterColor NOTIFY changed)
    Q_PROPERTY(int filterMode MEMBER m_filterMode NOTIFY changed)
public:
    bool readsChildAttributes() const override { return false; }
    // The view's box: its size, spacing, alignment, clipping, input and animation are
    // set from here after each decoding (cheaper than one binding each for every
    // container on a page).
    Q_INVOKABLE void attachBox(QQuickItem* box);
    // A tap: opens the URL when set, then sends "click" when "onclick" is true.
    Q_INVOKABLE void click();
    Q_INVOKABLE void tapDown(qreal lx, qreal ly, qreal gx, qreal gy);
    Q_INVOKABLE void longPress();
    Q_INVOKABLE void hover(bool entered);
    // An implicit animation of the box ended.
    Q_INVOKABLE void animationEnded();

    // A container that only lays out and fills (a plain decoration, no input, image,
    // foreground, filter or animation) is made in C++: the box, a rectangle and its content.
    bool usesNativeView() const override;
    QQuickItem* createNativeView(QQuickItem* parent) override;
    void updateNativeView(QQuickItem* view) override;

protected:
    std::optional<QString> decode() override;

private:
    void applyToBox();

    QPointer<QQuickItem> m_box;
    // The rectangle of a native view; made when there is something to fill or outline.
    QPointer<QQuickItem> m_fill;
    bool m_fillOutlined = false;
    QVariant m_decoration;
    QVariant m_foreground;
    QColor m_bgColor = Qt::transparent;
    bool m_dark = false;
    qreal m_radius = 0;
    bool m_simple = true;
    qreal m_borderWidth = 0;
    QColor m_borderColor;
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
    QString m_networkImage;
    qreal m_imageOpacity = 1;
    int m_imageFillMode = 1;
    QColor m_filterColor;
    int m_filterMode = -1;
};

} // namespace torvo
