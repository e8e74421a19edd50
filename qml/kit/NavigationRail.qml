import QtQuick
import Torvo.Kit

// A Material navigation rail. `destinations` as for NavigationBar; `labelType` "none",
// "selected" or "all". Component theme "navigation_rail_theme": bgcolor, indicator_color,
// min_width, label_type, group_alignment (-1 top, 0 centre, 1 bottom), use_indicator.
Item {
    id: root
    property var destinations: []
    property int selectedIndex: 0
    property alias leading: leadingSlot.data
    signal activated(int index)
    readonly property var c: Kit.theme.colors
    function rail(key, fallback) { return Kit.theme.revision, Kit.theme.component("navigation_rail_theme", key, fallback) }
    property color color: rail("bgcolor", c.surface)
    property string labelType: rail("label_type", "all")
    property real groupAlignment: rail("group_alignment", -1)

    implicitWidth: rail("min_width", 80)
    implicitHeight: 400

    Rectangle { anchors.fill: parent; color: root.color }
    Column {
        id: leadingSlot
        anchors.horizontalCenter: parent.horizontalCenter
        y: 8
    }
    Column {
        id: items
        width: root.width
        spacing: 12
        readonly property real topEdge: leadingSlot.y + leadingSlot.height + 8
        y: topEdge + (root.height - topEdge - height) * (root.groupAlignment + 1) / 2
        Repeater {
            model: root.destinations
            NavigationItem {
                required property var modelData
                required property int index
                layout: "rail"
                width: root.width
                text: modelData.label || ""
                iconGlyph: modelData.icon || ""
                selectedIconGlyph: modelData.selectedIcon || ""
                enabled: modelData.enabled !== false
                selected: index === root.selectedIndex
                indicatorColor: root.rail("use_indicator", true)
                    ? root.rail("indicator_color", root.c.secondaryContainer) : "transparent"
                showLabel: root.labelType === "all" || (root.labelType === "selected" && selected)
                onClicked: root.activated(index)
            }
        }
    }
}
