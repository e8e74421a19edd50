import QtQuick
import QtQuick.Templates as T
import Torvo.Kit

// The context menu of a text editor: cut, copy, paste and select all. A hidden (password)
// text offers neither cut nor copy.
T.Menu {
    id: menu
    // A TextInput or TextEdit (or a control built on one).
    property Item editor
    property bool obscured: false

    readonly property bool hasSelection: !!editor && editor.selectedText.length > 0
    readonly property bool writable: !!editor && !editor.readOnly
    readonly property var c: Kit.theme.colors

    implicitWidth: Math.max(112, contentWidth + leftPadding + rightPadding)
    implicitHeight: contentHeight + topPadding + bottomPadding
    topPadding: 8
    bottomPadding: 8
    modal: false
    focus: false

    delegate: T.MenuItem {
        id: item
        implicitWidth: Math.max(112, implicitContentWidth + leftPadding + rightPadding)
        implicitHeight: 40 + 4 * Kit.theme.density
        leftPadding: 12
        rightPadding: 12
        focusPolicy: Qt.NoFocus
        font: Kit.theme.typography.labelLarge
        contentItem: Text {
            text: item.text
            textFormat: Text.PlainText
            font: item.font
            verticalAlignment: Text.AlignVCenter
            color: item.enabled ? menu.c.onSurface : Kit.theme.alpha(menu.c.onSurface, 0.38)
        }
        background: Rectangle {
            color: item.highlighted ? Kit.theme.alpha(menu.c.onSurface, Kit.theme.hoverOpacity)
                                    : "transparent"
        }
    }
    contentItem: ListView {
        implicitHeight: contentHeight
        implicitWidth: contentItem.childrenRect.width
        model: menu.contentModel
        interactive: false
        currentIndex: menu.currentIndex
    }
    background: Rectangle {
        implicitWidth: 112
        radius: 4
        color: Kit.theme.colors.surfaceContainer
        Elevation { elevation: 3; radius: 4 }
    }

    T.Action {
        text: qsTr("Cut")
        enabled: !menu.obscured && menu.writable && menu.hasSelection
        onTriggered: menu.editor.cut()
    }
    T.Action {
        text: qsTr("Copy")
        enabled: !menu.obscured && menu.hasSelection
        onTriggered: menu.editor.copy()
    }
    T.Action {
        text: qsTr("Paste")
        enabled: menu.writable && !!menu.editor && menu.editor.canPaste
        onTriggered: menu.editor.paste()
    }
    T.Action {
        text: qsTr("Select All")
        enabled: !!menu.editor && menu.editor.length > 0
        onTriggered: menu.editor.selectAll()
    }
}
