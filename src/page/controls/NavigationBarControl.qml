import QtQuick
import Torvo.Layout
import Torvo.Factory
import Torvo.Kit

// The Material navigation bar, or the iOS-style tab bar (adaptive on iOS and macOS, and for
// "cupertinonavigationbar"). Icon elements of destinations are drawn in place of icon names.
ContainerBox {
    id: root
    property QtObject control
    readonly property var c: Kit.theme.colors
    readonly property bool ios: control.cupertino
    function bar(key, fallback) { return Kit.theme.revision, Kit.theme.component("navigation_bar_theme", key, fallback) }
    readonly property real shownElevation: isNaN(control.elevation) ? bar("elevation", 3) : control.elevation
    readonly property string labelBehavior: control.labelBehavior === "onlyshowselected" ? "onlyShowSelected"
        : control.labelBehavior === "alwayshide" ? "alwaysHide"
        : control.labelBehavior === "alwaysshow" ? "alwaysShow" : bar("label_behavior", "alwaysShow")
    readonly property color inactive: control.inactiveColor.valid ? control.inactiveColor
        : (Kit.theme.dark ? Qt.rgba(117 / 255, 117 / 255, 117 / 255, 1) : Qt.rgba(153 / 255, 153 / 255, 153 / 255, 1))
    readonly property color active: control.activeColor.valid ? control.activeColor : Kit.theme.cupertino.primaryColor

    boxHeight: !isNaN(control.barHeight) ? control.barHeight : ios ? 50 : bar("height", 80)

    Item {
        Box.fill: true
        Elevation {
            visible: !root.ios
            elevation: root.shownElevation
            color: root.control.shadowColor.valid ? root.control.shadowColor : root.bar("shadow_color", root.c.shadow)
        }
        Rectangle {
            objectName: "navigationBarBackground"
            anchors.fill: parent
            color: root.control.bgcolor.valid ? root.control.bgcolor
                 : root.ios ? Kit.theme.cupertino.barBackgroundColor
                 : Kit.theme.tinted(root.bar("bgcolor", root.c.surfaceContainer),
                                    root.control.surfaceTintColor.valid ? root.control.surfaceTintColor
                                                                        : root.bar("surface_tint_color", "transparent"),
                                    root.shownElevation)
        }
        // The iOS-style top border: "border" (its top side), else a hairline.
        Rectangle {
            visible: root.ios && (root.control.border.width === undefined || root.control.border.width > 0)
            width: parent.width
            height: root.control.border.width !== undefined ? root.control.border.width : 1
            color: root.control.border.color !== undefined ? root.control.border.color : Kit.theme.cupertino.separatorColor
        }
        Row {
            anchors.fill: parent
            layoutDirection: root.control.rtl ? Qt.RightToLeft : Qt.LeftToRight
            Repeater {
                model: root.control.destinations
                Item {
                    id: cell
                    required property var modelData
                    required property int index
                    readonly property bool selected: index === root.control.selectedIndex
                    width: root.width / Math.max(1, root.control.destinations.length)
                    height: root.height
                    NavigationItem {
                        id: item
                        objectName: "destination" + cell.index
                        visible: !root.ios
                        anchors.fill: parent
                        layout: "bar"
                        text: cell.modelData.label || ""
                        iconGlyph: cell.modelData.iconId ? "" : (cell.modelData.icon || "")
                        iconFamily: cell.modelData.iconFamily || "Material Icons"
                        selectedIconGlyph: cell.modelData.selectedIconId ? "" : (cell.modelData.selectedIcon || "")
                        enabled: cell.modelData.enabled !== false
                        selected: cell.selected
                        indicatorColor: root.control.indicatorColor.valid ? root.control.indicatorColor
                                                                          : root.bar("indicator_color", root.c.secondaryContainer)
                        indicatorRadius: root.control.indicatorRadius
                        overlayColor: root.control.overlayColor.valid ? root.control.overlayColor : "transparent"
                        indicatorAnimationMs: root.control.animationMs
                        showLabel: root.labelBehavior === "alwaysShow"
                                   || (root.labelBehavior === "onlyShowSelected" && selected)
                        onClicked: root.control.select(cell.index)
                        // "tooltip" of the destination, not while it is disabled.
                        Tooltip {
                            text: cell.modelData.tooltip || ""
                            visible: item.hovered && item.enabled && text.length > 0
                        }
                    }
                    MouseArea {
                        visible: root.ios
                        anchors.fill: parent
                        enabled: cell.modelData.enabled !== false
                        onClicked: root.control.select(cell.index)
                        Column {
                            anchors.centerIn: parent
                            spacing: 2
                            KitIcon {
                                anchors.horizontalCenter: parent.horizontalCenter
                                visible: !cell.modelData.iconId
                                glyph: cell.selected ? (cell.modelData.selectedIcon || "") : (cell.modelData.icon || "")
                                family: cell.selected ? (cell.modelData.selectedIconFamily || "Material Icons")
                                                      : (cell.modelData.iconFamily || "Material Icons")
                                size: Math.min(root.control.iconSize, root.height - 20)
                                color: cell.selected ? root.active : root.inactive
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: cell.modelData.label || ""
                                textFormat: Text.PlainText
                                font.pixelSize: 10
                                color: cell.selected ? root.active : root.inactive
                            }
                        }
                    }
                    // An icon element of the destination.
                    StackBox {
                        x: (cell.width - width) / 2
                        y: root.ios ? 6 : 12 + (32 - height) / 2
                        ChildControls {
                            control: root.control
                            ids: {
                                const id = cell.selected && cell.modelData.selectedIconId
                                         ? cell.modelData.selectedIconId : cell.modelData.iconId
                                return id ? [id] : []
                            }
                        }
                    }
                }
            }
        }
    }
}
