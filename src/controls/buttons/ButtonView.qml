import QtQuick
import Torvo.Kit
import Torvo.Factory
import Torvo.Layout

// The view of the button controls: the kit button of the control's form ("elevated",
// "filled", "tonal", "outlined", "text", "icon", "fab"), or the iOS-style button or dialog
// action. The control's "content" child, when it has one, replaces the icon and label.
Loader {
    id: root
    property QtObject control
    readonly property string form: !control ? ""
        : control.dialogAction ? "action"
        : control.cupertino ? "cupertino"
        : control.variant
    readonly property bool hasContent: !!control && control.contentId !== ""
    readonly property int focusSerial: control ? control.focusSerial : 0
    // The icon shown: the selected icon of a selected icon button, else the icon.
    readonly property bool showsSelectedIcon: !!control && control.selected
        && (control.selectedIconGlyph ?? "") !== ""
    readonly property string iconGlyph: !control ? ""
        : showsSelectedIcon ? control.selectedIconGlyph : control.iconGlyph
    readonly property string iconFamily: !control ? ""
        : showsSelectedIcon ? control.selectedIconFamily : control.iconFamily

    sourceComponent: ({
        elevated: elevatedForm, filled: filledForm, tonal: tonalForm, outlined: outlinedForm,
        text: textForm, icon: iconForm, fab: fabForm, cupertino: cupertinoForm, action: actionForm
    })[form] ?? null

    // The content child's element, shown inside whichever form is loaded.
    property Item contentBox: LayoutBox {
        ChildControls {
            control: root.control
            ids: root.hasContent ? [root.control.contentId] : []
        }
    }

    onFocusSerialChanged: if (item) item.forceActiveFocus()
    Connections {
        target: root.item
        function onClicked() { root.control.click() }
        function onHoveredChanged() { root.control.hover(root.item.hovered) }
        function onActiveFocusChanged() { root.control.focusChange(root.item.activeFocus) }
    }
    onLoaded: {
        root.listenToLongPress()
        if (root.control.autofocus || root.focusSerial > 0)
            item.forceActiveFocus()
    }
    // A held press is a long press (and no click) only while the Python side listens for it.
    readonly property bool longPressEvents: !!control && control.longPressEvents
    property Item longPressSource: null
    function longPressed() { root.control.longPress() }
    function listenToLongPress() {
        if (longPressSource && longPressSource !== item)
            longPressSource = null
        const wanted = longPressEvents && !!item
        if (wanted && !longPressSource) {
            item.pressAndHold.connect(longPressed)
            longPressSource = item
        } else if (!wanted && longPressSource) {
            longPressSource.pressAndHold.disconnect(longPressed)
            longPressSource = null
        }
    }
    onLongPressEventsChanged: listenToLongPress()

    // The material forms share their bindings.
    component Material: QtObject {
        required property Item button
        property Binding b1: Binding { target: button; property: "text"; value: root.control.text }
        property Binding b2: Binding { target: button; property: "iconGlyph"; value: root.iconGlyph }
        property Binding b3: Binding {
            target: button; property: "iconFamily"; value: root.iconFamily
            when: root.iconFamily !== ""
        }
        property Binding b4: Binding { target: button; property: "buttonStyle"; value: root.control.buttonStyle }
        property Binding b5: Binding { target: button; property: "enabled"; value: !root.control.disabled }
        property Binding b6: Binding {
            target: button; property: "customContent"; value: root.hasContent ? root.contentBox : null
        }
        property Binding b7: Binding {
            target: button; property: "iconColorOverride"; value: root.control.iconColor
            when: root.control.iconColor.valid
        }
        property Binding b8: Binding {
            target: button; property: "cursorShape"; value: root.control.cursorShape
            when: root.control.cursorShape >= 0
        }
        property Binding b9: Binding { target: button; property: "clip"; value: root.control.clip }
        // As on touch screens, a press does not take the keyboard focus; Tab does.
        property Binding b10: Binding { target: button; property: "focusPolicy"; value: Qt.TabFocus }
    }

    Component { id: elevatedForm; ElevatedButton { id: b; property Material m: Material { button: b } } }
    Component { id: filledForm; FilledButton { id: b; property Material m: Material { button: b } } }
    Component { id: tonalForm; FilledTonalButton { id: b; property Material m: Material { button: b } } }
    Component { id: outlinedForm; OutlinedButton { id: b; property Material m: Material { button: b } } }
    Component { id: textForm; TextButton { id: b; property Material m: Material { button: b } } }
    Component {
        id: iconForm
        IconButton {
            id: b
            property Material m: Material { button: b }
            selected: root.control.selected
            checkable: false
            contentColor: root.control.selected && root.control.selectedIconColor.valid
                ? root.control.selectedIconColor
                : root.control.iconColor.valid ? root.control.iconColor : defaultContentColor
            readonly property color defaultContentColor: root.control.selected
                ? Kit.theme.colors.primary : Kit.theme.colors.onSurfaceVariant
            stateLayerColor: hovered && root.control.hoverColor.valid ? root.control.hoverColor
                : down && root.control.pressedColor.valid ? root.control.pressedColor
                : visualFocus && root.control.focusColor.valid ? root.control.focusColor
                : contentColor
            disabledContentColor: root.control.disabledColor.valid ? root.control.disabledColor
                : Kit.theme.alpha(Kit.theme.colors.onSurface, Kit.theme.disabledContentOpacity)
            containerColor: root.control.bgColor.valid ? root.control.bgColor : "transparent"
            iconSize: isNaN(root.control.iconSize) ? 24 : root.control.iconSize
        }
    }
    Component {
        id: fabForm
        FloatingActionButton {
            id: b
            property Material m: Material { button: b }
            size: root.control.mini ? "small" : "regular"
            containerColor: root.control.bgColor.valid ? root.control.bgColor
                : fab("bgcolor", Kit.theme.colors.primaryContainer)
            contentColor: root.control.textColor.valid ? root.control.textColor
                : fab("foreground_color", Kit.theme.colors.onPrimaryContainer)
            stateLayerColor: hovered && root.control.hoverColor.valid ? root.control.hoverColor
                                                                      : contentColor
            restElevation: isNaN(root.control.elevation) ? defaultElevation : root.control.elevation
            readonly property real defaultElevation: fab("elevation", 6)
            hoverElevation: isNaN(root.control.hoverElevation) ? fab("hover_elevation", 8)
                                                               : root.control.hoverElevation
            shapeRadius: isNaN(root.control.shapeRadius) ? (size === "small" ? 12 : 16)
                                                         : root.control.shapeRadius
        }
    }
    Component {
        id: cupertinoForm
        CupertinoButton {
            focusPolicy: Qt.TabFocus
            text: root.control.text
            enabled: !root.control.disabled
            iconGlyph: root.control.iconGlyph
            iconFamily: root.control.iconFamily !== "" ? root.control.iconFamily : "Material Icons"
            iconColor: root.control.iconColor.valid ? root.control.iconColor : textColor
            iconSize: isNaN(root.control.iconSize) ? 24 : root.control.iconSize
            textColor: root.control.textColor.valid && enabled ? root.control.textColor
                : !enabled ? Kit.theme.cupertino.inactiveGray
                : root.control.bgColor.valid ? Kit.theme.cupertino.primaryContrastingColor
                : Kit.theme.cupertino.primaryColor
            color: root.control.bgColor.valid ? root.control.bgColor : "transparent"
            disabledColor: root.control.disabledBgColor
            pressedOpacity: root.control.pressedOpacity
            minSize: root.control.minSize
            borderRadius: root.control.borderRadius
            alignmentX: root.control.alignmentX
            alignmentY: root.control.alignmentY
            leftPadding: root.control.padding.left ?? 16
            rightPadding: root.control.padding.right ?? 16
            topPadding: root.control.padding.top ?? 14
            bottomPadding: root.control.padding.bottom ?? 14
            customContent: root.hasContent ? root.contentBox : null
        }
    }
    Component {
        id: actionForm
        CupertinoDialogAction {
            focusPolicy: Qt.TabFocus
            text: root.control.text
            enabled: !root.control.disabled
            isDefaultAction: root.control.isDefaultAction
            isDestructiveAction: root.control.isDestructiveAction
            Binding on font { when: root.control.hasTextFont; value: root.control.textFont }
            customContent: root.hasContent ? root.contentBox : null
            Binding on textColor {
                when: root.control.textColor.valid && root.control.enabled !== false
                value: root.control.textColor
            }
        }
    }
}
