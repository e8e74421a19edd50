#pragma once

#include "layout/LayoutBox.h"

namespace torvo {

// The box of a navigation rail: `railWidth` wide and as tall as it may be (or `fixedHeight`).
// Under an unbounded height without a fixed height it reports `unbounded` and takes the size of
// its error message instead of failing the layout. Children are laid over it (Box.fill).
class RailBox : public layout::LayoutBox {
    Q_OBJECT
    Q_PROPERTY(qreal railWidth READ railWidth WRITE setRailWidth NOTIFY changed)
    Q_PROPERTY(qreal fixedHeight READ fixedHeight WRITE setFixedHeight NOTIFY changed)
    Q_PROPERTY(bool unbounded READ unbounded NOTIFY unboundedChanged)
public:
    using LayoutBox::LayoutBox;

    qreal railWidth() const { return m_railWidth; }
    void setRailWidth(qreal width);
    qreal fixedHeight() const { return m_fixedHeight; }
    void setFixedHeight(qreal height);
    bool unbounded() const { return m_unbounded; }

signals:
    void changed();
    void unboundedChanged();

protected:
    QSizeF measureContent(const layout::BoxConstraints& constraints) override;

private:
    qreal m_railWidth = 80;
    qreal m_fixedHeight = qQNaN();
    bool m_unbounded = false;
};

} // namespace torvo
