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
    property bool error: errorText.length > 0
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
    readonly property string supportingText: error && errorText.length > 0 ? errorText : helperText
    readonly property bool hasSupporting: supportingText.length > 0 || counterText.length > 0
    readonly property real fieldHeight: Math.max(0, 56 + 4 * Kit.theme.density)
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
    implicitHeight: fieldHeight + (hasSupporting ? 20 : 0)
    leftPadding: (leadingIconGlyph.length > 0 ? 52 : 16) + prefix.width
    rightPadding: (trailingIconGlyph.length > 0 ? 52 : 16) + suffix.width
    topPadding: filled && label.length > 0 ? 24 : (fieldHeight - 24) / 2
    bottomPadding: implicitHeight - fieldHeight + (filled && label.length > 0 ? 8 : (fieldHeight - 24) / 2)
    verticalAlignment: TextInput.AlignVCenter
    font: Kit.theme.typography.bodyLarge
    color: enabled ? c.onSurface : Kit.theme.alpha(c.onSurface, 0.38)
    selectionColor: Kit.theme.alpha(c.primary, 0.4)
    selectedTextColor: c.onSurface
    placeholderTextColor: c.onSurfaceVariant

    // The trailing icon's tap area: above the text (the background lies below the input).
    Item {
        visible: control.trailingIconGlyph.length > 0
        x: control.width - width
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
        implicitWidth: 280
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
        KitIcon {
            x: 12
            y: (control.fieldHeight - height) / 2
            glyph: control.leadingIconGlyph
            family: control.leadingIconFamily
            color: control.enabled ? control.c.onSurfaceVariant : Kit.theme.alpha(control.c.onSurface, 0.38)
        }
        KitIcon {
            x: parent.width - width - 12
            y: (control.fieldHeight - height) / 2
            glyph: control.trailingIconGlyph
            family: control.trailingIconFamily
            color: !control.enabled ? Kit.theme.alpha(control.c.onSurface, 0.38)
                   : control.error ? control.c.error : control.c.onSurfaceVariant
        }
        // The label: inside the field at rest, floating above the text otherwise.
        Rectangle {
            visible: control.label.length > 0 && control.floating && control.borderKind === "outline"
                     && !control.filled
            x: labelText.x - 4
            y: labelText.y
            width: labelText.width + 8
            height: labelText.height
            color: control.labelBackground
        }
        Text {
            id: labelText
            visible: control.label.length > 0
            text: control.label
            textFormat: Text.PlainText
            x: control.floating ? (control.leadingIconGlyph.length > 0 && control.filled ? 52 : 16)
                                : (control.leadingIconGlyph.length > 0 ? 52 : 16)
            y: !control.floating ? (control.fieldHeight - height) / 2
               : control.filled ? 8 : -height / 2
            font: control.floating ? Kit.theme.typography.bodySmall : Kit.theme.typography.bodyLarge
            color: !control.enabled ? Kit.theme.alpha(control.c.onSurface, 0.38)
                   : control.error ? control.c.error
                   : control.activeFocus ? control.c.primary : control.c.onSurfaceVariant
            Behavior on y { NumberAnimation { duration: 150 * control.Kit.theme.animationScale } }
        }
        Text {
            id: hint
            visible: control.length === 0 && (control.floating || control.label.length === 0)
                     && hintText.length > 0
            property string hintText: control.hint
            x: control.leftPadding
            y: control.topPadding
            height: 24
            verticalAlignment: Text.AlignVCenter
            text: hintText
            textFormat: Text.PlainText
            font: control.font
            color: control.c.onSurfaceVariant
        }
        Text {
            id: prefix
            visible: control.prefixText.length > 0 && (control.floating || control.label.length === 0)
            x: control.leadingIconGlyph.length > 0 ? 52 : 16
            y: control.topPadding
            height: 24
            verticalAlignment: Text.AlignVCenter
            text: control.prefixText
            textFormat: Text.PlainText
            font: control.font
            color: control.c.onSurfaceVariant
        }
        Text {
            id: suffix
            visible: control.suffixText.length > 0 && (control.floating || control.label.length === 0)
            x: parent.width - width - (control.trailingIconGlyph.length > 0 ? 52 : 16)
            y: control.topPadding
            height: 24
            verticalAlignment: Text.AlignVCenter
            text: control.suffixText
            textFormat: Text.PlainText
            font: control.font
            color: control.c.onSurfaceVariant
        }
        Text {
            visible: control.supportingText.length > 0
            x: 16
            y: control.fieldHeight + 4
            width: parent.width - 32 - counter.width
            text: control.supportingText
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Kit.theme.typography.bodySmall
            color: !control.enabled ? Kit.theme.alpha(control.c.onSurface, 0.38)
                   : control.error ? control.c.error : control.c.onSurfaceVariant
        }
        Text {
            id: counter
            visible: control.counterText.length > 0
            x: parent.width - width - 16
            y: control.fieldHeight + 4
            text: control.counterText
            textFormat: Text.PlainText
            font: Kit.theme.typography.bodySmall
            color: control.enabled ? control.c.onSurfaceVariant : Kit.theme.alpha(control.c.onSurface, 0.38)
        }
    }
}
