import QtQuick
import QtQuick.Shapes
import Torvo.Kit

// A circular progress indicator: determinate with `value` in 0..1, a spinning arc when
// `value` is negative. Component theme "progress_indicator_theme": color, circular_track_color.
Item {
    id: root
    property real value: -1
    property real strokeWidth: 4
    function progress(key, fallback) { return Kit.theme.revision, Kit.theme.component("progress_indicator_theme", key, fallback) }
    property color color: progress("color", Kit.theme.colors.primary)
    property color trackColor: progress("circular_track_color", "transparent")
    readonly property bool indeterminate: value < 0

    implicitWidth: 48
    implicitHeight: 48

    Shape {
        id: shape
        anchors.fill: parent
        anchors.margins: 4
        readonly property real r: (Math.min(width, height) - root.strokeWidth) / 2
        ShapePath {
            strokeColor: root.trackColor
            strokeWidth: root.strokeWidth
            fillColor: "transparent"
            PathAngleArc {
                centerX: shape.width / 2; centerY: shape.height / 2
                radiusX: shape.r; radiusY: shape.r
                startAngle: 0; sweepAngle: 360
            }
        }
        ShapePath {
            strokeColor: root.color
            strokeWidth: root.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: shape.width / 2; centerY: shape.height / 2
                radiusX: shape.r; radiusY: shape.r
                startAngle: -90 + (root.indeterminate ? spin.angle : 0)
                sweepAngle: root.indeterminate ? 270 : 360 * Math.max(0, Math.min(1, root.value))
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
