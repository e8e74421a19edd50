import QtQuick
import Torvo.Kit

// The iOS-style spinner of the kit.
CupertinoActivityIndicator {
    id: root
    property QtObject control

    Binding { target: root.control; property: "kitTheme"; value: root.Kit.theme }

    radius: control.radius
    animating: control.animating
    color: control.color.valid ? control.color : Kit.theme.cupertino.inactiveGray
}
