#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace torvo {

// The shadow of a Material surface at an elevation: a key light from above and an ambient
// light, both blurred, drawn around a rounded rectangle the size of this item (the item's
// own area is left clear for the surface drawn over it).
class KitShadow : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal elevation READ elevation WRITE setElevation NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)

public:
    explicit KitShadow(QQuickItem* parent = nullptr);

    qreal elevation() const { return elevation_; }
    void setElevation(qreal e);
    qreal radius() const { return radius_; }
    void setRadius(qreal r);
    QColor color() const { return color_; }
    void setColor(const QColor& c);

    void paint(QPainter* painter) override;

signals:
    void changed();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void updateExtent();
    qreal elevation_ = 0;
    qreal radius_ = 0;
    QColor color_ = Qt::black;
    QImage cache_;
    QSizeF cacheSize_;
};

// A press ripple: a circle that grows from the press point to cover a rounded rectangle,
// clipped to it. `progress` runs from 0 (a point) to 1 (covering the shape).
class KitRipple : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY changed)
    Q_PROPERTY(QPointF center READ center WRITE setCenter NOTIFY changed)
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY changed)

public:
    explicit KitRipple(QQuickItem* parent = nullptr);

    QColor color() const { return color_; }
    void setColor(const QColor& c);
    qreal radius() const { return radius_; }
    void setRadius(qreal r);
    QPointF center() const { return center_; }
    void setCenter(const QPointF& p);
    qreal progress() const { return progress_; }
    void setProgress(qreal p);

    void paint(QPainter* painter) override;

signals:
    void changed();

private:
    QColor color_ = Qt::black;
    qreal radius_ = 0;
    QPointF center_;
    qreal progress_ = 0;
};

} // namespace torvo
