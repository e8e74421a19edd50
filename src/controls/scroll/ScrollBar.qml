import QtQuick
import QtQuick.Templates as T

// The scroll bar of a Scrollable, along the far edge of its viewport (placed by the Scrollable).
// Its thumb follows the viewport; dragging it scrolls. Always shown, or only while scrolling or
// hovered.
T.ScrollBar {
    id: bar
    property Item flickable
    property bool verticalBar: true
    property bool alwaysShown: false
    property real thickness: 6

    orientation: verticalBar ? Qt.Vertical : Qt.Horizontal
    size: !flickable ? 1 : verticalBar ? flickable.visibleArea.heightRatio : flickable.visibleArea.widthRatio
    position: !flickable ? 0 : verticalBar ? flickable.visibleArea.yPosition : flickable.visibleArea.xPosition
    active: alwaysShown || hovered || pressed || (flickable !== null && flickable.moving)
    padding: 2
    minimumSize: 0.05

    onPositionChanged: {
        if (!pressed || !flickable)
            return
        if (verticalBar)
            flickable.contentY = flickable.originY + position * flickable.contentHeight
        else
            flickable.contentX = flickable.originX + position * flickable.contentWidth
    }

    contentItem: Rectangle {
        implicitWidth: bar.thickness
        implicitHeight: bar.thickness
        radius: bar.thickness / 2
        color: bar.pressed ? "#8a000000" : "#5c000000"
        opacity: bar.size < 1 && bar.active ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 200 } }
    }
}
