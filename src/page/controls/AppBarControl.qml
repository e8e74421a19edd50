import QtQuick
import Torvo.Layout
import Torvo.Elements 1.0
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
    // Raised while the view's content is scrolled under the bar.
    readonly property real shownElevation: control.scrolledUnder
        ? (isNaN(control.elevationOnScroll) ? bar("scrolled_under_elevation", 3) : control.elevationOnScroll)
        : (isNaN(control.elevation) ? bar("elevation", 0) : control.elevation)
    readonly property color tint: control.surfaceTintColor.valid ? control.surfaceTintColor
        : bar("surface_tint_color", "transparent")
    readonly property color background: control.transparent ? "transparent"
        : control.bgcolor.valid ? control.bgcolor
        : ios ? Kit.theme.cupertino.barBackgroundColor : bar("bgcolor", c.surface)
    readonly property color foreground: control.color.valid ? control.color
        : ios ? Kit.theme.cupertino.navTitleColor : bar("foreground_color", c.onSurface)

    // The title and toolbar themes follow the theme the bar is drawn with.
    readonly property var themeSeen: [Kit.theme, Kit.theme.revision]
    onThemeSeenChanged: control.refreshThemes()

    boxHeight: control.toolbarHeight
    clip: control.clip

    Item {
        Box.fill: true
        Elevation {
            elevation: root.control.transparent ? 0 : root.shownElevation
            color: root.control.shadowColor.valid ? root.control.shadowColor : root.bar("shadow_color", root.c.shadow)
        }
        DecorationPaint {
            objectName: "appBarBackground"
            anchors.fill: parent
            decoration: root.control.outline
            fillColor: root.ios || root.control.transparent ? root.background
                     : Kit.theme.tinted(root.background, root.tint, root.shownElevation)
        }
        Rectangle {
            visible: root.ios && root.control.outline === undefined
            anchors.bottom: parent.bottom
            width: parent.width
            height: 1
            color: Kit.theme.cupertino.separatorColor
        }
    }
    StackBox {
        fit: Box.StackExpand
        opacity: root.control.toolbarOpacity
        ContainerBox {
            leftPadding: root.control.padding.left
            topPadding: root.control.padding.top
            rightPadding: root.control.padding.right
            bottomPadding: root.control.padding.bottom
            FlexBox {
                direction: Box.Horizontal
                crossAxisAlignment: Box.CrossCenter
                rtl: root.control.rtl
                ContainerBox {
                    visible: root.control.leadingId.length > 0 || root.control.showBack
                    Kit.theme: root.control.toolbarTheme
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
                    objectName: "appBarTitle"
                    Box.flex: 1
                    Kit.theme: root.control.titleTheme
                    Accessible.role: Accessible.Heading
                    Accessible.ignored: !root.control.headerSemantics || root.control.titleId.length === 0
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
                    Kit.theme: root.control.toolbarTheme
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
}
