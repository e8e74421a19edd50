import QtQuick
import Torvo.Layout
import Torvo.Factory
import Torvo.Kit
import Torvo.Page

// A pagelet: the scaffold of a view around its "content" child.
ScaffoldBox {
    id: root
    property QtObject control

    appBar: appBarSlot
    body: bodySlot
    bottomBar: bottomSlot
    floatingButton: fabSlot
    fabLocation: control.fabLocation
    fabOffset: control.fabOffset
    rtl: control.rtl

    Rectangle {
        Box.fill: true
        color: root.control.bgcolor.valid ? root.control.bgcolor : Kit.theme.colors.surface
    }
    StackBox {
        id: bodySlot
        fit: Box.StackExpand
        clip: true
        ChildControls {
            control: root.control
            ids: root.control.bodyId ? [root.control.bodyId] : []
        }
        StackBox {
            Box.bottom: 0
            Box.left: 0
            Box.right: 0
            ChildControls {
                control: root.control
                ids: root.control.bottomSheetId ? [root.control.bottomSheetId] : []
            }
        }
    }
    StackBox {
        id: appBarSlot
        visible: root.control.appBarId.length > 0
        fit: Box.StackPassthrough
        ChildControls {
            control: root.control
            ids: root.control.appBarId ? [root.control.appBarId] : []
        }
    }
    StackBox {
        id: bottomSlot
        visible: root.control.bottomBarId.length > 0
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
        Box.fill: true
        z: 3
        control: root.control
        drawerId: root.control.startDrawerId
        open: root.control.startDrawerOpen
        end: false
        mirrored: root.control.rtl
    }
    DrawerHost {
        Box.fill: true
        z: 3
        control: root.control
        drawerId: root.control.endDrawerId
        open: root.control.endDrawerOpen
        end: true
        mirrored: root.control.rtl
    }
}
