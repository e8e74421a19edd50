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
            id: plain
            // The background colour behind each laid out line's text (rich text draws its own).
            readonly property bool runsBackground: root.control.bgColor.a > 0 && !root.control.rich
            // Where the text overflows: its width (one line too long) or its lines.
            readonly property bool overflowsWidth: contentWidth > width + 0.5
            readonly property bool overflowsHeight: truncated || contentHeight > height + 0.5
            readonly property bool fading: root.control.fade && (overflowsWidth || overflowsHeight)
            text: root.control.rich ? root.control.richText : root.control.text
            textFormat: root.control.rich ? Text.RichText : Text.PlainText
            font: root.control.font
            color: root.control.color
            horizontalAlignment: root.control.horizontalAlignment
            wrapMode: root.control.wrap ? Text.Wrap : Text.NoWrap
            // A Text given a width works out its implicit size only once asked, and then
            // announces the new size from inside the getter: asked first by the root's
            // bindings, that is a binding loop. Asking here, before they read it, makes the
            // text keep its implicit size current from then on.
            Component.onCompleted: implicitHeight
            elide: root.control.elide
            maximumLineCount: root.control.maxLines
            lineHeightMode: root.control.lineHeight > 0 ? Text.FixedHeight : Text.ProportionalHeight
            lineHeight: root.control.lineHeight > 0 ? root.control.lineHeight : 1
            onLinkActivated: link => root.control.spans.activate(link)
            onLinkHovered: link => root.control.spans.hover(link)

            Connections {
                target: plain.runsBackground ? plain : null
                function onLineLaidOut(line) { root.control.lineLaidOut(plain, line) }
            }
            TextMetrics {
                id: ellipsis
                font: plain.font
                text: "\u2026"
            }
            // Overflow "fade": the end of the line fades across an ellipsis' width, or the
            // bottom across half a line when lines are cut.
            layer.enabled: fading
            layer.effect: ShaderEffect {
                readonly property size size: Qt.size(width, height)
                readonly property int vertical: plain.overflowsWidth ? 0 : 1
                readonly property bool rtl: root.control.rtl
                readonly property real fadeEnd: vertical ? height : rtl ? 0 : width
                readonly property real fadeStart: vertical ? height - ellipsis.height / 2
                                                  : rtl ? ellipsis.width : width - ellipsis.width
                fragmentShader: "qrc:/torvo/controls/shaders/text/textfade.frag.qsb"
            }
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
            onSelectionStartChanged: root.control.selectionChanged(selectionStart, selectionEnd, cursorPosition, cursorRectangle.x)
            onSelectionEndChanged: root.control.selectionChanged(selectionStart, selectionEnd, cursorPosition, cursorRectangle.x)
            onLinkActivated: link => root.control.spans.activate(link)
            onLinkHovered: link => root.control.spans.hover(link)
        }
    }
}
