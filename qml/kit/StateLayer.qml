import QtQuick
import Torvo.Kit

// The Material state layer of an interactive surface: its content color laid over the
// container at the opacity of the strongest current state (drag, press, focus, hover), and a
// ripple that spreads from each press.
Item {
    id: root
    property color color: Kit.theme.colors.onSurface
    property real radius: 0
    property bool hovered: false
    property bool pressed: false
    property bool focused: false
    property bool dragged: false
    // Where the press started, in this item's coordinates.
    property point pressPoint: Qt.point(width / 2, height / 2)

    readonly property real stateOpacity: !enabled ? 0
        : dragged ? Kit.theme.dragOpacity
        : pressed ? Kit.theme.pressedOpacity
        : focused ? Kit.theme.focusOpacity
        : hovered ? Kit.theme.hoverOpacity : 0

    anchors.fill: parent

    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: root.color
        opacity: root.stateOpacity
        Behavior on opacity {
            NumberAnimation { duration: 100 * root.Kit.theme.animationScale }
        }
    }

    KitRipple {
        id: ripple
        anchors.fill: parent
        radius: root.radius
        color: Kit.theme.alpha(root.color, Kit.theme.pressedOpacity)
        opacity: 0
    }

    onPressedChanged: {
        if (!pressed || !enabled)
            return;
        spread.stop();
        ripple.center = root.pressPoint;
        spread.start();
    }

    SequentialAnimation {
        id: spread
        PropertyAction { target: ripple; property: "opacity"; value: 1 }
        NumberAnimation {
            target: ripple; property: "progress"; from: 0; to: 1
            duration: 225 * root.Kit.theme.animationScale; easing.type: Easing.OutCubic
        }
        NumberAnimation {
            target: ripple; property: "opacity"; to: 0
            duration: 150 * root.Kit.theme.animationScale
        }
    }
}
