#pragma once

#include "factory/ControlObject.h"

#include <QColor>
#include <QQuickPaintedItem>

namespace torvo {

// "placeholder": a box crossed from corner to corner, standing in for a control
// still to come. Unbounded, it takes "fallbackWidth" by "fallbackHeight"; with a
// child (its first visible child, any name) it takes the child's size.
class PlaceholderControl : public ControlObject {
    Q_OBJECT
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)
    Q_PROPERTY(qreal strokeWidth MEMBER m_strokeWidth NOTIFY changed)
    Q_PROPERTY(qreal fallbackWidth MEMBER m_fallbackWidth NOTIFY changed)
    Q_PROPERTY(qreal fallbackHeight MEMBER m_fallbackHeight NOTIFY changed)
    Q_PROPERTY(QString childId READ childId NOTIFY childrenChanged)
public:
    bool usesBaseWrappers() const override { return true; }
    QString childId() const;

protected:
    std::optional<QString> decode() override;

private:
    QColor m_color{69, 90, 100};
    qreal m_strokeWidth = 2;
    qreal m_fallbackWidth = 400;
    qreal m_fallbackHeight = 400;
};

// Draws the placeholder's frame and its two diagonals.
class CrossedBox : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)
    Q_PROPERTY(qreal strokeWidth MEMBER m_strokeWidth NOTIFY changed)
public:
    explicit CrossedBox(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
signals:
    void changed();

private:
    QColor m_color;
    qreal m_strokeWidth = 2;
};

} // namespace torvo
