import QtQuick
import Torvo.Kit

// An icon button: "standard", "filled", "tonal" or "outlined"; `selected` is the toggled state.
ButtonBase {
    id: control
    property string variant: "standard"
    property string selectedIconGlyph

    readonly property var c: Kit.theme.colors
    containerColor: variant === "filled" ? (checkable && !selected ? c.surfaceContainerHighest : c.primary)
        : variant === "tonal" ? (checkable && !selected ? c.surfaceContainerHighest : c.secondaryContainer)
        : variant === "outlined" && selected ? c.inverseSurface : "transparent"
    contentColor: variant === "filled" ? (checkable && !selected ? c.primary : c.onPrimary)
        : variant === "tonal" ? (checkable && !selected ? c.onSurfaceVariant : c.onSecondaryContainer)
        : variant === "outlined" ? (selected ? c.onInverseSurface : c.onSurfaceVariant)
        : selected ? c.primary : c.onSurfaceVariant
    outlineColor: variant === "outlined" && !selected ? c.outline : "transparent"
    outlineWidth: variant === "outlined" && !selected ? 1 : 0
    disabledContainerColor: variant === "filled" || variant === "tonal" || (variant === "outlined" && selected)
        ? Kit.theme.alpha(c.onSurface, Kit.theme.disabledContainerOpacity) : "transparent"
    iconGlyph: selected && selectedIconGlyph.length > 0 ? selectedIconGlyph : iconGlyph
    iconSize: 24
    text: ""
    defaultLeftPadding: 8
    defaultRightPadding: 8
    implicitWidth: implicitHeight
    baseHeight: 40
}
