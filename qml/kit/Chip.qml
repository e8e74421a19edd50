import QtQuick
import QtQuick.Templates as T
import Torvo.Kit

// A Material chip: "assist", "filter", "input" or "suggestion". Filter and input chips are
// selectable (`selected`), showing the check mark when `showCheckmark`.
// Component theme "chip_theme": color (by state), bgcolor, selected_color, disabled_color,
// check_color, elevation, border_side.
ButtonBase {
    id: control
    property string variant: "assist"
    property bool showCheckmark: chip("show_checkmark", true)
    property bool elevated: false
    function chip(key, fallback) { return Kit.theme.revision, Kit.theme.component("chip_theme", key, fallback) }
    readonly property var c: Kit.theme.colors

    containerColor: selected ? chip("selected_color", c.secondaryContainer)
                             : chip("bgcolor", elevated ? c.surfaceContainerLow : "transparent")
    contentColor: selected ? c.onSecondaryContainer
                           : variant === "assist" ? c.onSurface : c.onSurfaceVariant
    stateLayerColor: selected ? c.onSecondaryContainer : c.onSurfaceVariant
    outlineColor: selected || elevated ? "transparent" : c.outlineVariant
    outlineWidth: selected || elevated ? 0 : 1
    disabledContainerColor: selected || elevated
        ? chip("disabled_color", Kit.theme.alpha(c.onSurface, Kit.theme.disabledContainerOpacity))
        : "transparent"
    disabledOutlineColor: Kit.theme.alpha(c.onSurface, Kit.theme.disabledContainerOpacity)
    restElevation: elevated ? chip("elevation", 1) : chip("elevation", 0)
    hoverElevation: elevated ? 3 : restElevation
    shapeRadius: 8
    baseHeight: 32
    iconSize: 18
    iconGlyph: selected && showCheckmark && (variant === "filter") ? "\ue5ca" : ""
    defaultLeftPadding: iconGlyph.length > 0 ? 8 : 16
    defaultRightPadding: 16
    textStyle: "labelLarge"
}
