import QtQuick
import Torvo.Kit
import Torvo.Factory
import Torvo.Layout
import Torvo.Controls
import Torvo.Elements 1.0

// The document's blocks one under the other: text (read-only editors when selectable),
// highlighted code that scrolls sideways, tables, rules and pictures; list items indented
// behind their bullet, quotes on their decoration. Paddings are [left, top, right, bottom].
FlexBox {
    id: root
    property QtObject control

    Binding { target: root.control; property: "kitTheme"; value: root.Kit.theme }

    // What fills the width: 10000 when the width is unbounded.
    readonly property real fillWidth: 10000

    direction: Box.Vertical
    crossAxisAlignment: control.fitContent ? Box.CrossStart : Box.Stretch
    tight: control.shrinkWrap
    spacing: control.blockSpacing

    Repeater {
        model: root.control.blocks
        delegate: Item {
            id: block
            required property var modelData
            readonly property bool quoted: modelData.quote > 0
            readonly property var quotePadding: quoted ? root.control.quotePadding : [0, 0, 0, 0]
            readonly property real inset: modelData.indent + quotePadding[0]
            implicitWidth: inset + content.implicitWidth + quotePadding[2]
            implicitHeight: content.implicitHeight + quotePadding[1] + quotePadding[3]

            DecorationPaint {
                anchors.fill: parent
                anchors.leftMargin: block.modelData.indent
                visible: block.quoted
                decoration: root.control.quoteDecoration
                dark: root.control.dark
            }
            Text {
                readonly property var padding: root.control.bulletPadding
                visible: block.modelData.bullet !== ""
                text: block.modelData.bullet
                textFormat: Text.PlainText
                font: block.modelData.task ? root.control.checkboxFont : root.control.bulletFont
                color: block.modelData.task ? root.control.checkboxColor : root.control.bulletColor
                anchors.right: content.left
                anchors.rightMargin: padding[2]
                // On the first line of the item (its baseline when the fonts differ).
                y: content.y + padding[1] + (content.item && content.item.baselineOffset > 0
                                             ? content.item.baselineOffset - baselineOffset : 0)
            }
            Loader {
                id: content
                readonly property var modelData: block.modelData
                x: block.inset
                y: block.quotePadding[1]
                width: block.width - x - block.quotePadding[2]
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
            horizontalAlignment: modelData.align
            leftPadding: modelData.padding[0]
            topPadding: modelData.padding[1]
            rightPadding: modelData.padding[2]
            bottomPadding: modelData.padding[3]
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
            horizontalAlignment: modelData.align
            leftPadding: modelData.padding[0]
            topPadding: modelData.padding[1]
            rightPadding: modelData.padding[2]
            bottomPadding: modelData.padding[3]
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
        // The block takes the full width; code wider than that scrolls sideways.
        Item {
            readonly property var padding: root.control.codePadding
            implicitWidth: root.fillWidth
            implicitHeight: code.implicitHeight + padding[1] + padding[3]
            DecorationPaint {
                anchors.fill: parent
                decoration: root.control.codeDecoration
                dark: root.control.dark
            }
            Flickable {
                id: flick
                x: parent.padding[0]
                y: parent.padding[1]
                width: parent.width - parent.padding[0] - parent.padding[2]
                height: code.implicitHeight
                contentWidth: code.width
                contentHeight: height
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                interactive: contentWidth > width
                clip: true
                TextEdit {
                    id: code
                    width: Math.max(implicitWidth, flick.width)
                    readOnly: true
                    selectByMouse: root.control.selectable
                    activeFocusOnPress: root.control.selectable
                    text: modelData.text
                    textFormat: TextEdit.RichText
                    font: root.control.codeFont
                    color: root.control.codeColor
                    horizontalAlignment: modelData.align
                }
            }
        }
    }
    Component {
        id: ruleBlock
        DecorationPaint {
            implicitWidth: root.fillWidth
            implicitHeight: root.control.ruleHeight
            decoration: root.control.ruleDecoration
            dark: root.control.dark
        }
    }
    Component {
        id: tableBlock
        Item {
            readonly property var padding: root.control.tablePadding
            implicitWidth: root.fillWidth
            implicitHeight: table.implicitHeight + padding[1] + padding[3]
            FlexBox {
                id: table
                readonly property int headRows: modelData.headRows
                readonly property var aligns: modelData.aligns
                readonly property var cellPadding: root.control.cellPadding
                x: parent.padding[0]
                y: parent.padding[1]
                width: parent.width - parent.padding[0] - parent.padding[2]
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
                            // Columns share the width equally; thin borders in the divider colour.
                            delegate: Item {
                                id: cellBox
                                required property string modelData
                                required property int index
                                Box.flex: 1
                                implicitHeight: cell.implicitHeight + table.cellPadding[1]
                                                + table.cellPadding[3]
                                DecorationPaint {
                                    anchors.fill: parent
                                    decoration: root.control.cellDecoration
                                    dark: root.control.dark
                                }
                                Rectangle {
                                    anchors.fill: parent
                                    color: "transparent"
                                    border.color: root.control.dividerColor
                                    border.width: 1
                                }
                                Text {
                                    id: cell
                                    x: table.cellPadding[0]
                                    y: table.cellPadding[1]
                                    width: parent.width - table.cellPadding[0] - table.cellPadding[2]
                                    text: cellBox.modelData
                                    textFormat: Text.RichText
                                    wrapMode: Text.Wrap
                                    font: row.head ? root.control.tableHeadFont : root.control.tableBodyFont
                                    color: row.head ? root.control.tableHeadColor : root.control.tableColor
                                    horizontalAlignment: row.head ? root.control.tableHeadAlign
                                        : table.aligns[cellBox.index] === "center" ? Text.AlignHCenter
                                        : table.aligns[cellBox.index] === "right" ? Text.AlignRight
                                        : Text.AlignLeft
                                    onLinkActivated: link => root.control.tapLink(link)
                                }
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
