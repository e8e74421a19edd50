#pragma once

#include "BoxConstraints.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QRectF>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace torvo::layout {

class BoxParams;

// Enumerations of the layout boxes and the attached "Box" object that children
// use to tell their parent box how to place them (flex factor, stack edges ...).
class Box : public QObject {
    Q_OBJECT
    QML_ATTACHED(BoxParams)
public:
    enum Axis { Horizontal, Vertical };
    Q_ENUM(Axis)
    enum MainAxisAlignment { Start, End, Center, SpaceBetween, SpaceAround, SpaceEvenly };
    Q_ENUM(MainAxisAlignment)
    enum CrossAxisAlignment { CrossStart, CrossEnd, CrossCenter, Stretch, Baseline };
    Q_ENUM(CrossAxisAlignment)
    enum FlexFit { Tight, Loose };
    Q_ENUM(FlexFit)
    enum StackFit { StackLoose, StackExpand, StackPassthrough };
    Q_ENUM(StackFit)

    static BoxParams* qmlAttachedProperties(QObject* object);
    // The attached parameters of an item; with create false, null when it has none.
    static BoxParams* params(const QQuickItem* item, bool create = false);
};

// Per-child layout parameters, attached to any item ("Box.flex: 1").
class BoxParams : public QObject {
    Q_OBJECT
    Q_PROPERTY(int flex READ flex WRITE setFlex NOTIFY changed)
    Q_PROPERTY(torvo::layout::Box::FlexFit fit READ fit WRITE setFit NOTIFY changed)
    Q_PROPERTY(qreal left READ left WRITE setLeft NOTIFY changed)
    Q_PROPERTY(qreal top READ top WRITE setTop NOTIFY changed)
    Q_PROPERTY(qreal right READ right WRITE setRight NOTIFY changed)
    Q_PROPERTY(qreal bottom READ bottom WRITE setBottom NOTIFY changed)
    Q_PROPERTY(qreal span READ span WRITE setSpan NOTIFY changed)
    Q_PROPERTY(bool fill READ fill WRITE setFill NOTIFY changed)
    Q_PROPERTY(bool ignore READ ignore WRITE setIgnore NOTIFY changed)
public:
    explicit BoxParams(QObject* parent = nullptr);

    // Flex factor in a flex box; 0 = not flexible.
    int flex() const { return m_flex; }
    void setFlex(int v);
    Box::FlexFit fit() const { return m_fit; }
    void setFit(Box::FlexFit v);
    // Edges in a stack; NaN = not set.
    qreal left() const { return m_left; }
    void setLeft(qreal v);
    qreal top() const { return m_top; }
    void setTop(qreal v);
    qreal right() const { return m_right; }
    void setRight(qreal v);
    qreal bottom() const { return m_bottom; }
    void setBottom(qreal v);
    bool isPositioned() const;
    // Column span in a responsive row; NaN = all columns.
    qreal span() const { return m_span; }
    void setSpan(qreal v);
    // Not measured: laid over the whole box (backgrounds, input areas, overlays).
    bool fill() const { return m_fill; }
    void setFill(bool v);
    // Not laid out at all (helpers such as repeaters).
    bool ignore() const { return m_ignore; }
    void setIgnore(bool v);

signals:
    void changed();

private:
    void notify();

    int m_flex = 0;
    Box::FlexFit m_fit = Box::Tight;
    qreal m_left = qQNaN();
    qreal m_top = qQNaN();
    qreal m_right = qQNaN();
    qreal m_bottom = qQNaN();
    qreal m_span = qQNaN();
    bool m_fill = false;
    bool m_ignore = false;
};

// A Qt Quick item that takes part in the box layout protocol: its parent box
// passes constraints down (measure), it picks a size within them, and its parent
// positions it (arrange). A box whose parent is not a box is a layout root: it
// lays its subtree out once per frame in the polish step, with tight constraints
// on the axes whose size is set from outside and unbounded ones otherwise, and
// publishes the result as its implicit size.
//
// Children are the box's child items in stacking order. Plain items take part
// through their implicit size (their width is set before their implicit height is
// read, so wrapping text is measured at the width it gets); invisible items, items
// with Box.ignore and repeaters are skipped; items with Box.fill cover the box.
class LayoutBox : public QQuickItem {
    Q_OBJECT
public:
    explicit LayoutBox(QQuickItem* parent = nullptr);
    ~LayoutBox() override;

    // Size within `constraints`; cached until the box or a child changes.
    QSizeF measure(const BoxConstraints& constraints);
    // Applies the last measured size and places the children.
    void arrange();
    // Distance from the top to the first baseline, as of the last measure.
    qreal baseline() const { return m_baseline; }

    // Marks this box for a new layout pass and its ancestors with it.
    void markNeedsLayout();
    bool needsLayout() const { return m_dirty; }
    // Runs the layout pass of a root box now (tests and tools; normally polish does).
    void layoutNow();
    // The nearest box this one is laid out by; null for a layout root.
    LayoutBox* layoutParent() const;

    // Measures any item under the protocol (boxes or plain items).
    static QSizeF measureItem(QQuickItem* item, const BoxConstraints& constraints);
    static qreal itemBaseline(QQuickItem* item, qreal height);
    // The children a box lays out, and the ones laid over it, in order.
    QList<QQuickItem*> layoutChildren() const;
    QList<QQuickItem*> fillChildren() const;

protected:
    // Computes the size for the constraints and records the children's places
    // with place(). The default lays every child over the others at the start
    // corner and takes the largest size.
    virtual QSizeF measureContent(const BoxConstraints& constraints);
    // The rectangle that Box.fill children cover, given the box's size.
    virtual QRectF fillRect(QSizeF size) const { return QRectF(QPointF(), size); }

    void place(QQuickItem* child, const QRectF& rect);

    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void componentComplete() override;

private:
    void watchChild(QQuickItem* child);
    void childChanged();
    bool isRoot() const;

    struct Placement {
        QPointer<QQuickItem> item;
        QRectF rect;
    };
    std::vector<Placement> m_placements;
    BoxConstraints m_constraints;
    QSizeF m_size;
    qreal m_baseline = qQNaN();
    bool m_dirty = true;
    bool m_measured = false;
    bool m_arranging = false;
};

} // namespace torvo::layout
