import QtQuick
import Torvo.Kit

// The keyboard focus indicator: a 3 pixel ring in the secondary color, 2 pixels outside the
// shape of its parent.
Rectangle {
    id: root
    property real shapeRadius: 0
    property bool shown: false

    anchors.fill: parent
    anchors.margins: -5
    radius: shapeRadius > 0 ? shapeRadius + 5 : 0
    color: "transparent"
    border.width: 3
    border.color: Kit.theme.colors.secondary
    visible: shown
}
