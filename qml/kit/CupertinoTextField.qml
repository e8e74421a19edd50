import QtQuick
import QtQuick.Templates as T
import Torvo.Kit

// An iOS-style text field: a rounded box with a hairline border, the placeholder in the
// placeholder color, optional prefix and suffix texts.
T.TextField {
    id: control
    property string prefixText
    property string suffixText
    property color fillColor: Kit.theme.cupertino.fieldBackgroundColor
    property color borderColor: Kit.theme.cupertino.separatorColor
    property real borderWidth: 1
    property real borderRadius: 5
    // "outline" (all sides), "underline" (the bottom side only) or "none".
    property string borderKind: "outline"
    // A tappable icon after the text (a reveal-password eye, for example).
    property string suffixIconGlyph
    property string suffixIconFamily: "Material Icons"
    signal suffixIconTapped()

    hoverEnabled: true
    implicitWidth: 240
    implicitHeight: Math.max(34, contentHeight + topPadding + bottomPadding)
    padding: 7
    leftPadding: 7 + prefixLabel.width
    rightPadding: 7 + suffixLabel.width + (suffixIcon.visible ? suffixIcon.width + 15 : 0)
    verticalAlignment: TextInput.AlignVCenter
    font: Kit.theme.cupertino.textStyle
    color: enabled ? Kit.theme.cupertino.textColor : Kit.theme.cupertino.inactiveGray
    selectionColor: Kit.theme.alpha(Kit.theme.cupertino.primaryColor, 0.3)
    selectedTextColor: Kit.theme.cupertino.textColor
    placeholderTextColor: Kit.theme.cupertino.placeholderColor

    // The suffix icon's tap area: above the text (the background lies below the input).
    Item {
        visible: control.suffixIconGlyph.length > 0
        x: control.width - width
        width: suffixIcon.width + 30
        height: control.height
        TapHandler {
            enabled: control.enabled
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: control.suffixIconTapped()
        }
    }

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
        KitIcon {
            id: suffixIcon
            x: parent.width - width - 15
            anchors.verticalCenter: parent.verticalCenter
            glyph: control.suffixIconGlyph
            family: control.suffixIconFamily
            size: 20
            color: Kit.theme.cupertino.placeholderColor
        }
        Text {
            id: placeholder
            x: control.leftPadding
            width: parent.width - control.leftPadding - control.rightPadding
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            visible: control.length === 0 && control.preeditText.length === 0
            text: control.placeholderText
            textFormat: Text.PlainText
            font: control.font
            color: control.placeholderTextColor
            elide: Text.ElideRight
        }
        Text {
            id: prefixLabel
            x: 7
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            visible: control.prefixText.length > 0
            width: visible ? implicitWidth + 4 : 0
            text: control.prefixText
            textFormat: Text.PlainText
            font: control.font
            color: Kit.theme.cupertino.textColor
        }
        Text {
            id: suffixLabel
            x: parent.width - width - 7
            height: parent.height
            verticalAlignment: Text.AlignVCenter
            visible: control.suffixText.length > 0
            width: visible ? implicitWidth + 4 : 0
            text: control.suffixText
            textFormat: Text.PlainText
            font: control.font
            color: Kit.theme.cupertino.textColor
        }
        FocusRing { shapeRadius: parent.radius; shown: control.activeFocus && control.focusReason === Qt.TabFocusReason }
    }
}
