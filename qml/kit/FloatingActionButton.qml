import QtQuick
import Torvo.Kit

// A floating action button: size "small", "regular" or "large"; with text it is extended.
// Component theme "floating_action_button_theme": bgcolor, foreground_color, elevation,
// hover_elevation, focus_elevation, highlight_elevation, disabled_elevation.
ButtonBase {
    id: control
    property string size: "regular"
    property bool lowered: false
    readonly property bool extended: text.length > 0
    function fab(key, fallback) { return Kit.theme.revision, Kit.theme.component("floating_action_button_theme", key, fallback) }

    containerColor: fab("bgcolor", Kit.theme.colors.primaryContainer)
    contentColor: fab("foreground_color", Kit.theme.colors.onPrimaryContainer)
    restElevation: down ? fab("highlight_elevation", fab("elevation", lowered ? 1 : 6))
        : visualFocus ? fab("focus_elevation", fab("elevation", lowered ? 1 : 6))
        : fab("elevation", lowered ? 1 : 6)
    hoverElevation: fab("hover_elevation", lowered ? 3 : 8)
    disabledContainerColor: containerColor
    disabledContentColor: contentColor
    shapeRadius: size === "small" ? 12 : size === "large" ? 28 : 16
    baseHeight: size === "small" ? 40 : size === "large" ? 96 : 56
    iconSize: fab("icon_size", size === "large" ? 36 : 24)
    iconSpacing: fab("extended_icon_label_spacing", 12)
    defaultLeftPadding: extended ? 16 : 0
    defaultRightPadding: extended ? 20 : 0
    implicitHeight: baseHeight
    implicitWidth: extended ? Math.max(80, implicitContentWidth + leftPadding + rightPadding)
                            : implicitHeight
}
