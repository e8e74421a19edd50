import QtQuick
import Torvo.Layout
import Torvo.Factory
import Torvo.Controls

ContainerBox {
    id: root
    property QtObject control

    boxWidth: control.boxWidth
    boxHeight: control.boxHeight
    leftPadding: control.leftPadding
    topPadding: control.topPadding
    rightPadding: control.rightPadding
    bottomPadding: control.bottomPadding
    leftMargin: control.leftMargin
    topMargin: control.topMargin
    rightMargin: control.rightMargin
    bottomMargin: control.bottomMargin
    alignmentX: control.alignmentX
    alignmentY: control.alignmentY
    enabled: !control.ignoreInteractions
    clip: control.clip

    DecorationPaint {
        id: decoration
        Box.fill: true
        decoration: root.control.decoration
        dark: root.control.dark
        fillColor: root.control.bgColor
        Behavior on fillColor {
            enabled: root.control.animationMs > 0
            ColorAnimation {
                duration: root.control.animationMs
                easing: root.control.animationCurve
                onFinished: root.control.animationEnded()
            }
        }
        Image {
            anchors.fill: parent
            visible: root.control.networkImage !== ""
            source: root.control.networkImage
            opacity: root.control.imageOpacity
            fillMode: root.control.imageFillMode
            asynchronous: true
        }
    }
    MouseArea {
        Box.fill: true
        visible: root.control.interactive
        hoverEnabled: true
        cursorShape: root.control.clickCursor ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: root.control.click()
        onPressed: mouse => {
            const g = mapToGlobal(mouse.x, mouse.y)
            root.control.tapDown(mouse.x, mouse.y, g.x, g.y)
        }
        onPressAndHold: root.control.longPress()
        onEntered: root.control.hover(true)
        onExited: root.control.hover(false)
        Rectangle {
            anchors.fill: parent
            visible: root.control.ink && parent.pressed
            color: root.control.inkColor
            radius: root.control.circle ? Math.min(width, height) / 2 : root.control.radius
        }
    }
    ChildControls {
        control: root.control
        ids: root.control.contentId !== "" ? [root.control.contentId] : []
    }
    DecorationPaint {
        Box.fill: true
        z: 1
        visible: root.control.foreground !== undefined
        decoration: root.control.foreground
        dark: root.control.dark
    }
}
