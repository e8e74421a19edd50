import QtQuick
import Torvo.Kit

// The body of a Material snack bar: the message, an optional action and close icon. The page
// shows and hides it. Component theme "snackbar_theme": bgcolor, action_text_color,
// close_icon_color, elevation, width, behavior ("fixed" or "floating").
Item {
    id: root
    property string text
    property string actionText
    property bool showCloseIcon: bar("show_close_icon", false)
    signal action()
    signal closed()
    readonly property var c: Kit.theme.colors
    function bar(key, fallback) { return Kit.theme.revision, Kit.theme.component("snackbar_theme", key, fallback) }
    property color color: bar("bgcolor", c.inverseSurface)
    property real elevation: bar("elevation", 6)
    readonly property bool floating: bar("behavior", "floating") === "floating"

    implicitWidth: bar("width", 344)
    implicitHeight: Math.max(48, message.implicitHeight + 28)

    Elevation { elevation: root.elevation; radius: root.floating ? 4 : 0 }
    Rectangle {
        anchors.fill: parent
        radius: root.floating ? 4 : 0
        color: root.color
    }
    Text {
        id: message
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - x - trailing.width - 8
        text: root.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font: Kit.theme.typography.bodyMedium
        color: Kit.theme.colors.onInverseSurface
    }
    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        TextButton {
            visible: root.actionText.length > 0
            text: root.actionText
            contentColor: root.bar("action_text_color", root.c.inversePrimary)
            stateLayerColor: contentColor
            onClicked: root.action()
        }
        IconButton {
            visible: root.showCloseIcon
            iconGlyph: "\ue5cd"
            contentColor: root.bar("close_icon_color", root.c.onInverseSurface)
            onClicked: root.closed()
        }
    }
}
