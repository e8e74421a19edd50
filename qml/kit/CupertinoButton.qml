import QtQuick
import QtQuick.Templates as T
import Torvo.Kit

// An iOS-style button: plain text in the primary color, or `filled` on the primary color;
// pressing fades it to `pressedOpacity`. An optional leading icon sits 8 units before the text;
// `customContent` replaces both.
T.Button {
    id: control
    property bool filled: false
    property color color: filled ? Kit.theme.cupertino.primaryColor : "transparent"
    property color disabledColor: Kit.theme.alpha(Kit.theme.cupertino.inactiveGray, 0.3)
    property real pressedOpacity: 0.4
    property real borderRadius: 8
    property real minSize: 44
    property color textColor: !enabled ? Kit.theme.cupertino.inactiveGray
        : filled ? Kit.theme.cupertino.primaryContrastingColor : Kit.theme.cupertino.primaryColor
    property string iconGlyph
    property string iconFamily: "Material Icons"
    property color iconColor: textColor
    property real iconSize: 24
    // Where the content sits when the button is larger than it: -1 start … 1 end.
    property real alignmentX: 0
    property real alignmentY: 0
    property Item customContent: null

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    padding: 14
    leftPadding: 16
    rightPadding: 16
    implicitWidth: Math.max(minSize, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(minSize, implicitContentHeight + topPadding + bottomPadding)
    font: Kit.theme.cupertino.actionTextStyle
    opacity: down ? pressedOpacity : 1
    Behavior on opacity {
        NumberAnimation { duration: (control.down ? 10 : 120) * control.Kit.theme.animationScale }
    }

    HoverHandler {
        cursorShape: control.enabled ? Qt.PointingHandCursor : Qt.ArrowCursor
    }

    contentItem: Item {
        implicitWidth: control.customContent ? control.customContent.implicitWidth : row.implicitWidth
        implicitHeight: control.customContent ? control.customContent.implicitHeight : row.implicitHeight
        ContentSlot {
            content: control.customContent
            alignmentX: control.alignmentX
            alignmentY: control.alignmentY
        }
        Row {
            id: row
            visible: !control.customContent
            x: Math.round((parent.width - width) * (control.alignmentX + 1) / 2)
            y: Math.round((parent.height - height) * (control.alignmentY + 1) / 2)
            spacing: control.iconGlyph.length > 0 && control.text.length > 0 ? 8 : 0
            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                glyph: control.iconGlyph
                family: control.iconFamily
                size: control.iconSize
                color: control.iconColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: text.length > 0
                text: control.text
                textFormat: Text.PlainText
                font: control.font
                color: control.textColor
                elide: Text.ElideRight
            }
        }
    }
    background: Rectangle {
        radius: control.borderRadius
        color: !control.enabled && (control.filled || control.color.a > 0) ? control.disabledColor
                                                                             : control.color
        FocusRing { shapeRadius: parent.radius; shown: control.visualFocus }
    }
}
