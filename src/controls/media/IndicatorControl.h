#pragma once

#include "controls/text/ThemedControl.h"

#include <QColor>

namespace torvo {

// What every progress and activity indicator has: a colour (the theme's when absent) and
// numbers kept within a range.
class IndicatorControl : public ThemedControl {
    Q_OBJECT
    // Invalid: the theme's.
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)

protected:
    // The colour attribute `name` into `out` (invalid when absent); the decoding failure of a
    // colour that cannot be decoded.
    std::optional<QString> decodeColor(std::string_view name, QColor& out);
    std::optional<QString> decodeColor() { return decodeColor("color", m_color); }
    // The number attribute `name` within [low, high]; `fallback` when absent or not finite.
    double number(std::string_view name, double fallback, double low, double high) const;

private:
    QColor m_color;
};

} // namespace torvo
