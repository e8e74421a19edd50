import QtQuick
import QtQuick.Templates as T
import Torvo.Kit

// A Material text field with a filled or outlined decoration: floating label, hint, prefix and
// suffix texts, leading and trailing icons, helper, error and counter lines. The decoration
// overrides (fill, border kind, colors and widths, radius) come from the control's input
// decoration; unset ones are Material's.
T.TextField {
    id: control
    property string variant: "outlined" // "outlined" or "filled"
    property string borderKind: variant === "filled" ? "underline" : "outline" // or "none"
    property string label
    // The hint: shown while the field is empty and its label is out of the way.
    property string hint
    property string helperText
    property string errorText
    property string counterText
    property string prefixText
    property string suffixText
    property string leadingIconGlyph
    property string trailingIconGlyph
    property string iconFamily: "Material Icons"
    property string leadingIconFamily: iconFamily
    property string trailingIconFamily: iconFamily
    // The trailing icon was tapped (a reveal-password icon, for example).
    signal trailingIconTapped()
    // An icon before the whole field, outside its border.
    property string outerIconGlyph
    property string outerIconFamily: iconFamily
    // Items shown in place of the decoration's own parts (a control's child elements).
    property Item labelItem: null
    property Item outerIconItem: null
    property Item leadingIconItem: null
    property Item trailingIconItem: null
    property Item prefixItem: null
    property Item suffixItem: null
    property Item helperItem: null
    property Item errorItem: null
    property Item counterItem: null
    // The parts' fonts and colors (a text style: {font, color}); null leaves Material's.
    property var labelStyle: null
    property var hintStyle: null
    property var helperStyle: null
    property var errorStyle: null
    property var counterStyle: null
    property var prefixStyle: null
    property var suffixStyle: null
    property bool error: errorText.length > 0 || !!errorItem
    property bool filled: variant === "filled"
    property color fillColor: Kit.theme.colors.surfaceContainerHighest
    property var borderColor: undefined        // enabled border color
    property var borderWidth: undefined
    property var focusedBorderColor: undefined
    property var focusedBorderWidth: undefined
    property real borderRadius: 4
    // What is behind the field, shown in the outline's gap around the floating label.
    property color labelBackground: Kit.theme.colors.surface

    readonly property var c: Kit.theme.colors
    readonly property bool floating: activeFocus || length > 0 || preeditText.length > 0
    readonly property bool hasLabel: label.length > 0 || !!labelItem
    readonly property bool hasLeading: leadingIconGlyph.length > 0 || !!leadingIconItem
    readonly property bool hasTrailing: trailingIconGlyph.length > 0 || !!trailingIconItem
    readonly property real outerIconWidth: outerIconGlyph.length > 0 || outerIconItem ? 40 : 0
    readonly property string supportingText: error && errorText.length > 0 ? errorText : helperText
    // The supporting line's item: the error's while in error, else the helper's.
    readonly property Item supportingItem: error ? errorItem : helperItem
    readonly property bool hasSupporting: supportingText.length > 0 || counterText.length > 0
        || !!supportingItem || !!counterItem
    readonly property real supportingHeight: !hasSupporting ? 0
        : Math.max(20, 4 + (supportingItem ? supportingItem.height : 0),
                   4 + (counterItem ? counterItem.height : 0))
    readonly property real fieldHeight: Math.max(0, 56 + 4 * Kit.theme.density)
    // The floating label of a field without fill sits on the box's top edge (the outline's, when
    // outlined); the box and all that is in it sit this much lower, so that the label stays
    // inside the field's bounds (where nothing around the field clips it).
    readonly property real labelOverhang: hasLabel && !filled
        ? Math.ceil((labelItem ? labelSlot.height : floatingLabelMetrics.height) / 2) : 0
    FontMetrics {
        id: floatingLabelMetrics
        font: control.labelStyle ? control.labelStyle.font : Kit.theme.typography.bodySmall
    }
    readonly property color accentColor: error ? c.error : c.primary
    readonly property color strokeColor: !enabled
        ? Kit.theme.alpha(c.onSurface, borderKind === "outline" ? 0.12 : 0.38)
        : error ? c.error
        : activeFocus ? (focusedBorderColor !== undefined ? focusedBorderColor
                         : borderColor !== undefined ? borderColor : c.primary)
        : borderColor !== undefined ? borderColor
        : hovered ? c.onSurface : (borderKind === "outline" ? c.outline : c.onSurfaceVariant)
    readonly property real strokeWidth: borderWidth === 0 ? 0
        : activeFocus ? (focusedBorderWidth !== undefined ? focusedBorderWidth
                         : borderWidth !== undefined ? borderWidth : 2)
        : borderWidth !== undefined ? borderWidth : 1

    hoverEnabled: true
    implicitWidth: 280
    implicitHeight: labelOverhang + fieldHeight + supportingHeight
    leftInset: outerIconWidth
    topInset: labelOverhang
    readonly property real prefixWidth: prefixItem ? prefixItem.width + 4 : prefix.width
    readonly property real suffixWidth: suffixItem ? suffixItem.width + 4 : suffix.width
    leftPadding: outerIconWidth + (hasLeading ? 52 : 16) + prefixWidth
    rightPadding: (hasTrailing ? 52 : 16) + suffixWidth
    topPadding: labelOverhang + (filled && hasLabel ? 24 : (fieldHeight - 24) / 2)
    bottomPadding: implicitHeight - labelOverhang - fieldHeight
        + (filled && hasLabel ? 8 : (fieldHeight - 24) / 2)
    verticalAlignment: TextInput.AlignVCenter
    font: Kit.theme.typography.bodyLarge
    color: enabled ? c.onSurface : Kit.theme.alpha(c.onSurface, 0.38)
    selectionColor: Kit.theme.alpha(c.primary, 0.4)
    selectedTextColor: c.onSurface
    placeholderTextColor: c.onSurfaceVariant

    // Places an item (a part given by the owner) inside `parent` at x, y.
    component Slot: Item {
        property Item content: null
        visible: !!content
        width: content ? content.width : 0
        height: content ? content.height : 0
        data: content ? [content] : []
    }
    // The icon before the field.
    KitIcon {
        visible: control.outerIconGlyph.length > 0 && !control.outerIconItem
        x: (control.outerIconWidth - 16 - width) / 2
        y: control.labelOverhang + (control.fieldHeight - height) / 2
        glyph: control.outerIconGlyph
        family: control.outerIconFamily
        color: control.enabled ? control.c.onSurfaceVariant : Kit.theme.alpha(control.c.onSurface, 0.38)
    }
    Slot {
        content: control.outerIconItem
        x: (control.outerIconWidth - 16 - width) / 2
        y: control.labelOverhang + (control.fieldHeight - height) / 2
    }
    // The trailing icon's tap area: above the text (the background lies below the input).
    Item {
        visible: control.trailingIconGlyph.length > 0
        x: control.width - width
        y: control.labelOverhang
        width: 48
        height: control.fieldHeight
        TapHandler {
            enabled: control.enabled
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: control.trailingIconTapped()
        }
        HoverHandler { cursorShape: Qt.PointingHandCursor }
    }

    background: Item {
        id: box
        implicitWidth: 280
        // Where the text starts inside the background (which starts after the outer icon and
        // below the label's overhang).
        readonly property real textX: control.leftPadding - control.leftInset
        readonly property real textY: control.topPadding - control.topInset
        // The fill: rounded on top, square at the bottom above an underline.
        Item {
            id: container
            visible: control.filled
            width: parent.width
            height: control.fieldHeight
            readonly property color fill: control.enabled ? control.fillColor
                                                          : Kit.theme.alpha(control.c.onSurface, 0.04)
            Rectangle { anchors.fill: parent; radius: control.borderRadius; color: container.fill }
            Rectangle {
                visible: control.borderKind !== "outline"
                y: parent.height / 2
                width: parent.width
                height: parent.height / 2
                color: container.fill
            }
        }
        StateLayer {
            anchors.fill: undefined
            width: parent.width
            height: control.fieldHeight
            radius: control.borderKind === "outline" ? control.borderRadius : 0
            color: control.c.onSurface
            hovered: control.hovered && !control.activeFocus
            visible: control.filled
        }
        // Outline.
        Rectangle {
            visible: control.borderKind === "outline" && control.strokeWidth > 0
            width: parent.width
            height: control.fieldHeight
            radius: control.borderRadius
            color: "transparent"
            border.width: control.strokeWidth
            border.color: control.strokeColor
        }
        // Underline (the active indicator).
        Rectangle {
            visible: control.borderKind === "underline" && control.strokeWidth > 0
            y: control.fieldHeight - height
            width: parent.width
            height: control.strokeWidth
            color: control.strokeColor
        }
        Slot {
            content: control.leadingIconItem
            x: 12 + (24 - width) / 2
            y: (control.fieldHeight - height) / 2
        }
        Slot {
            content: control.trailingIconItem
            x: parent.width - 36 - width / 2
            y: (control.fieldHeight - height) / 2
        }
        KitIcon {
            x: 12
            y: (control.fieldHeight - height) / 2
            visible: !control.leadingIconItem
            glyph: control.leadingIconGlyph
            family: control.leadingIconFamily
            color: control.enabled ? control.c.onSurfaceVariant : Kit.theme.alpha(control.c.onSurface, 0.38)
        }
        KitIcon {
            x: parent.width - width - 12
            y: (control.fieldHeight - height) / 2
            visible: !control.trailingIconItem
            glyph: control.trailingIconGlyph
            family: control.trailingIconFamily
            color: !control.enabled ? Kit.theme.alpha(control.c.onSurface, 0.38)
                   : control.error ? control.c.error : control.c.onSurfaceVariant
        }
        // The label: inside the field at rest, floating above the text otherwise.
        Rectangle {
            readonly property Item shown: control.labelItem ? labelSlot : labelText
            visible: control.hasLabel && control.floating && control.borderKind === "outline"
                     && !control.filled
            x: shown.x - 4
            y: shown.y
            width: shown.width + 8
            height: shown.height
            color: control.labelBackground
        }
        Slot {
            id: labelSlot
            content: control.labelItem
            x: labelText.x
            y: !control.floating ? (control.fieldHeight - height) / 2
               : control.filled ? 8 : -height / 2
        }
        Text {
            id: labelText
            visible: control.label.length > 0 && !control.labelItem
            text: control.label
            textFormat: Text.PlainText
            x: control.floating ? (control.hasLeading && control.filled ? 52 : 16)
                                : (control.hasLeading ? 52 : 16)
            y: !control.floating ? (control.fieldHeight - height) / 2
               : control.filled ? 8 : -height / 2
            font: control.labelStyle ? control.labelStyle.font
                : control.floating ? Kit.theme.typography.bodySmall : Kit.theme.typography.bodyLarge
            color: !control.enabled ? Kit.theme.alpha(control.c.onSurface, 0.38)
                   : control.error ? control.c.error
                   : control.labelStyle && control.labelStyle.color ? control.labelStyle.color
                   : control.activeFocus ? control.c.primary : control.c.onSurfaceVariant
            Behavior on y { NumberAnimation { duration: 150 * control.Kit.theme.animationScale } }
        }
        Text {
            id: hint
            visible: control.length === 0 && (control.floating || !control.hasLabel)
                     && hintText.length > 0
            property string hintText: control.hint
            x: box.textX
            y: box.textY
            height: 24
            verticalAlignment: Text.AlignVCenter
            text: hintText
            textFormat: Text.PlainText
            font: control.hintStyle ? control.hintStyle.font : control.font
            color: control.hintStyle && control.hintStyle.color ? control.hintStyle.color
                                                                : control.c.onSurfaceVariant
        }
        Text {
            id: prefix
            visible: control.prefixText.length > 0 && !control.prefixItem
                     && (control.floating || !control.hasLabel)
            x: control.hasLeading ? 52 : 16
            y: box.textY
            height: 24
            verticalAlignment: Text.AlignVCenter
            text: control.prefixText
            textFormat: Text.PlainText
            font: control.prefixStyle ? control.prefixStyle.font : control.font
            color: control.prefixStyle && control.prefixStyle.color ? control.prefixStyle.color
                                                                    : control.c.onSurfaceVariant
        }
        Slot {
            content: control.prefixItem
            visible: !!content && (control.floating || !control.hasLabel)
            x: control.hasLeading ? 52 : 16
            y: box.textY + (24 - height) / 2
        }
        Text {
            id: suffix
            visible: control.suffixText.length > 0 && !control.suffixItem
                     && (control.floating || !control.hasLabel)
            x: parent.width - width - (control.hasTrailing ? 52 : 16)
            y: box.textY
            height: 24
            verticalAlignment: Text.AlignVCenter
            text: control.suffixText
            textFormat: Text.PlainText
            font: control.suffixStyle ? control.suffixStyle.font : control.font
            color: control.suffixStyle && control.suffixStyle.color ? control.suffixStyle.color
                                                                    : control.c.onSurfaceVariant
        }
        Slot {
            content: control.suffixItem
            visible: !!content && (control.floating || !control.hasLabel)
            x: parent.width - width - (control.hasTrailing ? 52 : 16)
            y: box.textY + (24 - height) / 2
        }
        Text {
            readonly property var style: control.error ? control.errorStyle : control.helperStyle
            visible: control.supportingText.length > 0 && !control.supportingItem
            x: 16
            y: control.fieldHeight + 4
            width: parent.width - 32 - counterBox.width
            text: control.supportingText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: style ? style.font : Kit.theme.typography.bodySmall
            color: !control.enabled ? Kit.theme.alpha(control.c.onSurface, 0.38)
                   : control.error ? control.c.error
                   : style && style.color ? style.color : control.c.onSurfaceVariant
        }
        Slot {
            content: control.supportingItem
            x: 16
            y: control.fieldHeight + 4
        }
        Item {
            id: counterBox
            x: parent.width - width - 16
            y: control.fieldHeight + 4
            width: control.counterItem ? control.counterItem.width
                 : counter.visible ? counter.implicitWidth : 0
            height: control.counterItem ? control.counterItem.height : counter.implicitHeight
            Slot { content: control.counterItem }
            Text {
                id: counter
                visible: control.counterText.length > 0 && !control.counterItem
                text: control.counterText
                textFormat: Text.PlainText
                font: control.counterStyle ? control.counterStyle.font : Kit.theme.typography.bodySmall
                color: !control.enabled ? Kit.theme.alpha(control.c.onSurface, 0.38)
                       : control.counterStyle && control.counterStyle.color ? control.counterStyle.color
                       : control.c.onSurfaceVariant
            }
        }
    }
}
