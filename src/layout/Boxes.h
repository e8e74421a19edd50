#pragma once

#include "FlexLayout.h"
#include "LayoutBox.h"

namespace torvo::layout {

#define TORVO_BOX_PROPERTY(type, name, setter)                                                     \
public:                                                                                            \
    type name() const {                                                                            \
        return m_##name;                                                                           \
    }                                                                                              \
    void setter(type v) {                                                                          \
        if (!sameValue(m_##name, v)) {                                                             \
            m_##name = v;                                                                          \
            emit changed();                                                                        \
            markNeedsLayout();                                                                     \
        }                                                                                          \
    }                                                                                              \
                                                                                                   \
private:

template <typename T> bool sameValue(const T& a, const T& b) {
    if constexpr (std::is_floating_point_v<T>) {
        return a == b || (std::isnan(a) && std::isnan(b));
    } else {
        return a == b;
    }
}

// One child inside margin, size constraints, padding and alignment, in that
// order from the outside; Box.fill children (the decoration) cover the area
// inside the margin. Without a child it fills what it is allowed (0 on an
// unbounded axis). NaN means "not set" for every number.
class ContainerBox : public LayoutBox {
    Q_OBJECT
    Q_PROPERTY(qreal boxWidth READ boxWidth WRITE setBoxWidth NOTIFY changed)
    Q_PROPERTY(qreal boxHeight READ boxHeight WRITE setBoxHeight NOTIFY changed)
    Q_PROPERTY(qreal minWidth READ minWidth WRITE setMinWidth NOTIFY changed)
    Q_PROPERTY(qreal maxWidth READ maxWidth WRITE setMaxWidth NOTIFY changed)
    Q_PROPERTY(qreal minHeight READ minHeight WRITE setMinHeight NOTIFY changed)
    Q_PROPERTY(qreal maxHeight READ maxHeight WRITE setMaxHeight NOTIFY changed)
    Q_PROPERTY(qreal leftPadding READ leftPadding WRITE setLeftPadding NOTIFY changed)
    Q_PROPERTY(qreal topPadding READ topPadding WRITE setTopPadding NOTIFY changed)
    Q_PROPERTY(qreal rightPadding READ rightPadding WRITE setRightPadding NOTIFY changed)
    Q_PROPERTY(qreal bottomPadding READ bottomPadding WRITE setBottomPadding NOTIFY changed)
    Q_PROPERTY(qreal leftMargin READ leftMargin WRITE setLeftMargin NOTIFY changed)
    Q_PROPERTY(qreal topMargin READ topMargin WRITE setTopMargin NOTIFY changed)
    Q_PROPERTY(qreal rightMargin READ rightMargin WRITE setRightMargin NOTIFY changed)
    Q_PROPERTY(qreal bottomMargin READ bottomMargin WRITE setBottomMargin NOTIFY changed)
    Q_PROPERTY(qreal alignmentX READ alignmentX WRITE setAlignmentX NOTIFY changed)
    Q_PROPERTY(qreal alignmentY READ alignmentY WRITE setAlignmentY NOTIFY changed)
    Q_PROPERTY(qreal widthFactor READ widthFactor WRITE setWidthFactor NOTIFY changed)
    Q_PROPERTY(qreal heightFactor READ heightFactor WRITE setHeightFactor NOTIFY changed)
    TORVO_BOX_PROPERTY(qreal, boxWidth, setBoxWidth)
    TORVO_BOX_PROPERTY(qreal, boxHeight, setBoxHeight)
    TORVO_BOX_PROPERTY(qreal, minWidth, setMinWidth)
    TORVO_BOX_PROPERTY(qreal, maxWidth, setMaxWidth)
    TORVO_BOX_PROPERTY(qreal, minHeight, setMinHeight)
    TORVO_BOX_PROPERTY(qreal, maxHeight, setMaxHeight)
    TORVO_BOX_PROPERTY(qreal, leftPadding, setLeftPadding)
    TORVO_BOX_PROPERTY(qreal, topPadding, setTopPadding)
    TORVO_BOX_PROPERTY(qreal, rightPadding, setRightPadding)
    TORVO_BOX_PROPERTY(qreal, bottomPadding, setBottomPadding)
    TORVO_BOX_PROPERTY(qreal, leftMargin, setLeftMargin)
    TORVO_BOX_PROPERTY(qreal, topMargin, setTopMargin)
    TORVO_BOX_PROPERTY(qreal, rightMargin, setRightMargin)
    TORVO_BOX_PROPERTY(qreal, bottomMargin, setBottomMargin)
    TORVO_BOX_PROPERTY(qreal, alignmentX, setAlignmentX)
    TORVO_BOX_PROPERTY(qreal, alignmentY, setAlignmentY)
    TORVO_BOX_PROPERTY(qreal, widthFactor, setWidthFactor)
    TORVO_BOX_PROPERTY(qreal, heightFactor, setHeightFactor)
public:
    explicit ContainerBox(QQuickItem* parent = nullptr);
    void setPadding(const QMarginsF& m);
    void setMargin(const QMarginsF& m);
    bool hasAlignment() const { return !std::isnan(m_alignmentX) || !std::isnan(m_alignmentY); }
signals:
    void changed();

protected:
    QSizeF measureContent(const BoxConstraints& c) override;
    QRectF fillRect(QSizeF size) const override;

private:
    QMarginsF padding() const;
    QMarginsF margin() const;

    qreal m_boxWidth = qQNaN(), m_boxHeight = qQNaN();
    qreal m_minWidth = qQNaN(), m_maxWidth = qQNaN(), m_minHeight = qQNaN(), m_maxHeight = qQNaN();
    qreal m_leftPadding = 0, m_topPadding = 0, m_rightPadding = 0, m_bottomPadding = 0;
    qreal m_leftMargin = 0, m_topMargin = 0, m_rightMargin = 0, m_bottomMargin = 0;
    qreal m_alignmentX = qQNaN(), m_alignmentY = qQNaN();
    qreal m_widthFactor = qQNaN(), m_heightFactor = qQNaN();
};

// One child, or none, given at most `limitWidth` by `limitHeight` on the axes
// it gets unbounded (bounded axes pass unchanged). Without a child it takes the
// largest size allowed; with one, the child's size.
class LimitedBox : public LayoutBox {
    Q_OBJECT
    Q_PROPERTY(qreal limitWidth READ limitWidth WRITE setLimitWidth NOTIFY changed)
    Q_PROPERTY(qreal limitHeight READ limitHeight WRITE setLimitHeight NOTIFY changed)
    TORVO_BOX_PROPERTY(qreal, limitWidth, setLimitWidth)
    TORVO_BOX_PROPERTY(qreal, limitHeight, setLimitHeight)
public:
    using LayoutBox::LayoutBox;
signals:
    void changed();

protected:
    QSizeF measureContent(const BoxConstraints& c) override;

private:
    qreal m_limitWidth = kInfinity;
    qreal m_limitHeight = kInfinity;
};

// Size for a width-to-height ratio within constraints (largest that fits).
QSizeF aspectRatioSize(qreal ratio, const BoxConstraints& c);

// One child at a fixed width-to-height ratio.
class AspectRatioBox : public LayoutBox {
    Q_OBJECT
    Q_PROPERTY(qreal ratio READ ratio WRITE setRatio NOTIFY changed)
    TORVO_BOX_PROPERTY(qreal, ratio, setRatio)
public:
    using LayoutBox::LayoutBox;
signals:
    void changed();

protected:
    QSizeF measureContent(const BoxConstraints& c) override;

private:
    qreal m_ratio = 1;
};

// Row or column of children with spacing, main and cross alignment and flex
// factors (Box.flex, Box.fit); with `wrap` the children flow into further runs.
class FlexBox : public LayoutBox {
    Q_OBJECT
    Q_PROPERTY(torvo::layout::Box::Axis direction READ direction WRITE setDirection NOTIFY changed)
    Q_PROPERTY(torvo::layout::Box::MainAxisAlignment mainAxisAlignment READ mainAxisAlignment WRITE
                   setMainAxisAlignment NOTIFY changed)
    Q_PROPERTY(torvo::layout::Box::CrossAxisAlignment crossAxisAlignment READ crossAxisAlignment
                   WRITE setCrossAxisAlignment NOTIFY changed)
    Q_PROPERTY(torvo::layout::Box::MainAxisAlignment runAlignment READ runAlignment WRITE
                   setRunAlignment NOTIFY changed)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY changed)
    Q_PROPERTY(qreal runSpacing READ runSpacing WRITE setRunSpacing NOTIFY changed)
    Q_PROPERTY(bool tight READ tight WRITE setTight NOTIFY changed)
    Q_PROPERTY(bool wrap READ wrap WRITE setWrap NOTIFY changed)
    Q_PROPERTY(bool rtl READ rtl WRITE setRtl NOTIFY changed)
    TORVO_BOX_PROPERTY(Box::Axis, direction, setDirection)
    TORVO_BOX_PROPERTY(Box::MainAxisAlignment, mainAxisAlignment, setMainAxisAlignment)
    TORVO_BOX_PROPERTY(Box::CrossAxisAlignment, crossAxisAlignment, setCrossAxisAlignment)
    TORVO_BOX_PROPERTY(Box::MainAxisAlignment, runAlignment, setRunAlignment)
    TORVO_BOX_PROPERTY(qreal, spacing, setSpacing)
    TORVO_BOX_PROPERTY(qreal, runSpacing, setRunSpacing)
    TORVO_BOX_PROPERTY(bool, tight, setTight)
    TORVO_BOX_PROPERTY(bool, wrap, setWrap)
    TORVO_BOX_PROPERTY(bool, rtl, setRtl)
public:
    using LayoutBox::LayoutBox;
signals:
    void changed();

protected:
    QSizeF measureContent(const BoxConstraints& c) override;

private:
    Box::Axis m_direction = Box::Vertical;
    Box::MainAxisAlignment m_mainAxisAlignment = Box::Start;
    Box::CrossAxisAlignment m_crossAxisAlignment = Box::CrossStart;
    Box::MainAxisAlignment m_runAlignment = Box::Start;
    qreal m_spacing = 0;
    qreal m_runSpacing = 0;
    bool m_tight = false;
    bool m_wrap = false;
    bool m_rtl = false;
};

// Children on top of each other, later ones above. Children with Box.left,
// top, right or bottom are positioned by those edges; the others by the
// alignment (-1..1 on each axis), sized under `fit`.
class StackBox : public LayoutBox {
    Q_OBJECT
    Q_PROPERTY(qreal alignmentX READ alignmentX WRITE setAlignmentX NOTIFY changed)
    Q_PROPERTY(qreal alignmentY READ alignmentY WRITE setAlignmentY NOTIFY changed)
    Q_PROPERTY(torvo::layout::Box::StackFit fit READ fit WRITE setFit NOTIFY changed)
    TORVO_BOX_PROPERTY(qreal, alignmentX, setAlignmentX)
    TORVO_BOX_PROPERTY(qreal, alignmentY, setAlignmentY)
    TORVO_BOX_PROPERTY(Box::StackFit, fit, setFit)
public:
    using LayoutBox::LayoutBox;
signals:
    void changed();

protected:
    QSizeF measureContent(const BoxConstraints& c) override;

private:
    qreal m_alignmentX = -1;
    qreal m_alignmentY = -1;
    Box::StackFit m_fit = Box::StackLoose;
};

// Children spanning Box.span of `columns` columns: each gets the exact width
// (M - S * (C - 1)) / C * span + S * (span - 1) of the available width M. When
// the spans add up to more than the columns, the children wrap into runs.
// Needs a bounded width and columns above 0; otherwise `error` says why and the
// children are given no room.
class ResponsiveRowBox : public LayoutBox {
    Q_OBJECT
    Q_PROPERTY(qreal columns READ columns WRITE setColumns NOTIFY changed)
    Q_PROPERTY(qreal spacing READ spacing WRITE setSpacing NOTIFY changed)
    Q_PROPERTY(qreal runSpacing READ runSpacing WRITE setRunSpacing NOTIFY changed)
    Q_PROPERTY(torvo::layout::Box::MainAxisAlignment alignment READ alignment WRITE setAlignment
                   NOTIFY changed)
    Q_PROPERTY(torvo::layout::Box::CrossAxisAlignment crossAxisAlignment READ crossAxisAlignment
                   WRITE setCrossAxisAlignment NOTIFY changed)
    Q_PROPERTY(bool rtl READ rtl WRITE setRtl NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    TORVO_BOX_PROPERTY(qreal, columns, setColumns)
    TORVO_BOX_PROPERTY(qreal, spacing, setSpacing)
    TORVO_BOX_PROPERTY(qreal, runSpacing, setRunSpacing)
    TORVO_BOX_PROPERTY(Box::MainAxisAlignment, alignment, setAlignment)
    TORVO_BOX_PROPERTY(Box::CrossAxisAlignment, crossAxisAlignment, setCrossAxisAlignment)
    TORVO_BOX_PROPERTY(bool, rtl, setRtl)
public:
    using LayoutBox::LayoutBox;
    QString error() const { return m_error; }
signals:
    void changed();
    void errorChanged();

protected:
    QSizeF measureContent(const BoxConstraints& c) override;

private:
    void setError(const QString& error);

    qreal m_columns = 12;
    qreal m_spacing = 10;
    qreal m_runSpacing = 10;
    Box::MainAxisAlignment m_alignment = Box::Start;
    Box::CrossAxisAlignment m_crossAxisAlignment = Box::CrossStart;
    bool m_rtl = false;
    QString m_error;
};

#undef TORVO_BOX_PROPERTY

// Registers the boxes and the attached "Box" object as QML module "Torvo.Layout".
void registerLayoutTypes();

} // namespace torvo::layout
