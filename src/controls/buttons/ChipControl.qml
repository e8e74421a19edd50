import QtQuick
import Torvo.Kit
import Torvo.Factory
import Torvo.Layout

// An input chip: [check mark or avatar] label [delete icon], each a child control's element.
Chip {
    id: view
    property QtObject control

    variant: "filter"
    enabled: !control.disabled
    selected: control.selected
    showCheckmark: control.showCheckmark
    containerColor: selected ? (control.selectedColor.valid ? control.selectedColor
                                                             : chip("selected_color", c.secondaryContainer))
                             : (control.bgColor.valid ? control.bgColor : chip("bgcolor", "transparent"))
    disabledContainerColor: control.disabledColor.valid ? control.disabledColor
        : selected ? chip("disabled_color", Kit.theme.alpha(c.onSurface, Kit.theme.disabledContainerOpacity))
        : "transparent"
    restElevation: isNaN(control.elevation) ? chip("elevation", 0) : control.elevation
    surfaceTintColor: control.surfaceTintColor.valid ? control.surfaceTintColor : "transparent"
    density: isNaN(control.density) ? Kit.theme.density : control.density
    clip: control.clip
    buttonStyle: control.buttonStyle
    defaultLeftPadding: 8
    defaultRightPadding: control.deletable ? 8 : 16
    customContent: Row {
        spacing: 8
        KitIcon {
            anchors.verticalCenter: parent.verticalCenter
            visible: view.selected && view.showCheckmark
            glyph: "\ue5ca" // check
            size: 18
            color: view.control.checkColor.valid ? view.control.checkColor : view.effectiveContentColor
        }
        LayoutBox {
            anchors.verticalCenter: parent.verticalCenter
            visible: !(view.selected && view.showCheckmark) && view.control.leadingId !== ""
            ChildControls {
                control: view.control
                ids: view.control.leadingId !== "" ? [view.control.leadingId] : []
            }
        }
        // The label, inside its "labelPadding".
        Item {
            anchors.verticalCenter: parent.verticalCenter
            readonly property var pad: view.control.labelPadding
            implicitWidth: labelBox.implicitWidth + (pad.left ?? 0) + (pad.right ?? 0)
            implicitHeight: labelBox.implicitHeight + (pad.top ?? 0) + (pad.bottom ?? 0)
            width: implicitWidth
            height: implicitHeight
            LayoutBox {
                id: labelBox
                x: parent.pad.left ?? 0
                y: parent.pad.top ?? 0
                ChildControls {
                    control: view.control
                    ids: view.control.labelId !== "" ? [view.control.labelId] : []
                }
            }
        }
        Item {
            anchors.verticalCenter: parent.verticalCenter
            visible: view.control.deletable
            implicitWidth: deleteBox.visible ? deleteBox.implicitWidth : 18
            implicitHeight: deleteBox.visible ? deleteBox.implicitHeight : 18
            KitIcon {
                visible: !deleteBox.visible
                glyph: "\ue5c9" // cancel
                size: 18
                color: view.control.deleteIconColor.valid ? view.control.deleteIconColor
                                                          : view.effectiveContentColor
            }
            LayoutBox {
                id: deleteBox
                visible: view.control.deleteIconId !== ""
                ChildControls {
                    control: view.control
                    ids: view.control.deleteIconId !== "" ? [view.control.deleteIconId] : []
                }
            }
            HoverHandler { id: deleteHover }
            Tooltip {
                visible: deleteHover.hovered && view.control.deleteTooltip !== ""
                text: view.control.deleteTooltip
            }
            TapHandler {
                objectName: "deleteTap"
                gesturePolicy: TapHandler.ReleaseWithinBounds
                enabled: view.enabled
                onTapped: view.control.remove()
            }
        }
    }

    onClicked: control.press()
    onActiveFocusChanged: control.focusChange(activeFocus)
    Component.onCompleted: if (control.autofocus) forceActiveFocus()
}
