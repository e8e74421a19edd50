import QtQuick
import Torvo.Layout

// What a control whose build failed (an attribute that could not be decoded)
// shows in its place: a grey box with the reason, unlike the red error box.
ContainerBox {
    id: root
    property string message
    property string details

    leftPadding: 5; topPadding: 5; rightPadding: 5; bottomPadding: 5

    Rectangle {
        Box.fill: true
        color: "#F0C0C0C0"
    }
    TextEdit {
        text: root.message
        color: "#B00020"
        font.pixelSize: 12
        textFormat: TextEdit.PlainText
        wrapMode: TextEdit.Wrap
        readOnly: true
        selectByMouse: true
    }
}
