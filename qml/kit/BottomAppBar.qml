import QtQuick
import Torvo.Kit

// A Material bottom app bar holding its children in a row. Component theme
// "bottom_app_bar_theme": color, elevation, height, padding.
Item {
    id: root
    readonly property var c: Kit.theme.colors
    function bar(key, fallback) { return Kit.theme.revision, Kit.theme.component("bottom_app_bar_theme", key, fallback) }
    property color color: bar("color", c.surfaceContainer)
    property real elevation: bar("elevation", 3)
    default property alias content: row.data

    implicitWidth: 360
    implicitHeight: bar("height", 80)

    Elevation { elevation: root.elevation; color: root.bar("shadow_color", root.c.shadow) }
    Rectangle {
        anchors.fill: parent
        color: Kit.theme.tinted(root.color, root.bar("surface_tint_color", "transparent"), root.elevation)
    }
    Row {
        id: row
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        anchors.topMargin: 12
        anchors.bottomMargin: 12
        spacing: 8
    }
}
