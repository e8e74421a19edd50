import QtQuick
import Torvo.Layout
import Torvo.Factory
import Torvo.Kit
import Torvo.Page

// A view: the app bar, the padded content column (scrollable with "scroll"), the bottom bar,
// the floating button and the drawers.
ScaffoldBox {
    id: root
    property QtObject control

    appBar: appBarSlot
    body: body
    bottomBar: bottomSlot
    floatingButton: fabSlot
    fabLocation: control.fabLocation
    fabOffset: control.fabOffset
    rtl: control.rtl

    Rectangle {
        Box.fill: true
        color: root.control.hasBgcolor ? root.control.bgcolor : Kit.theme.colors.surface
    }
    Item {
        id: body
        objectName: "viewBody"
        Flickable {
            id: flick
            anchors.fill: parent
            anchors.leftMargin: root.control.padding.left
            anchors.topMargin: root.control.padding.top
            anchors.rightMargin: root.control.padding.right
            anchors.bottomMargin: root.control.padding.bottom
            clip: true
            interactive: root.control.scrollable
            boundsBehavior: Flickable.StopAtBounds
            contentWidth: width
            contentHeight: column.height
            FlexBox {
                id: column
                objectName: "viewContent"
                width: flick.width
                height: root.control.scrollable ? undefined : flick.height
                direction: Box.Vertical
                mainAxisAlignment: root.control.mainAxisAlignment
                crossAxisAlignment: root.control.crossAxisAlignment
                spacing: root.control.spacing
                rtl: root.control.rtl
                ChildControls {
                    control: root.control
                    ids: root.control.contentIds
                }
            }
        }
        Rectangle {
            visible: root.control.scrollable && flick.contentHeight > flick.height
            x: parent.width - width - 2
            y: flick.y + flick.visibleArea.yPosition * flick.height
            width: 4
            height: flick.visibleArea.heightRatio * flick.height
            radius: 2
            color: Kit.theme.colors.onSurfaceVariant
            opacity: flick.moving ? 0.6 : 0.3
        }
    }
    StackBox {
        id: appBarSlot
        visible: root.control.appBarId.length > 0
        objectName: "appBarSlot"
        fit: Box.StackPassthrough
        ChildControls {
            control: root.control
            ids: root.control.appBarId ? [root.control.appBarId] : []
        }
    }
    StackBox {
        id: bottomSlot
        visible: root.control.bottomBarId.length > 0
        objectName: "bottomBarSlot"
        fit: Box.StackPassthrough
        ChildControls {
            control: root.control
            ids: root.control.bottomBarId ? [root.control.bottomBarId] : []
        }
    }
    StackBox {
        id: fabSlot
        visible: root.control.fabId.length > 0
        fit: Box.StackPassthrough
        ChildControls {
            control: root.control
            ids: root.control.fabId ? [root.control.fabId] : []
        }
    }
    DrawerHost {
        objectName: "startDrawer"
        Box.fill: true
        z: 3
        control: root.control
        drawerId: root.control.startDrawerId
        open: root.control.startDrawerOpen
        end: false
        mirrored: root.control.rtl
    }
    DrawerHost {
        objectName: "endDrawer"
        Box.fill: true
        z: 3
        control: root.control
        drawerId: root.control.endDrawerId
        open: root.control.endDrawerOpen
        end: true
        mirrored: root.control.rtl
    }
}
