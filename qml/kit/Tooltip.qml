import QtQuick
import QtQuick.Templates as T
import Torvo.Kit

// A plain Material tooltip. Component theme "tooltip_theme": height, text_style, padding,
// wait_duration (ms), vertical_offset, prefer_below.
T.ToolTip {
    id: control
    function tip(key, fallback) { return Kit.theme.revision, Kit.theme.component("tooltip_theme", key, fallback) }
    readonly property bool preferBelow: tip("prefer_below", true)

    x: parent ? (parent.width - implicitWidth) / 2 : 0
    y: parent ? (preferBelow ? parent.height + tip("vertical_offset", 4)
                             : -implicitHeight - tip("vertical_offset", 4)) : 0
    delay: tip("wait_duration", 500)
    margins: 8
    padding: 8
    topPadding: 4
    bottomPadding: 4
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(tip("height", 24), implicitContentHeight + topPadding + bottomPadding)

    enter: Transition {
        NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 150 * control.Kit.theme.animationScale }
    }
    exit: Transition {
        NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 75 * control.Kit.theme.animationScale }
    }

    contentItem: Text {
        text: control.text
        textFormat: Text.PlainText
        font: Kit.theme.typography.bodySmall
        color: Kit.theme.colors.onInverseSurface
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
    }
    background: Rectangle {
        radius: 4
        color: Kit.theme.colors.inverseSurface
    }
}
