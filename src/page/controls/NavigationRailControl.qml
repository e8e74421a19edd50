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

    Item {
        Box.fill: true
        visible: !root.unbounded
        Elevation {
            elevation: isNaN(root.control.elevation) ? root.rail("elevation", 0) : root.control.elevation
            color: root.control.shadowColor.valid ? root.control.shadowColor : root.c.shadow
        }
        Rectangle {
            anchors.fill: parent
            color: root.control.bgcolor.valid ? root.control.bgcolor : root.rail("bgcolor", root.c.surface)
        }
    }
    // The error box shown instead of the rail when its height is unbounded.
    Loader {
        objectName: "railError"
        Box.fill: true
        active: root.unbounded
        source: "qrc:/torvo/factory/ErrorControl.qml"
        onLoaded: {
            item.message = root.control.unboundedMessage
            item.details = root.control.unboundedDetails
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
                    Item {
                        id: entry
                        required property var modelData
                        required property int index
                        readonly property var padding: modelData.padding
                        readonly property bool selected: index === root.control.selectedIndex
                        readonly property var labelStyle: selected ? root.control.selectedLabelStyle
                                                                   : root.control.unselectedLabelStyle
                        width: group.width
                        height: item.height + (padding ? padding.top + padding.bottom : 0)
                        NavigationItem {
                            id: item
                            objectName: "destination" + entry.index
                            x: entry.padding ? entry.padding.left : 0
                            y: entry.padding ? entry.padding.top : 0
                            width: entry.width - (entry.padding ? entry.padding.left + entry.padding.right : 0)
                            layout: root.control.extended ? "drawer" : "rail"
                            // A label element ("label_content") replaces the label text.
                            text: entry.modelData.labelId ? "" : (entry.modelData.label || "")
                            iconGlyph: entry.modelData.iconId ? "" : (entry.modelData.icon || "")
                            iconFamily: entry.modelData.iconFamily || "Material Icons"
                            selectedIconGlyph: entry.modelData.selectedIconId ? "" : (entry.modelData.selectedIcon || "")
                            enabled: entry.modelData.enabled !== false && !root.control.disabled
                            selected: entry.selected
                            showLabel: root.control.labelType === "all"
                                       || (root.control.labelType === "selected" && selected)
                                       || root.control.extended
                            indicatorColor: root.control.indicatorColor.valid ? root.control.indicatorColor
                                                                              : root.rail("indicator_color", root.c.secondaryContainer)
                            indicatorRadius: root.control.indicatorRadius
                            labelFont: entry.labelStyle.font !== undefined ? entry.labelStyle.font
                                       : (layout === "drawer" ? Kit.theme.typography.labelLarge : Kit.theme.typography.labelMedium)
                            labelColorOverride: entry.labelStyle.color !== undefined ? entry.labelStyle.color : "transparent"
                            onClicked: root.control.select(entry.index)
                        }
                        // Icon and label elements of the destination.
                        StackBox {
                            x: item.x + (root.control.extended ? 16 : (item.width - width) / 2)
                            y: item.y + 4 + (32 - height) / 2
                            ChildControls {
                                control: root.control
                                ids: {
                                    const id = entry.selected && entry.modelData.selectedIconId
                                             ? entry.modelData.selectedIconId : entry.modelData.iconId
                                    return id ? [id] : []
                                }
                            }
                        }
                        StackBox {
                            visible: item.showLabel
                            x: item.x + (root.control.extended ? 52 : (item.width - width) / 2)
                            y: item.y + (root.control.extended ? (item.height - height) / 2 : 40)
                            ChildControls {
                                control: root.control
                                ids: entry.modelData.labelId ? [entry.modelData.labelId] : []
                            }
                        }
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
