import QtQuick
import Torvo.Layout

// The red error box shown in place of a control.
ContainerBox {
    id: root
    property string message
    property string details

    leftPadding: 5; topPadding: 5; rightPadding: 5; bottomPadding: 5

    Rectangle {
        Box.fill: true
        color: "red"
        radius: 3
    }
    FlexBox {
        direction: Box.Vertical
        tight: true
        spacing: 5
        crossAxisAlignment: Box.CrossStart

        TextEdit {
            text: root.message
            color: "white"
            font.pixelSize: 12
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            readOnly: true
            selectByMouse: true
        }
        TextEdit {
            visible: root.details !== ""
            text: root.details
            color: "white"
            opacity: 0.7
            font.pixelSize: 11
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            readOnly: true
            selectByMouse: true
        }
    }
}
