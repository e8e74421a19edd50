import QtQuick
import Torvo.Layout
import Torvo.Elements 1.0
import Torvo.Factory
import Torvo.Controls

// The content drawn into a texture and combined with the gradient, drawn into
// another, by the mask shader.
LayoutBox {
    id: root
    property QtObject control

    ContainerBox {
        id: content
        layer.enabled: true
        layer.effect: ShaderEffect {
            property var maskSource: mask
            property int mode: root.control.blendMode
            property real radius: root.control.radius
            property size size: Qt.size(width, height)
            fragmentShader: "qrc:/torvo/controls/shaders/containers/shadermask.frag.qsb"
        }
        ChildControls {
            control: root.control
            ids: root.control.contentId !== "" ? [root.control.contentId] : []
        }
    }
    DecorationPaint {
        id: gradient
        Box.ignore: true
        width: content.width
        height: content.height
        decoration: root.control.gradient
    }
    ShaderEffectSource {
        id: mask
        Box.ignore: true
        visible: false
        sourceItem: gradient
        hideSource: true
    }
}
