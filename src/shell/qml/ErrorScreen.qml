import QtQuick
import QtQuick.Controls.Material
import QtQuick.Layouts

// A title, a "Copy" button and the long, selectable error text.
Page {
    id: screen

    required property string errorTitle
    required property string errorText

    signal copyRequested

    objectName: "errorScreen"
    Material.theme: Material.System
    padding: 8

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true

            Label {
                objectName: "errorTitle"
                Layout.fillWidth: true
                text: screen.errorTitle
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.pixelSize: 16
                font.weight: Font.Medium
                font.letterSpacing: 0.15
            }

            Button {
                objectName: "copyButton"
                flat: true
                text: "Copy"
                font.capitalization: Font.MixedCase
                icon.source: "copy.svg"
                icon.width: 16
                icon.height: 16
                onClicked: {
                    screen.copyRequested();
                    snackBar.show();
                }
            }
        }

        ScrollView {
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth

            TextEdit {
                objectName: "errorText"
                width: parent.width
                text: screen.errorText
                textFormat: TextEdit.PlainText
                readOnly: true
                selectByMouse: true
                wrapMode: TextEdit.Wrap
                color: screen.Material.foreground
                selectionColor: screen.Material.accent
                font.pixelSize: 12
                font.letterSpacing: 0.4
            }
        }
    }

    Rectangle {
        id: snackBar

        function show() {
            visible = true;
            hideTimer.restart();
        }

        objectName: "snackBar"
        visible: false
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: snackText.implicitHeight + 28
        radius: 4
        color: screen.Material.theme === Material.Dark ? "#e6e1e5" : "#313033"

        Label {
            id: snackText
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 16
            text: "Copied to clipboard"
            color: screen.Material.theme === Material.Dark ? "#313033" : "#f4eff4"
            font.pixelSize: 14
        }

        Timer {
            id: hideTimer
            interval: 4000
            onTriggered: snackBar.visible = false
        }
    }
}
