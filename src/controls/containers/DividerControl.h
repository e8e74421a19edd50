/*
 * Declares one divider class for both orientations, using a flag fixed at construction; the
 * vertical subclass only sets that flag, and decode reads it to pick the log name and the
 * attribute that gives the extent.
 */
#pragma once

#include "factory/ControlObject.h"

#include <QColor>

namespace torvo {

// "divider" (horizontal line) and "verticaldivider".
class DividerControl : public ControlObject {
    Q_OBJECT
    Q_PROPERTY(qreal extent MEMBER m_extent NOTIFY changed)
    Q_PROPERTY(qreal thickness MEMBER m_thickness NOTIFY changed)
    Q_PROPERTY(qreal leadingIndent MEMBER m_leading NOTIFY changed)
    Q_PROPERTY(qreal trailingIndent MEMBER m_trailing NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)
public:
    bool readsChildAttributes() const override { return false; }
    explicit DividerControl(bool vertical = false) : m_vertical(vertical) {}
    bool usesBaseWrappers() const override { return true; }

protected:
    std::optional<QString> decode() override;

private:
    bool m_vertical;
    // These numeric defaults equal the fallbacks decode uses, so before the first decoding the
    // view sees the same numbers an empty control would give.
    qreal m_extent = 16;
    qreal m_thickness = 1;
    qreal m_leading = 0;
    qreal m_trailing = 0;
    QColor m_color;
};

class VerticalDividerControl : public DividerControl {
    Q_OBJECT
public:
    VerticalDividerControl() : DividerControl(true) {}
};

} // namespace torvo
