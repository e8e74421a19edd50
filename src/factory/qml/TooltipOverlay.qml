import QtQuick
import QtQuick.Templates as T
import Torvo.Elements 1.0

// The tooltip of a control: shown while the pointer rests over the control (after the
// wait, and for the exit duration after it leaves), or for the show duration after a tap
// or long press; above or below it. Laid over the control without taking its input; a
// tap on the control or the tooltip dismisses a hover tooltip when tap-to-dismiss is on.
Item {
    id: root
    property string message
    property color color
    property color textColor
    property real radius: 4
    property real leftPadding: 4
    property real topPadding: 4
    property real rightPadding: 4
    property real bottomPadding: 4
    property real minHeight: 0
    // Space around the tooltip's box (its decoration and padding lie inside it).
    property real leftMargin: 0
    property real topMargin: 0
    property real rightMargin: 0
    property real bottomMargin: 0
    // A decoration to paint (gradient, border, corners, shadows, image) or undefined for a
    // rectangle of `color` with `radius`; `dark` resolves its dynamic colours.
    property var decoration
    property bool dark: false
    property bool excludeFromSemantics: false
    // Line height in pixels; 0 for the font's own.
    property real lineHeight: 0
    property real verticalOffset: 24
    property bool preferBelow: true
    property int waitMs: 800
    property int showMs: 1500
    property int exitMs: 100
    // "hover", "tap", "longPress" or "manual".
    property string trigger: "hover"
    property bool tapToDismiss: true
    property font font
    property int horizontalAlignment: Text.AlignLeft
    readonly property bool shown: tip.visible

    anchors.fill: parent
    z: 1000

    // Tapped away while the pointer rests on the control: hidden until it leaves.
    property bool dismissed: false
    // The pointer has left a shown tooltip: it stays for `exitMs` more.
    property bool lingering: false
    function dismiss() {
        tip.hideNow()
        lingering = false
        exitTimer.stop()
        dismissed = hover.hovered
    }

    HoverHandler {
        id: hover
        enabled: root.trigger === "hover"
        onHoveredChanged: {
            if (hovered) {
                root.dismissed = false
                root.lingering = false
                exitTimer.stop()
            } else if (tip.visible) {
                root.lingering = true
                exitTimer.restart()
            }
        }
    }
    TapHandler {
        enabled: root.trigger === "tap" || root.trigger === "longPress" || root.tapToDismiss
        gesturePolicy: TapHandler.DragThreshold
        grabPermissions: PointerHandler.TakeOverForbidden
        onTapped: {
            if (root.trigger === "tap")
                tip.showFor(root.showMs)
            else if (root.tapToDismiss)
                root.dismiss()
        }
        onLongPressed: if (root.trigger === "longPress") tip.showFor(root.showMs)
    }
    Timer {
        id: showTimer
        onTriggered: tip.hideNow()
    }
    Timer {
        id: exitTimer
        interval: Math.max(1, root.exitMs)
        onTriggered: root.lingering = false
    }

    T.ToolTip {
        id: tip
        property bool forced: false
        function showFor(ms) { forced = true; showTimer.interval = Math.max(1, ms); showTimer.restart() }
        function hideNow() { forced = false; showTimer.stop() }

        parent: root
        visible: root.message !== "" && !root.dismissed
                 && (forced || hover.hovered || root.lingering)
        // Only the bindings here show and hide it.
        closePolicy: T.Popup.NoAutoClose
        delay: forced ? 0 : root.waitMs
        text: root.message
        x: (root.width - width) / 2
        // `verticalOffset` is the distance from the control's centre.
        y: root.preferBelow ? root.height / 2 + root.verticalOffset
                            : root.height / 2 - root.verticalOffset - height
        margins: 8
        leftInset: root.leftMargin
        topInset: root.topMargin
        rightInset: root.rightMargin
        bottomInset: root.bottomMargin
        leftPadding: root.leftMargin + root.leftPadding
        topPadding: root.topMargin + root.topPadding
        rightPadding: root.rightMargin + root.rightPadding
        bottomPadding: root.bottomMargin + root.bottomPadding
        implicitWidth: contentItem.implicitWidth + leftPadding + rightPadding
        // "height" is the least height of the box inside the margin.
        implicitHeight: root.topMargin + root.bottomMargin
                        + Math.max(root.minHeight, contentItem.implicitHeight + root.topPadding
                                                   + root.bottomPadding)
        exit: Transition {
            NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 75 }
        }
        contentItem: Text {
            text: tip.text
            textFormat: Text.PlainText
            font: root.font
            color: root.textColor
            horizontalAlignment: root.horizontalAlignment
            wrapMode: Text.Wrap
            lineHeightMode: root.lineHeight > 0 ? Text.FixedHeight : Text.ProportionalHeight
            lineHeight: root.lineHeight > 0 ? root.lineHeight : 1
            Accessible.ignored: root.excludeFromSemantics
        }
        background: Item {
            id: back
            // A decoration beyond one colour and radius is painted.
            Loader {
                anchors.fill: parent
                active: root.decoration !== undefined
                sourceComponent: DecorationPaint {
                    decoration: root.decoration
                    dark: root.dark
                }
            }
            TapHandler {
                enabled: root.tapToDismiss
                onTapped: root.dismiss()
            }
            Rectangle {
                anchors.fill: parent
                visible: root.decoration === undefined
                radius: Math.min(root.radius, width / 2, height / 2)
                color: root.color
            }
        }
    }
}
