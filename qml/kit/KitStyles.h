#pragma once

#include "ControlStyles.h"
#include "Theme.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace torvo {

// The current interaction states as the kit passes them to QML-side lookups: bit i is the
// WidgetState of value i (hovered 1, focused 2, pressed 4, dragged 8, selected 16,
// scrolled under 32, disabled 64, error 128).
WidgetStates widgetStatesFromBits(int bits);

// A decoded theme value as QML reads it: colors as colors, numbers, booleans and names as
// themselves, durations in milliseconds, text styles as fonts, insets and radii as maps. A
// state map is resolved for `states` first. Invalid when there is no value.
QVariant themeValueToVariant(const ThemeValue& value, WidgetStates states = {});

// The Qt cursor shape of a mouse cursor name (Qt::CursorShape as an int); the arrow for the
// cursors Qt lacks. `none` is Qt::BlankCursor.
int kitCursorShape(MouseCursor cursor);

// The state layer colours a button's owner gives for single interaction states, each invalid
// when not given. Of the states a button is in, the first given of hovered, pressed and focused
// applies.
struct KitStateLayer {
    QColor hovered, pressed, focused;
    bool operator==(const KitStateLayer&) const = default;
    bool empty() const { return !hovered.isValid() && !pressed.isValid() && !focused.isValid(); }
    // Invalid when no given colour applies to `states`.
    QColor resolve(WidgetStates states) const;
};

// A button style for the kit's buttons: `value(key, states, fallback)` gives the style's value
// of a key ("bgcolor", "color", "icon_color", "overlay_color", "shadow_color",
// "surface_tint_color", "elevation", "icon_size", "side_color", "side_width", "shape_radius",
// "padding" (a map of left, top, right, bottom), "text_style" (a map of font and color),
// "cursor_shape" (a Qt::CursorShape)) for the states, or `fallback` when the style leaves it
// to the button. Where the style gives no "overlay_color" for the states, the state layer's
// colour applies.
class KitButtonStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Button styles come from decoded control attributes")

public:
    explicit KitButtonStyle(std::shared_ptr<const ButtonStyle> style, QObject* parent = nullptr)
        : QObject(parent), style_(std::move(style)) {}
    // `style` may be null: only the state layer then.
    KitButtonStyle(std::shared_ptr<const ButtonStyle> style, const KitStateLayer& stateLayer,
                   QObject* parent = nullptr)
        : QObject(parent), style_(std::move(style)), stateLayer_(stateLayer) {}

    Q_INVOKABLE QVariant value(const QString& key, int states, const QVariant& fallback) const;

private:
    std::shared_ptr<const ButtonStyle> style_;
    KitStateLayer stateLayer_;
};

} // namespace torvo
