import QtQuick
import Torvo.Layout
import Torvo.Factory
import Torvo.Kit
import Torvo.Page

// A Material navigation rail: leading, the destinations grouped by "groupAlignment", trailing.
RailBox {
    id: root
    property QtObject control
    readonly property var c: Kit.theme.colors
    function rail(key, fallback) { return Kit.theme.revision, Kit.theme.component("navigation_rail_theme", key, fallback) }
    readonly property real shownWidth: control.extended
        ? (isNaN(control.minExtendedWidth) ? 256 : control.minExtendedWidth)
        : (isNaN(control.minWidth) ? rail("min_width", 80) : control.minWidth)

    railWidth: shownWidth
    fixedHeight: control.barHeight

    Rectangle {
        Box.fill: true
        visible: !root.unbounded
        color: root.control.bgcolor.valid ? root.control.bgcolor : root.rail("bgcolor", root.c.surface)
    }
    // Shown instead of the rail when its height is unbounded.
    Rectangle {
        objectName: "railError"
        Box.fill: true
        visible: root.unbounded
        color: "red"
        radius: 3
        Column {
            x: 5
            y: 5
            width: parent.width - 10
            spacing: 5
            Text {
                width: parent.width
                text: "Error displaying NavigationRail"
                textFormat: Text.PlainText
                color: "white"
                font.pixelSize: 12
                wrapMode: Text.Wrap
            }
            Text {
                width: parent.width
                text: "Control's height is unbounded. Either set \"expand\" property, set a fixed \"height\" or nest NavigationRail inside another control with a fixed height."
                textFormat: Text.PlainText
                color: "white"
                opacity: 0.7
                font.pixelSize: 11
                wrapMode: Text.Wrap
            }
        }
    }
    FlexBox {
        Box.fill: true
        visible: !root.unbounded
        direction: Box.Vertical
        crossAxisAlignment: Box.CrossCenter
        mainAxisAlignment: Box.Start
        spacing: 0
        StackBox {
            ChildControls {
                control: root.control
                ids: root.control.leadingId ? [root.control.leadingId] : []
            }
        }
        ContainerBox {
            Box.flex: 1
            alignmentX: 0
            alignmentY: root.control.groupAlignment
            Column {
                id: group
                width: root.railWidth
                Repeater {
                    model: root.control.destinations
                    NavigationItem {
                        required property var modelData
                        required property int index
                        objectName: "destination" + index
                        width: group.width
                        layout: root.control.extended ? "drawer" : "rail"
                        text: modelData.label || ""
                        iconGlyph: modelData.icon || ""
                        iconFamily: modelData.iconFamily || "Material Icons"
                        selectedIconGlyph: modelData.selectedIcon || ""
                        enabled: modelData.enabled !== false && !root.control.disabled
                        selected: index === root.control.selectedIndex
                        showLabel: root.control.labelType === "all"
                                   || (root.control.labelType === "selected" && selected)
                                   || root.control.extended
                        indicatorColor: root.control.indicatorColor.valid ? root.control.indicatorColor
                                                                          : root.rail("indicator_color", root.c.secondaryContainer)
                        onClicked: root.control.select(index)
                    }
                }
            }
        }
        StackBox {
            ChildControls {
                control: root.control
                ids: root.control.trailingId ? [root.control.trailingId] : []
            }
        }
    }
}
