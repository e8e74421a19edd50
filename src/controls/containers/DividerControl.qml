import QtQuick
import Torvo.Layout

// A line of the divider's thickness centred in a box of its height, full width.
ContainerBox {
    id: root
    property QtObject control
    boxHeight: control.extent
    alignmentX: 0
    alignmentY: 0

    ContainerBox {
        boxHeight: root.control.thickness
        leftMargin: root.control.leadingIndent
        rightMargin: root.control.trailingIndent
        Rectangle {
            Box.fill: true
            color: root.control.color
        }
    }
}
