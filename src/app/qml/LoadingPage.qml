import QtQuick
import Torvo.Kit

// The loading and error veil over a page, drawn from the theme of the page.
Item {
    id: root
    property bool isLoading: false
    property string message: ""

    readonly property var colors: Kit.theme.colors
    readonly property font textFont: Kit.theme.typography.bodySmall
    // The error box's colours: on-error-container on error-container (the theme
    // always has both).
    readonly property color errorFill: colors.errorContainer
    readonly property color errorText: colors.onErrorContainer

    Rectangle {
        anchors.fill: parent
        color: root.colors.surface
        opacity: 0.7
    }
    Column {
        anchors.centerIn: parent
        visible: root.isLoading
        spacing: 8
        CircularProgressIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 30
            height: 30
            strokeWidth: 3
            visible: root.isLoading
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: root.message !== ""
            text: root.message
            textFormat: Text.PlainText
            font: root.textFont
            color: root.colors.onSurface
        }
    }
    Rectangle {
        objectName: "errorBox"
        anchors.centerIn: parent
        visible: !root.isLoading && root.message !== ""
        // Outer margin 20, inner padding 10.
        width: Math.min(row.implicitWidth + 20, root.width - 40)
        height: row.implicitHeight + 20
        radius: 8
        color: root.errorFill
        Row {
            id: row
            x: 10
            y: 10
            spacing: 8
            KitIcon {
                glyph: "\ue001" // error_outline
                size: 30
                color: root.errorText
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                width: Math.min(implicitWidth, root.width - 40 - 20 - 38)
                anchors.verticalCenter: parent.verticalCenter
                text: root.message
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font: root.textFont
                color: root.errorText
            }
        }
    }
}
