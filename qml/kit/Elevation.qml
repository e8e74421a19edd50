import QtQuick
import Torvo.Kit

// The shadow under a surface of the parent's size at `elevation` logical pixels.
Item {
    id: root
    property real elevation: 0
    property real radius: 0
    property color color: Kit.theme.colors.shadow

    anchors.fill: parent
    z: -1

    Behavior on elevation {
        NumberAnimation { duration: 150 * root.Kit.theme.animationScale; easing.type: Easing.OutCubic }
    }

    KitShadow {
        readonly property real margin: Math.ceil(root.elevation * 2)
        visible: root.elevation > 0
        x: -margin
        y: -margin
        width: root.width + 2 * margin
        height: root.height + 2 * margin
        elevation: root.elevation
        radius: root.radius
        color: root.color
    }
}
