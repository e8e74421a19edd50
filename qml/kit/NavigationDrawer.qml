import QtQuick
import Torvo.Kit

// The sheet of a Material navigation drawer with its destinations; the page opens and closes
// it. Component theme "navigation_drawer_theme": bgcolor, indicator_color, elevation,
// tile_height.
Item {
    id: root
    property var destinations: []
    property int selectedIndex: 0
    property bool modal: true
    property alias header: headerSlot.data
    signal activated(int index)
    readonly property var c: Kit.theme.colors
    function drawer(key, fallback) { return Kit.theme.revision, Kit.theme.component("navigation_drawer_theme", key, fallback) }
    property color color: drawer("bgcolor", modal ? c.surfaceContainerLow : c.surface)
    property real elevation: drawer("elevation", modal ? 1 : 0)

    implicitWidth: 360
    implicitHeight: 600

    Elevation { elevation: root.elevation; radius: 16; color: root.drawer("shadow_color", root.c.shadow) }
    Rectangle {
        anchors.fill: parent
        color: Kit.theme.tinted(root.color, root.drawer("surface_tint_color", "transparent"), root.elevation)
        radius: root.modal ? 16 : 0
        // Square corners on the start side.
        Rectangle { width: 16; height: parent.height; color: parent.color; visible: root.modal }
    }
    Column {
        x: 12
        y: 12
        width: root.width - 24
        Item { id: headerSlot; width: parent.width; height: childrenRect.height }
        Repeater {
            model: root.destinations
            NavigationItem {
                required property var modelData
                required property int index
                layout: "drawer"
                width: parent.width
                height: root.drawer("tile_height", 56)
                text: modelData.label || ""
                iconGlyph: modelData.icon || ""
                selectedIconGlyph: modelData.selectedIcon || ""
                enabled: modelData.enabled !== false
                selected: index === root.selectedIndex
                indicatorColor: root.drawer("indicator_color", root.c.secondaryContainer)
                onClicked: root.activated(index)
            }
        }
    }
}
