import QtQuick
import Torvo.Layout
import Torvo.Factory

StackBox {
    id: root
    property QtObject control

    alignmentX: control.alignmentX
    alignmentY: control.alignmentY
    fit: control.fit
    clip: control.clip

    ChildControls {
        control: root.control
        ids: root.control.childIds
    }
}
