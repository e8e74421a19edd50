import QtQuick

// Shows an item that a component's owner gives in place of the component's own content (a
// control's child element), aligned in the slot's parent: -1 start, 0 center, 1 end.
Item {
    property Item content: null
    property real alignmentX: 0
    property real alignmentY: 0

    visible: !!content
    x: Math.round((parent.width - width) * (alignmentX + 1) / 2)
    y: Math.round((parent.height - height) * (alignmentY + 1) / 2)
    width: content ? content.width : 0
    height: content ? content.height : 0
    data: content ? [content] : []
}
