import QtQuick
import Torvo.Layout
import Torvo.Elements 1.0
import Torvo.Factory
import Torvo.Kit
import Torvo.Page
import Torvo.Scroll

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

    // "decoration" behind the whole view, "foregroundDecoration" in front of it.
    DecorationPaint {
        Box.fill: true
        z: -1
        visible: root.control.decoration !== undefined
        decoration: root.control.decoration
        dark: root.control.dark
    }
    DecorationPaint {
        objectName: "viewForeground"
        Box.fill: true
        z: 4
        visible: root.control.foregroundDecoration !== undefined
        decoration: root.control.foregroundDecoration
        dark: root.control.dark
    }
    Rectangle {
        Box.fill: true
        color: root.control.hasBgcolor ? root.control.bgcolor : Kit.theme.colors.surface
    }
    // The content: a column inside the padding, scrolled by the shared scrolling wrapper when
    // "scroll" names a mode ("scroll_to", "autoScroll" and "onScroll" of the view included).
    ContainerBox {
        id: body
        objectName: "viewBody"
        clip: true
        leftPadding: root.control.padding.left
        topPadding: root.control.padding.top
        rightPadding: root.control.padding.right
        bottomPadding: root.control.padding.bottom
        Scrollable {
            id: scroller
            objectName: "viewScrollable"
            control: root.control
            axis: Box.Vertical
            onScrolledUnderChanged: root.control.scrolledUnder = scrolledUnder
            FlexBox {
                objectName: "viewContent"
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
