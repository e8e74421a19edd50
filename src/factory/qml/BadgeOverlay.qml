import QtQuick
import Torvo.Kit

// The badge of a control: a dot, or a pill with a label, at the control's top
// end corner (or at `alignX`, `alignY`), moved by the offset. Laid over the
// control; it takes no pointer input.
Item {
    id: root
    property string text
    property bool labelVisible: true
    property real alignX: 1
    property real alignY: -1
    property bool hasOffset: false
    property real offsetX: 0
    property real offsetY: 0
    property color color: Kit.theme.colors.error
    property color textColor: Kit.theme.colors.onError
    property real largeSize: 16
    property real smallSize: 6
    property real leftPadding: 4
    property real rightPadding: 4
    property font font: Kit.theme.typography.labelSmall
    readonly property bool large: labelVisible && text !== ""

    anchors.fill: parent
    z: 999

    Rectangle {
        id: badge
        objectName: "badge"
        readonly property real size: root.large ? root.largeSize : root.smallSize
        height: size
        width: root.large ? Math.max(size, label.implicitWidth + root.leftPadding + root.rightPadding)
                          : size
        radius: height / 2
        color: root.color
        // The anchor point on the control; the badge's centre sits inside the
        // corner by default, or where the offset moves its top-left corner.
        readonly property real anchorX: (root.alignX + 1) / 2 * root.width
        readonly property real anchorY: (root.alignY + 1) / 2 * root.height
        x: root.hasOffset ? anchorX + root.offsetX
                          : anchorX - (root.alignX + 1) / 2 * width - (root.large ? -4 : 0)
        y: root.hasOffset ? anchorY + root.offsetY
                          : anchorY - (root.alignY + 1) / 2 * height - (root.large ? 4 : 0)

        Text {
            id: label
            anchors.centerIn: parent
            visible: root.large
            text: root.text
            textFormat: Text.PlainText
            font: root.font
            color: root.textColor
        }
    }
}
