import QtQuick
import QtQuick.Controls

// The loading and error veil over a page.
Item {
    id: root
    property bool isLoading: false
    property string message: ""
    // Theme colours; the page passes its theme's.
    property color surfaceColor: "#FEF7FF"
    property color errorContainerColor: "#F9DEDC"
    property color errorContainerTextColor: "#410E0B"
    property color surfaceTextColor: "#1D1B20"

    Rectangle {
        anchors.fill: parent
        color: root.surfaceColor
        opacity: 0.7
    }
    Column {
        anchors.centerIn: parent
        visible: root.isLoading
        spacing: 8
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 30
            height: 30
            running: root.isLoading
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.message !== ""
            text: root.message
            textFormat: Text.PlainText
            font.pixelSize: 12
            color: root.surfaceTextColor
        }
    }
    Rectangle {
        objectName: "errorBox"
        anchors.centerIn: parent
        visible: !root.isLoading && root.message !== ""
        width: Math.min(row.implicitWidth + 20, root.width - 40)
        height: row.implicitHeight + 20
        radius: 8
        color: root.errorContainerColor
        Row {
            id: row
            x: 10
            y: 10
            spacing: 8
            Rectangle {
                width: 30
                height: 30
                radius: 15
                color: "transparent"
                border.width: 3
                border.color: root.errorContainerTextColor
                Text {
                    anchors.centerIn: parent
                    text: "!"
                    font.bold: true
                    color: root.errorContainerTextColor
                }
            }
            Text {
                width: Math.min(implicitWidth, root.width - 40 - 20 - 38)
                anchors.verticalCenter: parent.verticalCenter
                text: root.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.pixelSize: 12
                color: root.errorContainerTextColor
            }
        }
    }
}
