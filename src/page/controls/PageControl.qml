import QtQuick
import Torvo.Layout
import Torvo.Factory
import Torvo.Kit
import Torvo.Page
import Torvo.App

// The page: its views on the navigator, the overlays over them, the loading veil on top.
StackBox {
    id: root
    property QtObject control

    fit: Box.StackExpand
    Kit.theme: control.kitTheme
    LayoutMirroring.enabled: false

    Rectangle {
        Box.fill: true
        color: Kit.theme.colors.surface
    }
    Navigator {
        id: navigator
        objectName: "navigator"
        focus: true
        Component.onCompleted: root.control.setNavigator(navigator)
    }
    StackBox {
        id: overlays
        objectName: "overlays"
        Box.fill: true
        fit: Box.StackExpand
        ChildControls {
            control: root.control
            ids: root.control.overlayIds
        }
    }
    LoadingPage {
        Box.fill: true
        visible: root.control.showLoading
        isLoading: root.control.loading
        message: root.control.errorText
    }
}
