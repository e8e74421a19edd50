import QtQuick
import Torvo.Layout

// The nested app's host: the control puts the app in it.
LayoutBox {
    id: root
    property QtObject control
    Component.onCompleted: control.mount(root)
}
