import QtQuick
import Torvo.Kit

// A small top app bar: leading item, title, trailing actions. `scrolledUnder` switches to the
// scrolled container color and elevation. Component theme "appbar_theme": bgcolor,
// foreground_color, elevation, scroll_elevation, center_title, title_spacing, toolbar_height.
Item {
    id: root
    property string title
    property bool scrolledUnder: false
    property alias leading: leadingSlot.data
    property alias actions: actionsRow.data
    readonly property var c: Kit.theme.colors
    function bar(key, fallback) { return Kit.theme.revision, Kit.theme.component("appbar_theme", key, fallback) }
    property color color: scrolledUnder ? c.surfaceContainer : bar("bgcolor", bar("color", c.surface))
    property color foregroundColor: bar("foreground_color", c.onSurface)
    property real elevation: scrolledUnder ? bar("scroll_elevation", 3) : bar("elevation", 0)
    property bool centerTitle: bar("center_title", false)
    property real titleSpacing: bar("title_spacing", 16)

    implicitWidth: 360
    implicitHeight: bar("toolbar_height", 64)

    Elevation { elevation: root.elevation; color: root.bar("shadow_color", root.c.shadow) }
    Rectangle {
        anchors.fill: parent
        color: Kit.theme.tinted(root.color, root.bar("surface_tint_color", "transparent"), root.elevation)
        Behavior on color { ColorAnimation { duration: 200 * root.Kit.theme.animationScale } }
    }
    Item {
        id: leadingSlot
        x: 4
        width: childrenRect.width
        height: parent.height
    }
    Text {
        id: titleText
        anchors.verticalCenter: parent.verticalCenter
        x: root.centerTitle ? (root.width - width) / 2
                            : (leadingSlot.width > 0 ? leadingSlot.x + leadingSlot.width : 0) + root.titleSpacing
        width: Math.min(implicitWidth, actionsRow.x - x - 8)
        text: root.title
        textFormat: Text.PlainText
        font: Kit.theme.typography.titleLarge
        color: root.foregroundColor
        elide: Text.ElideRight
    }
    Row {
        id: actionsRow
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0
    }
}
