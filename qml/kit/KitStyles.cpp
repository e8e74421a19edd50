/*
 * Turns decoded theme values into QVariants that QML can read, and answers button style lookups
 * for a set of interaction states. themeValueToVariant visits a ThemeValue: it resolves state maps
 * for the given states through resolved(), wraps button styles in a KitButtonStyle, and hands
 * every other value to the matching toVariant overload. KitButtonStyle::value decodes the QML
 * state bits with widgetStatesFromBits and picks a ButtonStyle field by key. When that field gives
 * nothing, it falls back to the state layer (for the overlay colour only) and then to the caller's
 * fallback.
 */
#include "KitStyles.h"

#include <QFont>

namespace torvo {
namespace {

QVariant toVariant(const Color& c) {
    return QVariant::fromValue(c.toQColor());
}
QVariant toVariant(double v) {
    return v;
}
QVariant toVariant(bool v) {
    return v;
}
QVariant toVariant(const std::string& v) {
    return QString::fromStdString(v);
}
// The count over 1000 as a double: a count of 1500 gives 1.5.
QVariant toVariant(Duration d) {
    return double(d.count()) / 1000.0;
}
QVariant toVariant(QPointF p) {
    return p;
}
QVariant toVariant(const EdgeInsets& e) {
    return QVariantMap{{"left", e.left}, {"top", e.top}, {"right", e.right}, {"bottom", e.bottom}};
}
QVariant toVariant(const Alignment& a) {
    return QPointF(a.x, a.y);
}
QVariant toVariant(const BorderSide& s) {
    return QVariantMap{{"color", s.color.toQColor()}, {"width", s.width}};
}
QVariant toVariant(const BorderRadius& r) {
    return QVariantMap{{"topLeft", r.topLeft},
                       {"topRight", r.topRight},
                       {"bottomLeft", r.bottomLeft},
                       {"bottomRight", r.bottomRight}};
}
// Stadium and circle shapes both report the radius 1e6 instead of a corner radius, and only circle
// sets the flag. Other kinds report the top-left corner alone, so unequal corners are not carried
// over.
QVariant toVariant(const OutlinedBorder& b) {
    const bool round =
        b.kind == OutlinedBorderKind::stadium || b.kind == OutlinedBorderKind::circle;
    return QVariantMap{{"radius", round ? 1e6 : b.radius.topLeft},
                       {"circle", b.kind == OutlinedBorderKind::circle}};
}
QVariant toVariant(const TextStyle& s) {
    // The font is built over a Roboto base, so fields the style leaves unset come from it. The
    // colour key is present only when the style sets a colour.
    QVariantMap m{{"font", s.toFont(QFont(QStringLiteral("Roboto")))}};
    if (s.color)
        m.insert("color", s.color->toQColor());
    return m;
}
QVariant toVariant(VisualDensity d) {
    return QString::fromLatin1(visualDensityName(d).data());
}
QVariant toVariant(MouseCursor c) {
    return QString::fromLatin1(enumName(c).data());
}
QVariant toVariant(Clip c) {
    return QString::fromLatin1(enumName(c).data());
}
QVariant toVariant(const TabIndicator& t) {
    return QVariantMap{{"radius", toVariant(t.radius)},
                       {"side", toVariant(t.side)},
                       {"padding", toVariant(t.padding)}};
}
QVariant toVariant(const Locale& l) {
    return l.toQLocale().name();
}

// Invalid QVariant when the map gives nothing for these states; callers read that as "not set" and
// use their fallback.
template <class T> QVariant resolved(const WidgetStateMap<T>& map, WidgetStates states) {
    const auto& v = map.resolve(states);
    return v ? toVariant(*v) : QVariant();
}

} // namespace

int kitCursorShape(MouseCursor cursor) {
    switch (cursor) {
    case MouseCursor::allScroll:
    case MouseCursor::move:
        return Qt::SizeAllCursor;
    case MouseCursor::click:
        return Qt::PointingHandCursor;
    case MouseCursor::forbidden:
    case MouseCursor::noDrop:
        return Qt::ForbiddenCursor;
    case MouseCursor::grab:
        return Qt::OpenHandCursor;
    case MouseCursor::grabbing:
        return Qt::ClosedHandCursor;
    case MouseCursor::help:
        return Qt::WhatsThisCursor;
    case MouseCursor::none:
        return Qt::BlankCursor;
    case MouseCursor::precise:
    case MouseCursor::cell:
        return Qt::CrossCursor;
    case MouseCursor::progress:
        return Qt::BusyCursor;
    case MouseCursor::wait:
        return Qt::WaitCursor;
    case MouseCursor::resizeColumn:
    case MouseCursor::resizeLeft:
    case MouseCursor::resizeRight:
    case MouseCursor::resizeLeftRight:
        return Qt::SizeHorCursor;
    case MouseCursor::resizeRow:
    case MouseCursor::resizeUp:
    case MouseCursor::resizeDown:
    case MouseCursor::resizeUpDown:
        return Qt::SizeVerCursor;
    case MouseCursor::resizeUpLeft:
    case MouseCursor::resizeDownRight:
    case MouseCursor::resizeUpLeftDownRight:
        return Qt::SizeFDiagCursor;
    case MouseCursor::resizeUpRight:
    case MouseCursor::resizeDownLeft:
    case MouseCursor::resizeUpRightDownLeft:
        return Qt::SizeBDiagCursor;
    case MouseCursor::text:
    case MouseCursor::verticalText:
        return Qt::IBeamCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// Bit i sets WidgetState(i), and bits at or above widgetStateCount are ignored. For example, 5
// sets WidgetState(0) and WidgetState(2).
WidgetStates widgetStatesFromBits(int bits) {
    WidgetStates states;
    for (int i = 0; i < widgetStateCount; ++i)
        if (bits & (1 << i))
            states.set(WidgetState(i));
    return states;
}

QVariant themeValueToVariant(const ThemeValue& value, WidgetStates states) {
    return std::visit(
        [&](const auto& v) -> QVariant {
            using T = std::decay_t<decltype(v)>;
            // Every state map type is resolved for the given states before conversion.
            if constexpr (std::is_same_v<T, WidgetStateMap<Color>> ||
                          std::is_same_v<T, WidgetStateMap<double>> ||
                          std::is_same_v<T, WidgetStateMap<bool>> ||
                          std::is_same_v<T, WidgetStateMap<std::string>> ||
                          std::is_same_v<T, WidgetStateMap<MouseCursor>> ||
                          std::is_same_v<T, WidgetStateMap<BorderSide>> ||
                          std::is_same_v<T, WidgetStateMap<OutlinedBorder>> ||
                          std::is_same_v<T, WidgetStateMap<EdgeInsets>> ||
                          std::is_same_v<T, WidgetStateMap<TextStyle>>)
                return resolved(v, states);
            else if constexpr (std::is_same_v<T, std::shared_ptr<const ButtonStyle>>)
                return QVariant::fromValue(new KitButtonStyle(v));
            else if constexpr (std::is_same_v<T, std::shared_ptr<const MenuStyle>> ||
                               std::is_same_v<T, std::shared_ptr<const SchemeOverrides>> ||
                               std::is_same_v<T, BoxConstraints> ||
                               std::is_same_v<T, BoxDecoration> ||
                               std::is_same_v<T, std::vector<BoxShadow>>)
                return QVariant(); // drawn by the controls that use them
            else
                return toVariant(v);
        },
        value);
}

QColor KitStateLayer::resolve(WidgetStates states) const {
    // The order gives priority. Hovered and pressed together, with both colours given, yield the
    // hovered colour; with only the pressed colour given, they yield that one.
    if (states.has(WidgetState::hovered) && hovered.isValid())
        return hovered;
    if (states.has(WidgetState::pressed) && pressed.isValid())
        return pressed;
    if (states.has(WidgetState::focused) && focused.isValid())
        return focused;
    return {};
}

QVariant KitButtonStyle::value(const QString& key, int bits, const QVariant& fallback) const {
    const WidgetStates states = widgetStatesFromBits(bits);
    // Handled before the null-style check, because the state layer applies even when there is no
    // style. The style's own overlay colour for the states wins, then the state layer, then the
    // caller's fallback.
    if (key == QLatin1String("overlay_color")) {
        const QColor layer = stateLayer_.resolve(states);
        const QVariant layerOrFallback = layer.isValid() ? QVariant::fromValue(layer) : fallback;
        if (!style_ || !style_->overlayColor)
            return layerOrFallback;
        const QVariant v = resolved(*style_->overlayColor, states);
        return v.isValid() ? v : layerOrFallback;
    }
    if (!style_)
        return fallback;
    const ButtonStyle& s = *style_;
    // A field absent from the style, or present but with no value for these states, yields the
    // caller's fallback.
    auto pick = [&](const auto& map) -> QVariant {
        if (!map)
            return fallback;
        const QVariant v = resolved(*map, states);
        return v.isValid() ? v : fallback;
    };
    const std::string k = key.toStdString();
    if (k == "bgcolor")
        return pick(s.bgcolor);
    if (k == "color")
        return pick(s.color);
    if (k == "icon_color")
        return pick(s.iconColor);
    if (k == "shadow_color")
        return pick(s.shadowColor);
    if (k == "surface_tint_color")
        return pick(s.surfaceTintColor);
    if (k == "elevation")
        return pick(s.elevation);
    if (k == "icon_size")
        return pick(s.iconSize);
    // Alignment is a single value, not a map by state, so it is converted directly.
    if (k == "alignment")
        return s.alignment ? toVariant(*s.alignment) : fallback;
    if (k == "padding")
        return pick(s.padding);
    if (k == "text_style")
        return pick(s.textStyle);
    if (k == "cursor_shape") {
        if (!s.mouseCursor)
            return fallback;
        const auto& cursor = s.mouseCursor->resolve(states);
        // The resolved cursor becomes a Qt::CursorShape number for QML.
        return cursor ? QVariant(kitCursorShape(*cursor)) : fallback;
    }
    // One state map of border sides serves both keys, and each key returns one part of the
    // resolved side.
    if (k == "side_color" || k == "side_width") {
        if (!s.side)
            return fallback;
        const auto& side = s.side->resolve(states);
        if (!side)
            return fallback;
        return k == "side_color" ? QVariant::fromValue(side->color.toQColor())
                                 : QVariant(side->width);
    }
    if (k == "shape_radius") {
        if (!s.shape)
            return fallback;
        const auto& shape = s.shape->resolve(states);
        if (!shape)
            return fallback;
        // Reuses the OutlinedBorder conversion, so stadium and circle shapes answer 1e6.
        return toVariant(*shape).toMap().value("radius");
    }
    // Unknown keys also give the fallback.
    return fallback;
}

} // namespace torvo
