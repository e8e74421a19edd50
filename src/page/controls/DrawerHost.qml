import QtQuick
import Torvo.Layout
import Torvo.Factory
import Torvo.Kit

// A modal drawer over a scaffold: a scrim and the drawer sliding in from its side. A tap on the
// scrim or Escape closes it (reported to the scaffold's control).
Item {
    id: host
    property QtObject control
    property string drawerId
    property bool open: false
    property bool end: false
    property bool mirrored: false
    property real progress: open ? 1 : 0
    readonly property bool fromRight: end !== mirrored

    visible: drawerId.length > 0 && progress > 0
    Behavior on progress { NumberAnimation { duration: 250 * host.Kit.theme.animationScale; easing.type: Easing.OutCubic } }

    Rectangle {
        anchors.fill: parent
        color: Kit.theme.colors.scrim
        opacity: 0.32 * host.progress
        MouseArea {
            anchors.fill: parent
            onClicked: host.control.drawerClosedByUser(host.end)
        }
    }
    StackBox {
        id: panel
        objectName: "drawerPanel"
        fit: Box.StackPassthrough
        width: Math.min(360, host.width - 56)
        height: host.height
        x: host.fromRight ? host.width - width * host.progress : -width * (1 - host.progress)
        focus: host.open
        Keys.onEscapePressed: host.control.drawerClosedByUser(host.end)
        ChildControls {
            control: host.control
            ids: host.drawerId ? [host.drawerId] : []
        }
    }
}
