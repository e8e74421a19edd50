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
    // Items before and after the text (a control's child elements), shown while their
    // `…Shown` flag is set.
    property Item prefixItem: null
    property Item suffixItem: null
    property bool prefixShown: true
    property bool suffixShown: true
    // The clear button: a gray cross after the text that empties the field.
    property bool clearButtonShown: false
    property string clearButtonLabel: qsTr("Clear")
    signal clearTapped()
    // The placeholder's text style ({font, color}); null leaves the iOS one.
    property var placeholderStyle: null
    // The space before and after the text, inside the box.
    property real contentLeftPadding: 7
    property real contentRightPadding: 7

    hoverEnabled: true
    implicitWidth: 240
    padding: 7
    readonly property Item shownPrefix: prefixShown ? prefixItem : null
    readonly property Item shownSuffix: suffixShown ? suffixItem : null
    leftPadding: contentLeftPadding + prefixLabel.width + (shownPrefix ? shownPrefix.width : 0)
    rightPadding: contentRightPadding + suffixLabel.width + (suffixIcon.visible ? suffixIcon.width + 15 : 0)
        + (shownSuffix ? shownSuffix.width : 0) + (clearButton.visible ? clearButton.width + 6 : 0)
    implicitHeight: Math.max(34, contentHeight + topPadding + bottomPadding,
                             shownPrefix ? shownPrefix.height : 0, shownSuffix ? shownSuffix.height : 0)
    verticalAlignment: TextInput.AlignVCenter
    font: Kit.theme.cupertino.textStyle
    color: enabled ? Kit.theme.cupertino.textColor : Kit.theme.cupertino.inactiveGray
    selectionColor: Kit.theme.alpha(Kit.theme.cupertino.primaryColor, 0.3)
    selectedTextColor: Kit.theme.cupertino.textColor
    placeholderTextColor: Kit.theme.cupertino.placeholderColor

    // Places an owner's item at x, vertically centered.
    component Slot: Item {
        property Item content: null
        visible: !!content
        y: (control.height - height) / 2
        width: content ? content.width : 0
        height: content ? content.height : 0
        data: content ? [content] : []
    }
    Slot { content: control.shownPrefix; x: 0 }
    Slot {
        content: control.shownSuffix
        x: control.width - width - (suffixIcon.visible ? suffixIcon.width + 15 : 0)
    }
    // The clear button, above the text.
    Item {
        id: clearButton
        visible: control.clearButtonShown && control.length > 0 && control.enabled && !control.readOnly
        x: control.width - width - 6 - (control.shownSuffix ? control.shownSuffix.width : 0)
           - (suffixIcon.visible ? suffixIcon.width + 15 : 0)
        y: (control.height - height) / 2
        width: 18
        height: 18
        Accessible.role: Accessible.Button
        Accessible.name: control.clearButtonLabel
        KitIcon {
            glyph: "\ue5c9" // cancel
            size: 18
            color: Kit.theme.cupertino.placeholderColor
        }
        TapHandler {
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: control.clearTapped()
        }
        HoverHandler { cursorShape: Qt.ArrowCursor }
    }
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
            font: control.placeholderStyle ? control.placeholderStyle.font : control.font
            color: control.placeholderStyle && control.placeholderStyle.color
                ? control.placeholderStyle.color : control.placeholderTextColor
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
