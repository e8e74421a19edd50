#pragma once

#include "decode/Scalars.h"
#include "factory/ControlObject.h"

#include <QPointer>

namespace torvo::layout {
class FlexBox;
}

namespace torvo {

// "column" and "row": children in a line along the main axis, or flowing into
// further runs with "wrap". The view is the scrolling wrapper (`Scrollable`),
// which scrolls along `scrollAxis` when "scroll" names a mode.
class FlexControl : public ControlObject {
    Q_OBJECT
    Q_PROPERTY(int mainAxisAlignment MEMBER m_main NOTIFY changed)
    Q_PROPERTY(int crossAxisAlignment MEMBER m_cross NOTIFY changed)
    Q_PROPERTY(qreal spacing MEMBER m_spacing NOTIFY changed)
    Q_PROPERTY(qreal runSpacing MEMBER m_runSpacing NOTIFY changed)
    Q_PROPERTY(bool tight MEMBER m_tight NOTIFY changed)
    Q_PROPERTY(bool wrap MEMBER m_wrap NOTIFY changed)
    Q_PROPERTY(int scrollAxis READ scrollAxis NOTIFY changed)
public:
    bool readsChildAttributes() const override { return false; }
    explicit FlexControl(bool horizontal) : m_horizontal(horizontal) {}
    // Box.Horizontal or Box.Vertical: along the main axis, across it when wrapping.
    int scrollAxis() const;

    // The view is made in C++: the scrolling wrapper around the flex box and its children.
    bool usesNativeView() const override { return true; }
    QQuickItem* createNativeView(QQuickItem* parent) override;
    void updateNativeView(QQuickItem* view) override;

protected:
    std::optional<QString> decode() override;

private:
    bool m_horizontal;
    QPointer<layout::FlexBox> m_flex;
    int m_main = 0;
    int m_cross = 0;
    qreal m_spacing = 10;
    qreal m_runSpacing = 10;
    bool m_tight = false;
    bool m_wrap = false;
};

// Box::MainAxisAlignment / Box::CrossAxisAlignment values of alignment names.
int mainAxisAlignmentOf(AttrText text);
int crossAxisAlignmentOf(AttrText text, int fallback);

class ColumnControl : public FlexControl {
    Q_OBJECT
public:
    ColumnControl() : FlexControl(false) {}
};

class RowControl : public FlexControl {
    Q_OBJECT
public:
    RowControl() : FlexControl(true) {}
};

} // namespace torvo
