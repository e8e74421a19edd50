import QtQuick
import QtQuick.Templates as T
import Torvo.Kit

// An iOS-style button: plain text in the primary color, or `filled` on the primary color;
// pressing fades it to 40% opacity.
T.Button {
    id: control
    property bool filled: false
    property color color: filled ? Kit.theme.cupertino.primaryColor : "transparent"
    property color disabledColor: Kit.theme.alpha(Kit.theme.cupertino.inactiveGray, 0.3)
    property real pressedOpacity: 0.4
    property real borderRadius: 8
    readonly property color textColor: !enabled ? Kit.theme.cupertino.inactiveGray
        : filled ? Kit.theme.cupertino.primaryContrastingColor : Kit.theme.cupertino.primaryColor

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 14
    leftPadding: 16
    rightPadding: 16
    implicitWidth: Math.max(44, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(44, implicitContentHeight + topPadding + bottomPadding)
    font: Kit.theme.cupertino.actionTextStyle
    opacity: down ? pressedOpacity : 1
    Behavior on opacity {
        NumberAnimation { duration: (control.down ? 10 : 120) * control.Kit.theme.animationScale }
    }

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: control.font
        color: control.textColor
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
    }
    background: Rectangle {
        radius: control.borderRadius
        color: !control.enabled && control.filled ? control.disabledColor : control.color
        FocusRing { shapeRadius: parent.radius; shown: control.visualFocus }
    }
}
