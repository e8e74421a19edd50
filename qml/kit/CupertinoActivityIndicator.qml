import QtQuick
import Torvo.Kit

// The iOS-style activity indicator: eight ticks around a circle, the brightest one turning.
// With `progress` in 0..1 (and `animating` false) it shows that share of the ticks.
Item {
    id: root
    property real radius: 10
    property bool animating: true
    property real progress: 1
    property color color: Kit.theme.cupertino.inactiveGray
    property int position: 0

    implicitWidth: radius * 2
    implicitHeight: radius * 2

    Repeater {
        model: 8
        Rectangle {
            required property int index
            readonly property int distance: (index - root.position + 8) % 8
            width: root.radius / 5
            height: root.radius / 2
            radius: width / 2
            x: root.width / 2 - width / 2
            y: root.height / 2 - root.radius
            color: root.color
            visible: root.animating || index < Math.round(root.progress * 8)
            opacity: root.animating ? 1 - 0.7 * distance / 7 : 1
            transform: Rotation {
                origin.x: width / 2
                origin.y: root.radius
                angle: index * 45
            }
        }
    }
    Timer {
        interval: 1000 / 8
        repeat: true
        running: root.animating && root.visible && Kit.theme.animationScale > 0
        onTriggered: root.position = (root.position + 7) % 8
    }
}
