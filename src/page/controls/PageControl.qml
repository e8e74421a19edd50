import QtQuick
import Torvo.Layout
import Torvo.Factory
import Torvo.Kit
import Torvo.Page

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
    // "showSemanticsDebugger": the accessibility tree drawn over the page.
    SemanticsDebugger {
        objectName: "semanticsDebugger"
        Box.fill: true
        z: 10
        visible: active
        active: root.control.showSemanticsDebugger
    }
    // The app root's loading page, loaded while it is shown.
    Loader {
        objectName: "loadingPage"
        Box.fill: true
        active: root.control.showLoading
        visible: active
        source: "qrc:/torvo/app/LoadingPage.qml"
        onLoaded: {
            item.isLoading = Qt.binding(() => root.control.loading)
            item.message = Qt.binding(() => root.control.errorText)
        }
    }
}
