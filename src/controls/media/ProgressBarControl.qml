import QtQuick
import Torvo.Kit
import Torvo.Layout

// A linear progress indicator as wide as its space allows, "minHeight" high.
ContainerBox {
    id: root
    property QtObject control

    Binding { target: root.control; property: "kitTheme"; value: root.Kit.theme }

    boxHeight: control.minHeight
    Accessible.role: Accessible.ProgressBar
    Accessible.name: control.semanticsLabel
    Accessible.description: control.semanticsValue

    LinearProgressIndicator {
        Box.fill: true
        value: root.control.value
        radius: root.control.radius
        color: root.control.color.valid ? root.control.color : Kit.theme.colors.primary
        trackColor: root.control.bgColor.valid ? root.control.bgColor
                                                : Kit.theme.colors.surfaceContainerHighest
    }
}
