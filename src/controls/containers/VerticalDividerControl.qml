import QtQuick
import Torvo.Layout

// A line of the divider's thickness centred in a box of its width, full height.
ContainerBox {
    id: root
    property QtObject control
    boxWidth: control.extent
    alignmentX: 0
    alignmentY: 0

    ContainerBox {
        boxWidth: root.control.thickness
        topMargin: root.control.leadingIndent
        bottomMargin: root.control.trailingIndent
        Rectangle {
            Box.fill: true
            color: root.control.color
        }
    }
}
