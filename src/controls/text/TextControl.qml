import QtQuick
import Torvo.Kit

// A text control: plain text, or escaped rich text when it has spans; a read-only editor when
// selectable.
Item {
    id: root
    property QtObject control
    readonly property Item content: loader.item

    // Rich text, elided text and editors report an implicit width that follows their width:
    // their natural width comes from an unwrapped copy instead.
    readonly property bool measured: control.rich || control.selectable || control.elide !== Qt.ElideNone
    implicitWidth: !content ? 0 : measured ? natural.implicitWidth : content.implicitWidth
    implicitHeight: content ? content.implicitHeight : 0
    clip: control.clipText && !control.selectable

    Binding { target: root.control; property: "kitTheme"; value: root.Kit.theme }

    Accessible.role: Accessible.StaticText
    Accessible.name: control.semanticsLabel !== "" ? control.semanticsLabel : control.text

    Rectangle {
        anchors.fill: parent
        visible: root.control.bgColor.a > 0
        color: root.control.bgColor
    }
    Text {
        id: natural
        visible: false
        enabled: root.measured
        text: enabled ? (root.control.rich ? root.control.richText : root.control.text) : ""
        textFormat: root.control.rich ? Text.RichText : Text.PlainText
        font: root.control.font
        wrapMode: Text.NoWrap
    }
    Loader {
        id: loader
        width: root.width
        sourceComponent: root.control.selectable ? selectableText : plainText
    }
    HoverHandler {
        cursorShape: root.control.spans.cursor === "click" ? Qt.PointingHandCursor
                     : root.control.selectable ? Qt.IBeamCursor : Qt.ArrowCursor
    }

    Component {
        id: plainText
        Text {
            text: root.control.rich ? root.control.richText : root.control.text
            textFormat: root.control.rich ? Text.RichText : Text.PlainText
            font: root.control.font
            color: root.control.color
            horizontalAlignment: root.control.horizontalAlignment
            wrapMode: root.control.wrap ? Text.Wrap : Text.NoWrap
            elide: root.control.elide
            maximumLineCount: root.control.maxLines
            lineHeightMode: root.control.lineHeight > 0 ? Text.FixedHeight : Text.ProportionalHeight
            lineHeight: root.control.lineHeight > 0 ? root.control.lineHeight : 1
            onLinkActivated: link => root.control.spans.activate(link)
            onLinkHovered: link => root.control.spans.hover(link)
        }
    }
    Component {
        id: selectableText
        TextEdit {
            readOnly: true
            selectByMouse: root.control.interactiveSelection
            persistentSelection: true
            text: root.control.rich ? root.control.richText : root.control.text
            textFormat: root.control.rich ? TextEdit.RichText : TextEdit.PlainText
            font: root.control.font
            color: root.control.color
            selectionColor: root.Kit.theme.alpha(root.control.cursorColor, 0.4)
            selectedTextColor: root.control.color
            horizontalAlignment: root.control.horizontalAlignment
            wrapMode: TextEdit.Wrap
            cursorVisible: root.control.showCursor && activeFocus
            cursorDelegate: Rectangle {
                width: root.control.cursorWidth
                height: isNaN(root.control.cursorHeight) ? parent.cursorRectangle.height
                                                         : root.control.cursorHeight
                color: root.control.cursorColor
                visible: root.control.showCursor
            }
            Component.onCompleted: root.control.watchInput(this)
            onSelectionStartChanged: root.control.selectionChanged(selectionStart, selectionEnd, cursorPosition)
            onSelectionEndChanged: root.control.selectionChanged(selectionStart, selectionEnd, cursorPosition)
            onLinkActivated: link => root.control.spans.activate(link)
            onLinkHovered: link => root.control.spans.hover(link)
        }
    }
}
