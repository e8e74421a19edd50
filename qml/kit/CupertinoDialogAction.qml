import QtQuick
import QtQuick.Templates as T
import Torvo.Kit

// An action of an iOS-style alert: the primary color, bold when it is the default action, red
// when destructive; pressing shades its background.
T.Button {
    id: control
    property bool isDefaultAction: false
    property bool isDestructiveAction: false
    property color textColor: !enabled ? Kit.theme.cupertino.inactiveGray
        : isDestructiveAction ? Kit.theme.cupertino.destructiveRed : Kit.theme.cupertino.primaryColor
    // An item shown in place of the text (a control's own content element).
    property Item customContent: null
    readonly property color pressedColor: Kit.theme.dark ? Qt.rgba(1, 1, 1, 0.1) : Qt.rgba(0, 0, 0, 0.1)

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 10
    implicitWidth: Math.max(100, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: 45
    font.family: Kit.theme.cupertino.actionTextStyle.family
    font.pixelSize: 17
    font.weight: isDefaultAction ? Font.DemiBold : Font.Normal

    contentItem: Item {
        implicitWidth: control.customContent ? control.customContent.implicitWidth : label.implicitWidth
        implicitHeight: control.customContent ? control.customContent.implicitHeight : label.implicitHeight
        ContentSlot {
            content: control.customContent
        }
        Text {
            id: label
            visible: !control.customContent
            anchors.fill: parent
            text: control.text
            textFormat: Text.PlainText
            font: control.font
            color: control.textColor
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
    }
    background: Rectangle {
        color: control.down ? control.pressedColor : "transparent"
        FocusRing { shown: control.visualFocus }
    }
}
