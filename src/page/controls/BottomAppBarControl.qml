import QtQuick
import Torvo.Layout
import Torvo.Factory
import Torvo.Kit

// A bottom app bar holding its "content" child.
ContainerBox {
    id: root
    property QtObject control
    readonly property var c: Kit.theme.colors
    function bar(key, fallback) { return Kit.theme.revision, Kit.theme.component("bottom_app_bar_theme", key, fallback) }

    boxHeight: isNaN(control.barHeight) ? bar("height", 80) : control.barHeight
    leftPadding: control.padding.left
    topPadding: control.padding.top
    rightPadding: control.padding.right
    bottomPadding: control.padding.bottom
    alignmentX: -1
    alignmentY: 0

    Item {
        Box.fill: true
        Elevation { elevation: root.control.elevation; color: root.c.shadow }
        Rectangle {
            anchors.fill: parent
            color: root.control.bgcolor.valid ? root.control.bgcolor
                 : Kit.theme.tinted(root.bar("color", root.c.surfaceContainer), "transparent", root.control.elevation)
        }
    }
    ChildControls {
        control: root.control
        ids: root.control.contentId ? [root.control.contentId] : []
    }
}
