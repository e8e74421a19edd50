import QtQuick
import Torvo.Kit

// A Material card: "elevated", "filled" or "outlined". Children go inside, clipped to nothing;
// the caller lays them out. Component theme "card_theme": color, shadow_color,
// surface_tint_color, elevation.
Item {
    id: root
    property string variant: "elevated"
    property real shapeRadius: 12
    readonly property var c: Kit.theme.colors
    function card(key, fallback) { return Kit.theme.revision, Kit.theme.component("card_theme", key, fallback) }
    property color color: card("color", variant === "filled" ? c.surfaceContainerHighest
                                      : variant === "outlined" ? c.surface : c.surfaceContainerLow)
    property real elevation: card("elevation", variant === "elevated" ? 1 : 0)
    property color shadowColor: card("shadow_color", c.shadow)
    property color surfaceTintColor: card("surface_tint_color", "transparent")
    default property alias content: body.data

    implicitWidth: body.childrenRect.width
    implicitHeight: body.childrenRect.height

    Elevation { elevation: root.elevation; radius: root.shapeRadius; color: root.shadowColor }
    Rectangle {
        anchors.fill: parent
        radius: root.shapeRadius
        color: Kit.theme.tinted(root.enabled ? root.color : Kit.theme.alpha(root.color, 0.38),
                                root.surfaceTintColor, root.elevation)
        border.width: root.variant === "outlined" ? 1 : 0
        border.color: c.outlineVariant
    }
    Item { id: body; anchors.fill: parent }
}
