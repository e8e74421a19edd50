import QtQuick
import Torvo.Layout
import Torvo.Factory
import Torvo.Kit
import Torvo.Page

// A bottom app bar holding its "content" child; with a "shape" it leaves a notch around a
// floating button docked on it.
ContainerBox {
    id: root
    property QtObject control
    readonly property var c: Kit.theme.colors
    function bar(key, fallback) { return Kit.theme.revision, Kit.theme.component("bottom_app_bar_theme", key, fallback) }
    readonly property bool notched: control.notch.length > 0 && control.dockedFab.width > 0

    boxHeight: isNaN(control.barHeight) ? bar("height", 80) : control.barHeight
    leftPadding: control.padding.left
    topPadding: control.padding.top
    rightPadding: control.padding.right
    bottomPadding: control.padding.bottom
    alignmentX: -1
    alignmentY: 0
    clip: control.clip

    Item {
        Box.fill: true
        Elevation {
            visible: !root.notched
            elevation: root.control.elevation
            color: root.control.shadowColor.valid ? root.control.shadowColor : root.bar("shadow_color", root.c.shadow)
        }
        NotchedBar {
            objectName: "bottomAppBarSurface"
            anchors.fill: parent
            color: root.control.bgcolor.valid ? root.control.bgcolor
                 : Kit.theme.tinted(root.bar("color", root.c.surfaceContainer),
                                    root.control.surfaceTintColor.valid ? root.control.surfaceTintColor
                                                                        : root.bar("surface_tint_color", "transparent"),
                                    root.control.elevation)
            notch: root.notched ? root.control.notch : ""
            notchRect: root.control.dockedFab
            notchMargin: root.control.notchMargin
            buttonRadius: root.control.dockedFab.height < 56 ? 12 : 16
        }
    }
    ChildControls {
        control: root.control
        ids: root.control.contentId ? [root.control.contentId] : []
    }
}
