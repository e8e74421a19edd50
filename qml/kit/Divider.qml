import QtQuick
import Torvo.Kit

// A horizontal (or, with `vertical`, vertical) divider. Component theme "divider_theme":
// color, thickness, space, leading_indent, trailing_indent.
Item {
    id: root
    property bool vertical: false
    function divider(key, fallback) { return Kit.theme.revision, Kit.theme.component("divider_theme", key, fallback) }
    property color color: divider("color", Kit.theme.colors.outlineVariant)
    property real thickness: divider("thickness", 1)
    property real space: divider("space", 16)
    property real leadingIndent: divider("leading_indent", 0)
    property real trailingIndent: divider("trailing_indent", 0)

    implicitWidth: vertical ? space : 0
    implicitHeight: vertical ? 0 : space

    Rectangle {
        color: root.color
        x: root.vertical ? (root.width - root.thickness) / 2 : root.leadingIndent
        y: root.vertical ? root.leadingIndent : (root.height - root.thickness) / 2
        width: root.vertical ? root.thickness : root.width - root.leadingIndent - root.trailingIndent
        height: root.vertical ? root.height - root.leadingIndent - root.trailingIndent : root.thickness
    }
}
