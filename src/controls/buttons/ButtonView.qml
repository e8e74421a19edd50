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
    }
    // The control's number, or the fallback when the control gives none (NaN).
    function number(v, fallback) { return isNaN(v) ? fallback : v }
    function clamp(v, low, high) { return Math.min(Math.max(v, low), high) }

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
            disabledContentColor: root.control.disabledColor.valid ? root.control.disabledColor
                : Kit.theme.alpha(Kit.theme.colors.onSurface, Kit.theme.disabledContentOpacity)
            containerColor: root.control.bgColor.valid ? root.control.bgColor : "transparent"
            iconSize: isNaN(root.control.iconSize) ? 24 : root.control.iconSize
            density: isNaN(root.control.density) ? Kit.theme.density : root.control.density
            defaultLeftPadding: root.control.padding.left ?? 8
            defaultRightPadding: root.control.padding.right ?? 8
            defaultTopPadding: root.control.padding.top ?? 0
            defaultBottomPadding: root.control.padding.bottom ?? 0
            contentAlignment: Qt.point(root.control.alignmentX, root.control.alignmentY)
            // A square of the natural size, within "sizeConstraints".
            readonly property real naturalSize: Math.max(baseHeight + 4 * density,
                implicitContentHeight + topPadding + bottomPadding,
                implicitContentWidth + leftPadding + rightPadding)
            implicitWidth: root.clamp(naturalSize, root.control.minWidth, root.control.maxWidth)
            implicitHeight: root.clamp(naturalSize, root.control.minHeight, root.control.maxHeight)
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
            readonly property real baseElevation: root.number(root.control.elevation, fab("elevation", 6))
            restElevation: down ? root.number(root.control.highlightElevation,
                                              fab("highlight_elevation", baseElevation))
                : visualFocus ? root.number(root.control.focusElevation,
                                            fab("focus_elevation", baseElevation))
                : baseElevation
            hoverElevation: root.number(root.control.hoverElevation, fab("hover_elevation", 8))
            disabledElevation: root.number(root.control.disabledElevation,
                                           fab("disabled_elevation", 0))
            shapeRadius: isNaN(root.control.shapeRadius) ? (size === "small" ? 12 : 16)
                                                         : root.control.shapeRadius
        }
    }
    Component {
        id: cupertinoForm
        CupertinoButton {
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
