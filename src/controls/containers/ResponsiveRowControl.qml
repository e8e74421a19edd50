import QtQuick
import Torvo.Layout
import Torvo.Factory

ResponsiveRowBox {
    id: root
    property QtObject control

    columns: control.columns
    spacing: control.spacing
    runSpacing: control.runSpacing
    alignment: control.alignment
    crossAxisAlignment: control.crossAxisAlignment
    rtl: control.rtl

    ChildControls {
        control: root.control
        ids: root.control.childIds
    }
    // Shown instead of the children when the row cannot be laid out.
    Loader {
        Box.fill: true
        active: root.error !== ""
        sourceComponent: Rectangle {
            color: "red"
            radius: 3
            implicitHeight: message.implicitHeight + 10
            Text {
                id: message
                x: 5; y: 5
                width: parent.width - 10
                color: "white"
                font.pixelSize: 12
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                text: "Error displaying ResponsiveRow\n" + root.error
            }
        }
    }
}
