import QtQuick
import Torvo.Kit

// A linear progress indicator: determinate with `value` in 0..1, indeterminate when `value`
// is negative. Component theme "progress_indicator_theme": color, linear_track_color,
// linear_min_height.
Item {
    id: root
    property real value: -1
    function progress(key, fallback) { return Kit.theme.revision, Kit.theme.component("progress_indicator_theme", key, fallback) }
    property color color: progress("color", Kit.theme.colors.primary)
    property color trackColor: progress("linear_track_color", Kit.theme.colors.surfaceContainerHighest)
    readonly property bool indeterminate: value < 0
    // Corner radius of the track and the bar.
    property real radius: height / 2

    implicitWidth: 240
    implicitHeight: progress("linear_min_height", 4)
    clip: true

    Rectangle { anchors.fill: parent; color: root.trackColor; radius: root.radius }
    Rectangle {
        id: bar
        height: parent.height
        radius: root.radius
        color: root.color
        x: root.indeterminate ? phase * (root.width * 1.4) - root.width * 0.4 : 0
        width: root.indeterminate ? root.width * 0.4 : root.width * Math.max(0, Math.min(1, root.value))
        property real phase: 0
        NumberAnimation on phase {
            running: root.indeterminate && root.visible && Kit.theme.animationScale > 0
            from: 0; to: 1; loops: Animation.Infinite
            duration: 1800 * Kit.theme.animationScale
        }
    }
}
