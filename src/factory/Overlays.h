#pragma once
// The "tooltip" and "badge" attributes of the common wrappers.

#include "decode/Decoration.h"
#include "decode/Geometry.h"
#include "decode/TextStyle.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <optional>

class QObject;

namespace torvo {

class Theme;

enum class TooltipTrigger { hover, tap, longPress, manual };

struct TooltipOptions {
    QString message;
    QColor color; // background
    QColor textColor;
    std::optional<Gradient> gradient;
    std::optional<Border> border;
    BorderRadius radius = BorderRadius::all(4);
    EdgeInsets padding{4, 4, 4, 4};
    EdgeInsets margin;
    std::optional<TextStyle> textStyle;
    std::optional<TextAlign> textAlign;
    double minHeight = 0;
    double verticalOffset = 24;
    bool preferBelow = true;
    int waitMs = 800;
    int showMs = 1500; // how long a tap or long press shows it
    int exitMs = 100;
    TooltipTrigger trigger = TooltipTrigger::hover;
    bool tapToDismiss = true;
    bool excludeFromSemantics = false;
    // The whole decoration (colour, gradient, border, corners, shape, blend mode, shadows,
    // image); `painted` when it needs more than a rectangle of one colour and one radius.
    BoxDecoration decoration;
    bool painted = false;
};

// A JSON text (the message) or an object; none when absent. Colours default by
// the theme's brightness (grey 700 under a light theme, white under a dark one).
Result<std::optional<TooltipOptions>> parseTooltip(AttrText text, const Theme& theme);

// Hands the decoration, margin, semantics and line height of `t` to a tooltip overlay (whose
// colours, padding, timings, text and font the caller sets first).
void setTooltipDecoration(QObject* overlay, const TooltipOptions& t, const Theme& theme);

struct BadgeOptions {
    QString text;
    bool labelVisible = true;
    std::optional<QPointF> offset;
    Alignment alignment{1, -1}; // the top end corner
    QColor color;               // invalid: the theme's error colour
    QColor textColor;           // invalid: the theme's on-error colour
    double largeSize = 16;
    double smallSize = 6;
    EdgeInsets padding{4, 0, 4, 0};
    std::optional<TextStyle> textStyle;
};

// A JSON text (the label) or an object; none when absent.
Result<std::optional<BadgeOptions>> parseBadge(AttrText text, const Theme& theme);

} // namespace torvo
