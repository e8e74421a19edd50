import QtQuick
import QtQuick.Templates as T
import Torvo.Kit

// A multi-line iOS-style text field: the box of CupertinoTextField around wrapping text.
T.TextArea {
    id: control
    property color fillColor: Kit.theme.cupertino.fieldBackgroundColor
    property color borderColor: Kit.theme.cupertino.separatorColor
    property real borderWidth: 1
    property real borderRadius: 5
    property string borderKind: "outline" // "outline", "underline" or "none"
    property int minLines: 1
    property int maxLines: 0
    readonly property real lineHeight: fontMetrics.lineSpacing
    readonly property real linesHeight: Math.max(minLines * lineHeight,
        maxLines > 0 ? Math.min(contentHeight, maxLines * lineHeight) : contentHeight)

    FontMetrics { id: fontMetrics; font: control.font }

    hoverEnabled: true
    implicitWidth: 240
    implicitHeight: Math.max(34, linesHeight + topPadding + bottomPadding)
    padding: 7
    wrapMode: TextEdit.Wrap
    clip: true
    font: Kit.theme.cupertino.textStyle
    color: enabled ? Kit.theme.cupertino.textColor : Kit.theme.cupertino.inactiveGray
    selectionColor: Kit.theme.alpha(Kit.theme.cupertino.primaryColor, 0.3)
    selectedTextColor: Kit.theme.cupertino.textColor
    placeholderTextColor: Kit.theme.cupertino.placeholderColor

    background: Rectangle {
        radius: control.borderRadius
        color: control.enabled ? control.fillColor : Kit.theme.alpha(Kit.theme.cupertino.inactiveGray, 0.12)
        border.width: control.borderKind === "outline" ? control.borderWidth : 0
        border.color: control.borderColor
        Rectangle {
            visible: control.borderKind === "underline" && control.borderWidth > 0
            anchors.bottom: parent.bottom
            width: parent.width
            height: control.borderWidth
            color: control.borderColor
        }
        Text {
            x: control.leftPadding
            y: control.topPadding
            width: parent.width - control.leftPadding - control.rightPadding
            visible: control.length === 0 && control.preeditText.length === 0
            text: control.placeholderText
            textFormat: Text.PlainText
            font: control.font
            color: control.placeholderTextColor
            elide: Text.ElideRight
        }
    }
}
