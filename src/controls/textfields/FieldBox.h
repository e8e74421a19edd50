#pragma once

#include "layout/LayoutBox.h"

namespace torvo {

// The layout box of a text field's view: the field takes the whole width it is allowed, 300
// when that is unbounded (unless `defaultWidth` is off, then its editor's own width), and its
// editor's height, or the whole height allowed with `fillHeight`.
class FieldBox : public layout::LayoutBox {
    Q_OBJECT
    Q_PROPERTY(bool defaultWidth READ defaultWidth WRITE setDefaultWidth NOTIFY changed)
    Q_PROPERTY(bool fillHeight READ fillHeight WRITE setFillHeight NOTIFY changed)
public:
    static constexpr qreal kDefaultWidth = 300;

    using LayoutBox::LayoutBox;

    bool defaultWidth() const { return m_defaultWidth; }
    void setDefaultWidth(bool on);
    bool fillHeight() const { return m_fillHeight; }
    void setFillHeight(bool on);

    // Registers the QML types of the text fields ("Torvo.Controls.TextFields").
    static void registerTypes();

signals:
    void changed();

protected:
    QSizeF measureContent(const layout::BoxConstraints& constraints) override;

private:
    bool m_defaultWidth = true;
    bool m_fillHeight = false;
};

} // namespace torvo
