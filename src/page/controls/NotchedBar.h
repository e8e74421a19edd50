#pragma once

#include <QColor>
#include <QPainterPath>
#include <QQuickPaintedItem>

namespace torvo {

// The surface of a bottom app bar: its colour over the whole item, less a notch around a
// floating button docked on it. The notch follows `notchRect` (the button, in this item's
// coordinates) widened by `notchMargin`: a circle ("circular") or the button's rounded
// rectangle ("auto").
class NotchedBar : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)
    Q_PROPERTY(QString notch MEMBER m_notch NOTIFY changed)
    Q_PROPERTY(QRectF notchRect MEMBER m_notchRect NOTIFY changed)
    Q_PROPERTY(qreal notchMargin MEMBER m_notchMargin NOTIFY changed)
    // The corner radius of the button for an "auto" notch.
    Q_PROPERTY(qreal buttonRadius MEMBER m_buttonRadius NOTIFY changed)
public:
    explicit NotchedBar(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;

    // The outline of the bar of `size`: the rectangle less the notch, if any.
    static QPainterPath outline(QSizeF size, const QString& notch, QRectF notchRect, qreal margin,
                                qreal buttonRadius);

signals:
    void changed();

private:
    QColor m_color;
    QString m_notch;
    QRectF m_notchRect;
    qreal m_notchMargin = 4;
    qreal m_buttonRadius = 16;
};

} // namespace torvo
