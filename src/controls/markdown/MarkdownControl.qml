import QtQuick
import Torvo.Kit
import Torvo.Factory
import Torvo.Layout
import Torvo.Elements 1.0

// The document's blocks one under the other: text (read-only editors when selectable),
// highlighted code, tables, rules and pictures; list items indented behind their bullet,
// quotes on their decoration.
FlexBox {
    id: root
    property QtObject control

    Binding { target: root.control; property: "kitTheme"; value: root.Kit.theme }

    direction: Box.Vertical
    crossAxisAlignment: Box.Stretch
    tight: true
    spacing: control.blockSpacing

        Repeater {
            model: root.control.blocks
            delegate: Item {
                id: block
                required property var modelData
                readonly property real inset: modelData.indent
                                              + (modelData.quote > 0 ? root.control.quotePadding : 0)
                implicitWidth: inset + content.implicitWidth
                implicitHeight: content.implicitHeight
                                + (modelData.quote > 0 ? 2 * root.control.quotePadding : 0)

                Rectangle {
                    anchors.fill: parent
                    anchors.leftMargin: block.modelData.indent
                    visible: block.modelData.quote > 0
                    color: root.control.quoteColor
                    radius: root.control.quoteRadius
                }
                Text {
                    visible: block.modelData.bullet !== ""
                    text: block.modelData.bullet
                    textFormat: Text.PlainText
                    font: root.control.bulletFont
                    color: root.control.bulletColor
                    anchors.right: content.left
                    anchors.rightMargin: 4
                    y: content.y
                }
                Loader {
                    id: content
                    readonly property var modelData: block.modelData
                    x: block.inset
                    y: block.modelData.quote > 0 ? root.control.quotePadding : 0
                    width: block.width - x - (block.modelData.quote > 0 ? root.control.quotePadding : 0)
                    sourceComponent: block.modelData.kind === "code" ? codeBlock
                                   : block.modelData.kind === "table" ? tableBlock
                                   : block.modelData.kind === "rule" ? ruleBlock
                                   : block.modelData.kind === "image" ? imageBlock
                                   : root.control.selectable ? selectableText : plainText
                }
            }
        }

    Component {
        id: plainText
        Text {
            text: modelData.text
            textFormat: Text.RichText
            font: modelData.font
            color: modelData.color
            wrapMode: Text.Wrap
            onLinkActivated: link => root.control.tapLink(link)
            HoverHandler { cursorShape: parent.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
        }
    }
    Component {
        id: selectableText
        TextEdit {
            id: edit
            readOnly: true
            selectByMouse: true
            text: modelData.text
            textFormat: TextEdit.RichText
            font: modelData.font
            color: modelData.color
            wrapMode: TextEdit.Wrap
            onLinkActivated: link => root.control.tapLink(link)
            onSelectionStartChanged: root.control.selectionChanged(getText(0, length), selectionStart, selectionEnd, cursorPosition)
            onSelectionEndChanged: root.control.selectionChanged(getText(0, length), selectionStart, selectionEnd, cursorPosition)
            TapHandler {
                onTapped: (point) => {
                    if (edit.linkAt(point.position.x, point.position.y) === "")
                        root.control.tapText()
                }
            }
        }
    }
    Component {
        id: codeBlock
        Rectangle {
            implicitWidth: code.implicitWidth + 2 * root.control.codePadding
            implicitHeight: code.implicitHeight + 2 * root.control.codePadding
            color: root.control.codeBackground
            radius: root.control.codeRadius
            clip: true
            TextEdit {
                id: code
                x: root.control.codePadding
                y: root.control.codePadding
                readOnly: true
                selectByMouse: root.control.selectable
                activeFocusOnPress: root.control.selectable
                text: modelData.text
                textFormat: TextEdit.RichText
                font: root.control.codeFont
                color: root.control.codeColor
            }
        }
    }
    Component {
        id: ruleBlock
        Rectangle { implicitHeight: 5; color: root.control.dividerColor }
    }
    Component {
        id: tableBlock
        FlexBox {
            id: table
            readonly property int headRows: modelData.headRows
            readonly property var aligns: modelData.aligns
            direction: Box.Vertical
            crossAxisAlignment: Box.Stretch
            tight: true
            Repeater {
                model: modelData.rows
                delegate: FlexBox {
                    id: row
                    required property var modelData
                    required property int index
                    readonly property bool head: index < table.headRows
                    crossAxisAlignment: Box.Stretch
                    Repeater {
                        model: row.modelData
                        // Columns share the width equally.
                        delegate: Rectangle {
                            required property string modelData
                            required property int index
                            Box.flex: 1
                            implicitHeight: cell.implicitHeight + 16
                            color: "transparent"
                            border.color: root.control.dividerColor
                            border.width: 1
                            Text {
                                id: cell
                                x: 16; y: 8
                                width: parent.width - 32
                                text: parent.modelData
                                textFormat: Text.RichText
                                wrapMode: Text.Wrap
                                font: row.head ? root.control.tableHeadFont : root.control.tableBodyFont
                                color: root.control.tableColor
                                horizontalAlignment: row.head ? Text.AlignHCenter
                                    : table.aligns[parent.index] === "center" ? Text.AlignHCenter
                                    : table.aligns[parent.index] === "right" ? Text.AlignRight
                                    : Text.AlignLeft
                                onLinkActivated: link => root.control.tapLink(link)
                            }
                        }
                    }
                }
            }
        }
    }
    Component {
        id: imageBlock
        Item {
            implicitWidth: modelData.error !== "" ? errorBox.implicitWidth : picture.implicitWidth
            implicitHeight: modelData.error !== "" ? errorBox.implicitHeight
                          : picture.errorContentShown ? errorHolder.implicitHeight
                          : picture.status === TorvoImage.Error ? errorBox.implicitHeight
                          : picture.implicitWidth > width && picture.implicitWidth > 0
                            ? picture.implicitHeight * width / picture.implicitWidth
                            : picture.implicitHeight
            Accessible.role: Accessible.Graphic
            Accessible.name: modelData.alt
            TorvoImage {
                id: picture
                width: Math.min(parent.width, implicitWidth)
                height: parent.height
                visible: modelData.error === "" && (status !== TorvoImage.Error || errorContentShown)
                src: modelData.error === "" ? modelData.src : ""
                srcBase64: modelData.error === "" ? modelData.srcBase64 : ""
                pageUri: root.control.pageUri
                assetsDir: root.control.assetsDir
                fit: "contain"
                errorContent: root.control.errorId !== "" ? errorHolder : null
                StackBox {
                    id: errorHolder
                    ChildControls {
                        control: root.control
                        ids: root.control.errorId !== "" && modelData.error === ""
                             ? [root.control.errorId] : []
                    }
                }
            }
            Loader {
                id: errorBox
                active: modelData.error !== ""
                        || (picture.status === TorvoImage.Error && !picture.errorContentShown)
                source: "qrc:/torvo/factory/ErrorControl.qml"
                onLoaded: item.message = Qt.binding(() => modelData.error !== "" ? modelData.error
                                                                                 : picture.errorText)
            }
        }
    }
}
