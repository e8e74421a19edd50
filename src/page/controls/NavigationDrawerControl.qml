import QtQuick
import Torvo.Layout
import Torvo.Factory
import Torvo.Kit

// The sheet of a navigation drawer: destinations and, between them, other controls (headings,
// dividers) in child order.
ContainerBox {
    id: root
    property QtObject control
    readonly property var c: Kit.theme.colors
    function drawer(key, fallback) { return Kit.theme.revision, Kit.theme.component("navigation_drawer_theme", key, fallback) }
    readonly property real shownElevation: isNaN(control.elevation) ? drawer("elevation", 1) : control.elevation

    Item {
        Box.fill: true
        Elevation {
            elevation: root.shownElevation
            radius: 16
            color: root.control.shadowColor.valid ? root.control.shadowColor : root.drawer("shadow_color", root.c.shadow)
        }
        Rectangle {
            anchors.fill: parent
            color: root.control.bgcolor.valid ? root.control.bgcolor
                 : Kit.theme.tinted(root.drawer("bgcolor", root.c.surfaceContainerLow),
                                    root.control.surfaceTintColor.valid ? root.control.surfaceTintColor
                                                                        : root.drawer("surface_tint_color", "transparent"),
                                    root.shownElevation)
        }
    }
    Flickable {
        id: flick
        clip: true
        contentHeight: items.height
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: items
            width: flick.width
            topPadding: 12
            bottomPadding: 12
            Repeater {
                model: root.control.destinations
                Item {
                    id: entry
                    required property var modelData
                    required property int index
                    // The index among the destinations only.
                    readonly property int destinationIndex: {
                        let n = 0
                        for (let i = 0; i < index; ++i)
                            if (root.control.destinations[i].destination)
                                ++n
                        return n
                    }
                    width: items.width
                    height: modelData.destination ? root.drawer("tile_height", 56) : other.height
                    // The destination's own "bgColor".
                    Rectangle {
                        visible: entry.modelData.destination && entry.modelData.bgcolor !== undefined
                        x: root.control.tilePadding.left
                        width: entry.width - root.control.tilePadding.left - root.control.tilePadding.right
                        height: entry.height
                        radius: root.control.indicatorRadius >= 0 ? Math.min(root.control.indicatorRadius, height / 2) : height / 2
                        color: entry.modelData.bgcolor !== undefined ? entry.modelData.bgcolor : "transparent"
                    }
                    NavigationItem {
                        visible: entry.modelData.destination
                        x: root.control.tilePadding.left
                        width: entry.width - root.control.tilePadding.left - root.control.tilePadding.right
                        height: entry.height
                        layout: "drawer"
                        text: entry.modelData.label || ""
                        iconGlyph: entry.modelData.iconId ? "" : (entry.modelData.icon || "")
                        iconFamily: entry.modelData.iconFamily || "Material Icons"
                        selectedIconGlyph: entry.modelData.selectedIcon || ""
                        enabled: entry.modelData.enabled !== false
                        selected: entry.modelData.destination && entry.destinationIndex === root.control.selectedIndex
                        indicatorColor: root.control.indicatorColor.valid ? root.control.indicatorColor
                                                                          : root.drawer("indicator_color", root.c.secondaryContainer)
                        indicatorRadius: root.control.indicatorRadius
                        onClicked: root.control.select(entry.destinationIndex)
                    }
                    StackBox {
                        id: other
                        width: entry.width
                        ChildControls {
                            control: root.control
                            ids: entry.modelData.destination ? [] : [entry.modelData.id]
                        }
                    }
                }
            }
        }
    }
}
