#pragma once

#include "decode/Decoration.h"

#include <QBrush>
#include <QPainterPath>
#include <QQuickPaintedItem>

namespace torvo {

// Paints a box decoration over its whole area: shadows, colour or gradient,
// image and border, in the decoration's shape with its corner radii. The
// colour may be given apart (`fillColor`) so that views can animate it.
class DecorationPaint : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QVariant decoration READ decoration WRITE setDecoration NOTIFY decorationChanged)
    // Replaces the decoration's colour when valid.
    Q_PROPERTY(QColor fillColor MEMBER m_fillColor NOTIFY decorationChanged)
    // The brightness dynamic colours resolve against.
    Q_PROPERTY(bool dark MEMBER m_dark NOTIFY decorationChanged)
public:
    explicit DecorationPaint(QQuickItem* parent = nullptr);
    QVariant decoration() const;
    void setDecoration(const QVariant& decoration);
    void paint(QPainter* painter) override;

signals:
    void decorationChanged();

private:
    std::optional<BoxDecoration> m_decoration;
    QColor m_fillColor;
    bool m_dark = false;
};

// The brush of `gradient` over `rect`.
QBrush gradientBrush(const Gradient& gradient, const QRectF& rect);
// The outline of a box of `rect` in `shape` with the corner radii.
QPainterPath boxPath(const QRectF& rect, BoxShape shape, const BorderRadius& radius);

} // namespace torvo
