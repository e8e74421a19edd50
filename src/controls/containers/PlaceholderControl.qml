import QtQuick
import Torvo.Layout
import Torvo.Factory
import Torvo.Controls

// The child (when there is one) under the crossed frame; unbounded axes take
// the fallback size.
LimitedBox {
    id: root
    property QtObject control

    limitWidth: control.fallbackWidth
    limitHeight: control.fallbackHeight

    ChildControls {
        control: root.control
        ids: root.control.childId !== "" ? [root.control.childId] : []
    }
    CrossedBox {
        Box.fill: true
        z: 1
        color: root.control.color
        strokeWidth: root.control.strokeWidth
    }
}
