import QtQuick
import Torvo.Layout
import Torvo.Factory
import Torvo.Kit

// A top app bar (Material), or the iOS-style navigation bar: leading element (or the automatic
// back button), the title, the actions.
ContainerBox {
    id: root
    property QtObject control
    readonly property var c: Kit.theme.colors
    readonly property bool ios: control.cupertino
    function bar(key, fallback) { return Kit.theme.revision, Kit.theme.component("appbar_theme", key, fallback) }
    readonly property real shownElevation: isNaN(control.elevation) ? bar("elevation", 0) : control.elevation
    readonly property color background: control.transparent ? "transparent"
        : control.bgcolor.valid ? control.bgcolor
        : ios ? Kit.theme.cupertino.barBackgroundColor : bar("bgcolor", c.surface)
    readonly property color foreground: control.color.valid ? control.color
        : ios ? Kit.theme.cupertino.navTitleColor : bar("foreground_color", c.onSurface)

    boxHeight: control.toolbarHeight

    Item {
        Box.fill: true
        Elevation { elevation: root.shownElevation; color: root.bar("shadow_color", root.c.shadow) }
        Rectangle {
            anchors.fill: parent
            color: root.ios || root.control.transparent ? root.background
                 : Kit.theme.tinted(root.background, root.bar("surface_tint_color", "transparent"), root.shownElevation)
        }
        Rectangle {
            visible: root.ios
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Kit.theme.cupertino.separatorColor
        }
    }
    StackBox {
        fit: Box.StackExpand
        opacity: root.control.toolbarOpacity
        FlexBox {
            direction: Box.Horizontal
            crossAxisAlignment: Box.CrossCenter
            rtl: root.control.rtl
            ContainerBox {
                visible: root.control.leadingId.length > 0 || root.control.showBack
                boxWidth: root.control.leadingWidth
                alignmentX: 0
                alignmentY: 0
                ChildControls {
                    control: root.control
                    ids: root.control.leadingId ? [root.control.leadingId] : []
                }
                IconButton {
                    objectName: "backButton"
                    visible: root.control.showBack && root.control.leadingId.length === 0
                    iconGlyph: "\ue5c4"
                    onClicked: root.control.back()
                }
            }
            ContainerBox {
                Box.flex: 1
                alignmentX: root.control.centerTitle ? 0 : (root.control.rtl ? 1 : -1)
                alignmentY: 0
                leftPadding: root.control.centerTitle ? 0 : root.control.titleSpacing
                rightPadding: root.control.centerTitle ? 0 : root.control.titleSpacing
                ChildControls {
                    control: root.control
                    ids: root.control.titleId ? [root.control.titleId] : []
                }
            }
            FlexBox {
                direction: Box.Horizontal
                crossAxisAlignment: Box.CrossCenter
                tight: true
                spacing: 0
                rtl: root.control.rtl
                ChildControls {
                    control: root.control
                    ids: root.control.actionIds
                }
            }
        }
    }
}
