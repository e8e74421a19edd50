import QtQuick
import Torvo.Kit
import Torvo.Elements 1.0

// An icon glyph of the control's size and colour; an unknown name shows nothing.
TorvoIcon {
    id: root
    property QtObject control

    Binding { target: root.control; property: "kitTheme"; value: root.Kit.theme }

    name: control.name
    iconSize: control.size
    color: control.color
    shadows: control.shadows
    Accessible.role: Accessible.Graphic
    Accessible.name: control.semanticsLabel
    Accessible.ignored: control.semanticsLabel === ""
}
