import QtQuick
import QtQuick.Templates as T
import Torvo.Kit

// A multi-line Material text field: an outlined, underlined or bare box with a floating label,
// a hint while empty, and a supporting line (helper or error text, counter).
T.TextArea {
    id: control
    property string borderKind: "outline" // "outline", "underline" or "none"
    property bool filled: false
    property color fillColor: Kit.theme.colors.surfaceContainerHighest
    property string label
    property string hint
    property string helperText
    property string errorText
    property string counterText
    property var borderColor: undefined
    property var borderWidth: undefined
    property var focusedBorderColor: undefined
    property var focusedBorderWidth: undefined
    property real borderRadius: 4
    property color labelBackground: Kit.theme.colors.surface
    // The editor's height follows its lines between these (0: no maximum).
    property int minLines: 1
    property int maxLines: 0
    // Items shown in place of the label and the supporting line's texts (a control's child
    // elements).
    property Item labelItem: null
    property Item helperItem: null
    property Item errorItem: null
    property Item counterItem: null
    // The parts' fonts and colors (a text style: {font, color}); null leaves Material's.
    property var labelStyle: null
    property var hintStyle: null
    property var helperStyle: null
    property var errorStyle: null
    property var counterStyle: null

    readonly property var c: Kit.theme.colors
    readonly property bool error: errorText.length > 0 || !!errorItem
    readonly property bool floating: activeFocus || length > 0 || preeditText.length > 0
    readonly property bool hasLabel: label.length > 0 || !!labelItem
    readonly property string supportingText: error ? errorText : helperText
    readonly property Item supportingItem: error ? errorItem : helperItem
    readonly property real supportingHeight:
        !(supportingText.length > 0 || counterText.length > 0 || supportingItem || counterItem) ? 0
        : Math.max(20, 4 + (supportingItem ? supportingItem.height : 0),
                   4 + (counterItem ? counterItem.height : 0))
    readonly property real lineHeight: fontMetrics.lineSpacing
    readonly property real linesHeight: Math.max(minLines * lineHeight,
        maxLines > 0 ? Math.min(contentHeight, maxLines * lineHeight) : contentHeight)
    readonly property color strokeColor: !enabled ? Kit.theme.alpha(c.onSurface, 0.12)
        : error ? c.error
        : activeFocus ? (focusedBorderColor !== undefined ? focusedBorderColor
                         : borderColor !== undefined ? borderColor : c.primary)
        : borderColor !== undefined ? borderColor
        : hovered ? c.onSurface : (borderKind === "outline" ? c.outline : c.onSurfaceVariant)
    readonly property real strokeWidth: borderWidth === 0 ? 0
        : activeFocus ? (focusedBorderWidth !== undefined ? focusedBorderWidth
                         : borderWidth !== undefined ? borderWidth : 2)
        : borderWidth !== undefined ? borderWidth : 1

    FontMetrics { id: fontMetrics; font: control.font }
    // The floating label sits on the box's top edge (the outline's, when outlined); the box and
    // all that is in it sit this much lower, so that the label stays inside the field's bounds
    // (which clip).
    readonly property real labelOverhang: hasLabel
        ? Math.ceil((labelItem ? labelSlot.height : floatingLabelMetrics.height) / 2) : 0
    FontMetrics {
        id: floatingLabelMetrics
        font: control.labelStyle ? control.labelStyle.font : Kit.theme.typography.bodySmall
    }

    hoverEnabled: true
    implicitWidth: 280
    implicitHeight: linesHeight + topPadding + bottomPadding
    leftPadding: 16
    rightPadding: 16
    topPadding: labelOverhang + 16
    topInset: labelOverhang
    bottomPadding: 16 + supportingHeight
    wrapMode: TextEdit.Wrap
    font: Kit.theme.typography.bodyLarge
    color: enabled ? c.onSurface : Kit.theme.alpha(c.onSurface, 0.38)
    selectionColor: Kit.theme.alpha(c.primary, 0.4)
    selectedTextColor: c.onSurface
    placeholderTextColor: c.onSurfaceVariant
    clip: true

    // Places an item (a part given by the owner) inside `parent` at x, y.
    component Slot: Item {
        property Item content: null
        visible: !!content
        width: content ? content.width : 0
        height: content ? content.height : 0
        data: content ? [content] : []
    }

    background: Item {
        readonly property real boxHeight: height - control.supportingHeight
        // Where the text starts inside the background (below the label's overhang).
        readonly property real textY: control.topPadding - control.topInset
        Rectangle {
            width: parent.width
            height: parent.boxHeight
            radius: control.borderKind === "outline" ? control.borderRadius : 0
            color: control.filled ? control.fillColor : "transparent"
            border.width: control.borderKind === "outline" ? control.strokeWidth : 0
            border.color: control.strokeColor
        }
        Rectangle {
            visible: control.borderKind === "underline"
            y: parent.boxHeight - height
            width: parent.width
            height: control.strokeWidth
            color: control.strokeColor
        }
        Rectangle {
            readonly property Item shown: control.labelItem ? labelSlot : labelText
            visible: control.hasLabel && control.floating && control.borderKind === "outline"
            x: shown.x - 4
            y: shown.y
            width: shown.width + 8
            height: shown.height
            color: control.labelBackground
        }
        Slot {
            id: labelSlot
            content: control.labelItem
            x: 16
            y: control.floating ? -height / 2 : parent.textY
        }
        Text {
            id: labelText
            visible: control.label.length > 0 && !control.labelItem
            text: control.label
            textFormat: Text.PlainText
            x: 16
            y: control.floating ? -height / 2 : parent.textY
            font: control.labelStyle ? control.labelStyle.font
                : control.floating ? Kit.theme.typography.bodySmall : Kit.theme.typography.bodyLarge
            color: !control.enabled ? Kit.theme.alpha(control.c.onSurface, 0.38)
                   : control.error ? control.c.error
                   : control.labelStyle && control.labelStyle.color ? control.labelStyle.color
                   : control.activeFocus ? control.c.primary : control.c.onSurfaceVariant
        }
        Text {
            visible: control.length === 0 && (control.floating || !control.hasLabel)
                     && control.hint.length > 0
            x: control.leftPadding
            y: parent.textY
            text: control.hint
            textFormat: Text.PlainText
            font: control.hintStyle ? control.hintStyle.font : control.font
            color: control.hintStyle && control.hintStyle.color ? control.hintStyle.color
                                                                : control.c.onSurfaceVariant
        }
        Text {
            readonly property var style: control.error ? control.errorStyle : control.helperStyle
            visible: control.supportingText.length > 0 && !control.supportingItem
            x: 16
            y: parent.boxHeight + 4
            width: parent.width - 32 - counterBox.width
            text: control.supportingText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: style ? style.font : Kit.theme.typography.bodySmall
            color: control.error ? control.c.error
                 : style && style.color ? style.color : control.c.onSurfaceVariant
        }
        Slot {
            content: control.supportingItem
            x: 16
            y: parent.boxHeight + 4
        }
        Item {
            id: counterBox
            x: parent.width - width - 16
            y: parent.boxHeight + 4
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
                color: control.counterStyle && control.counterStyle.color ? control.counterStyle.color
                                                                          : control.c.onSurfaceVariant
            }
        }
    }
}
