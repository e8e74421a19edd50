import QtQuick
import Torvo.Layout
import Torvo.Elements 1.0
import Torvo.Factory
import Torvo.Controls
import Torvo.Kit

// The view of "container". What most containers lack (a painted decoration, a
// network image, pointer handling, a foreground) is created only when needed.
ContainerBox {
    id: root
    property QtObject control

    // Size, padding, margin, alignment, clipping, input and the animation of the box
    // are set by the control.
    Component.onCompleted: control.attachBox(root)

    // "animate": size, padding and margin move (the box), the colour fades;
    // "animation_end" once both have arrived.
    onAnimationFinished: if (!colorAnimation.running) root.control.animationEnded()
    property color fillColor: control.bgColor
    Behavior on fillColor {
        enabled: root.control.animationMs > 0
        ColorAnimation {
            id: colorAnimation
            duration: root.control.animationMs
            easing: root.control.animationCurve
            onFinished: if (!root.animating) root.control.animationEnded()
        }
    }

    // "colorFilter": the box's pixels combined with the colour by the blend mode.
    layer.enabled: control.filterMode >= 0
    layer.effect: ShaderEffect {
        property var maskSource: solidSource
        property int mode: Math.max(0, root.control.filterMode)
        property real radius: 0
        property size size: Qt.size(width, height)
        fragmentShader: "qrc:/torvo/controls/shaders/containers/shadermask.frag.qsb"
        Rectangle {
            id: solid
            width: 4; height: 4
            color: root.control.filterColor
        }
        ShaderEffectSource {
            id: solidSource
            visible: false
            hideSource: true
            sourceItem: solid
        }
    }

    // The decoration: a scene-graph rectangle when it is a colour with one radius and
    // one border, else painted.
    Rectangle {
        Box.fill: true
        visible: root.control.simpleDecoration
        color: root.fillColor
        radius: root.control.circle ? Math.min(width, height) / 2 : root.control.radius
        border.width: root.control.borderWidth
        border.color: root.control.borderColor
    }
    Loader {
        Box.fill: true
        active: !root.control.simpleDecoration
        sourceComponent: DecorationPaint {
            decoration: root.control.decoration
            dark: root.control.dark
            fillColor: root.fillColor
        }
    }
    Loader {
        Box.fill: true
        active: root.control.networkImage !== ""
        sourceComponent: Image {
            source: root.control.networkImage
            opacity: root.control.imageOpacity
            fillMode: root.control.imageFillMode
            asynchronous: true
        }
    }
    Loader {
        Box.fill: true
        active: root.control.interactive
        sourceComponent: MouseArea {
            id: area
            hoverEnabled: true
            cursorShape: root.control.clickCursor ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: root.control.click()
            onPressed: mouse => {
                const g = mapToGlobal(mouse.x, mouse.y)
                root.control.tapDown(mouse.x, mouse.y, g.x, g.y)
                if (root.control.ink) {
                    fade.stop()
                    ripple.center = Qt.point(mouse.x, mouse.y)
                    spread.restart()
                }
            }
            onPressedChanged: if (!pressed && !spread.running) fade.start()
            onPressAndHold: root.control.longPress()
            onEntered: root.control.hover(true)
            onExited: root.control.hover(false)

            // "ink": the Material ripple, spreading from the press point over the box's
            // shape in "inkColor", held while pressed and faded on release.
            KitRipple {
                id: ripple
                anchors.fill: parent
                visible: root.control.ink
                opacity: 0
                color: root.control.inkColor
                radius: root.control.circle ? Math.min(width, height) / 2 : root.control.radius
            }
            SequentialAnimation {
                id: spread
                PropertyAction { target: ripple; property: "opacity"; value: 1 }
                NumberAnimation {
                    target: ripple; property: "progress"; from: 0; to: 1
                    duration: 225 * ripple.Kit.theme.animationScale; easing.type: Easing.OutCubic
                }
                onFinished: if (!area.pressed) fade.start()
            }
            NumberAnimation {
                id: fade
                target: ripple; property: "opacity"; to: 0
                duration: 150 * ripple.Kit.theme.animationScale
            }
        }
    }
    ChildControls {
        control: root.control
        ids: root.control.contentId !== "" ? [root.control.contentId] : []
    }
    Loader {
        Box.fill: true
        z: 1
        active: root.control.foreground !== undefined
        sourceComponent: DecorationPaint {
            decoration: root.control.foreground
            dark: root.control.dark
        }
    }
}
