import QtQuick
import Torvo.Kit

// A Material navigation bar. `destinations` is a list of {label, icon, selectedIcon, enabled};
// `activated(index)` reports a tap. Component theme "navigation_bar_theme": bgcolor,
// indicator_color, elevation, height, label_behavior.
Item {
    id: root
    property var destinations: []
    property int selectedIndex: 0
    signal activated(int index)
    readonly property var c: Kit.theme.colors
    function bar(key, fallback) { return Kit.theme.revision, Kit.theme.component("navigation_bar_theme", key, fallback) }
    property color color: bar("bgcolor", c.surfaceContainer)
    property real elevation: bar("elevation", 3)
    property string labelBehavior: bar("label_behavior", "alwaysShow")

    implicitWidth: 360
    implicitHeight: bar("height", 80)

    Rectangle {
        anchors.fill: parent
        color: Kit.theme.tinted(root.color, root.bar("surface_tint_color", "transparent"), root.elevation)
    }
    Row {
        anchors.fill: parent
        Repeater {
            model: root.destinations
            NavigationItem {
                required property var modelData
                required property int index
                layout: "bar"
                width: root.width / Math.max(1, root.destinations.length)
                height: root.height
                text: modelData.label || ""
                iconGlyph: modelData.icon || ""
                selectedIconGlyph: modelData.selectedIcon || ""
                enabled: modelData.enabled !== false
                selected: index === root.selectedIndex
                indicatorColor: root.bar("indicator_color", root.c.secondaryContainer)
                showLabel: root.labelBehavior === "alwaysShow"
                           || (root.labelBehavior === "onlyShowSelected" && selected)
                onClicked: root.activated(index)
            }
        }
    }
}
