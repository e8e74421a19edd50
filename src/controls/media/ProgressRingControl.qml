import QtQuick
import QtQuick.Shapes
import Torvo.Kit

// A circular progress indicator, 36 pixels unless sized: the track and the arc are stroked on
// the circle inset by half the stroke, moved in or out by "strokeAlign".
Item {
    id: root
    property QtObject control
    readonly property bool indeterminate: control.value < 0
    readonly property color arcColor: control.color.valid ? control.color : Kit.theme.colors.primary
    readonly property real radius: Math.max(0, Math.min(width, height) / 2
                                            - control.strokeWidth / 2
                                            + control.strokeAlign * control.strokeWidth / 2)

    Binding { target: root.control; property: "kitTheme"; value: root.Kit.theme }

    implicitWidth: 36
    implicitHeight: 36
    Accessible.role: Accessible.ProgressBar
    Accessible.name: control.semanticsLabel
    Accessible.description: control.semanticsValue

    Shape {
        anchors.fill: parent
        ShapePath {
            strokeColor: root.control.bgColor.valid ? root.control.bgColor : "transparent"
            strokeWidth: root.control.strokeWidth
            fillColor: "transparent"
            PathAngleArc {
                centerX: root.width / 2; centerY: root.height / 2
                radiusX: root.radius; radiusY: root.radius
                startAngle: 0; sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: root.arcColor
            strokeWidth: root.control.strokeWidth
            fillColor: "transparent"
            capStyle: root.control.strokeCap === Qt.RoundCap ? ShapePath.RoundCap
                      : root.control.strokeCap === Qt.FlatCap ? ShapePath.FlatCap
                      : ShapePath.SquareCap
            PathAngleArc {
                centerX: root.width / 2; centerY: root.height / 2
                radiusX: root.radius; radiusY: root.radius
                startAngle: -90 + (root.indeterminate ? spin.angle : 0)
                sweepAngle: root.indeterminate ? 270 : 360 * root.control.value
            }
        }
    }
    QtObject {
        id: spin
        property real angle: 0
        property NumberAnimation rotation: NumberAnimation {
            target: spin; property: "angle"; from: 0; to: 360; loops: Animation.Infinite
            duration: 1400 * root.Kit.theme.animationScale
            running: root.indeterminate && root.visible && root.Kit.theme.animationScale > 0
        }
    }
}
