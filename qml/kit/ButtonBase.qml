import QtQuick
import QtQuick.Templates as T
import Torvo.Kit

// What every Material button shares: a container of a shape with an outline, an elevation
// shadow with surface tint, the state layer with its ripple, the focus ring, a label with an
// optional leading icon, density, and per-state overrides from a button style.
T.Button {
    id: control

    // The variant's colors and elevations at rest; a button style overrides them per state.
    property color containerColor: "transparent"
    property color contentColor: Kit.theme.colors.primary
    property color stateLayerColor: contentColor
    property color outlineColor: "transparent"
    property real outlineWidth: 0
    property real restElevation: 0
    property real hoverElevation: restElevation
    property color disabledContainerColor: containerColor.a > 0
        ? Kit.theme.alpha(Kit.theme.colors.onSurface, Kit.theme.disabledContainerOpacity)
        : "transparent"
    property color disabledContentColor: Kit.theme.alpha(Kit.theme.colors.onSurface,
                                                         Kit.theme.disabledContentOpacity)
    property color disabledOutlineColor: outlineWidth > 0
        ? Kit.theme.alpha(Kit.theme.colors.onSurface, Kit.theme.disabledContainerOpacity)
        : "transparent"
    property color surfaceTintColor: "transparent"
    property color shadowColor: Kit.theme.colors.shadow
    // The elevation while disabled.
    property real disabledElevation: 0
    // Visual density steps (0 standard, -1 comfortable, -2 compact): 4 logical pixels each.
    property real density: Kit.theme.density
    // Where the icon and label (or the custom content) sit: -1 start … 1 end on each axis.
    property point contentAlignment: styled("alignment", Qt.point(0, 0))
    property real shapeRadius: height / 2
    property real baseHeight: 40
    property string textStyle: "labelLarge"
    property string iconGlyph
    property string iconFamily: "Material Icons"
    property real iconSize: 18
    property real iconSpacing: 8
    property bool selected: false
    property bool error: false
    // A button style: an object with value(key, states, fallback) giving a per-state value
    // for the style's keys ("bgcolor", "color", "overlay_color", "elevation", ...).
    property var buttonStyle: null

    // The current interaction states as the style's state maps see them.
    readonly property int widgetStates: (hovered ? 1 : 0) | (visualFocus ? 2 : 0)
        | (down ? 4 : 0) | (selected ? 16 : 0) | (!enabled ? 64 : 0) | (error ? 128 : 0)
    function styled(key, fallback) {
        if (!buttonStyle)
            return fallback
        const v = buttonStyle.value(key, widgetStates, fallback)
        return v === undefined || v === null ? fallback : v
    }

    readonly property color effectiveContainerColor:
        styled("bgcolor", enabled ? containerColor : disabledContainerColor)
    readonly property color effectiveContentColor:
        styled("color", enabled ? contentColor : disabledContentColor)
    // The icon's color when the button's owner sets one; else the style's, else the content's.
    property var iconColorOverride: undefined
    readonly property color effectiveIconColor: iconColorOverride !== undefined ? iconColorOverride
        : styled("icon_color", effectiveContentColor)
    readonly property color effectiveStateLayerColor: styled("overlay_color", stateLayerColor)
    readonly property real effectiveElevation: styled("elevation",
        !enabled ? disabledElevation : (hovered && !down) ? hoverElevation : restElevation)
    readonly property color effectiveOutlineColor:
        styled("side_color", enabled ? outlineColor : disabledOutlineColor)
    readonly property real effectiveOutlineWidth: styled("side_width", outlineWidth)
    readonly property real effectiveRadius: styled("shape_radius", shapeRadius)
    // The style's padding (a map of left, top, right, bottom) replaces the variant's.
    readonly property var stylePadding: styled("padding", null)
    readonly property var styleTextStyle: styled("text_style", null)
    // The pointer's shape over the button.
    property int cursorShape: styled("cursor_shape", enabled ? Qt.PointingHandCursor : Qt.ArrowCursor)

    // The variant's padding, used where the style sets none.
    property real defaultLeftPadding: iconGlyph.length > 0 ? 16 : 24
    property real defaultRightPadding: 24
    property real defaultTopPadding: 0
    property real defaultBottomPadding: 0

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    leftPadding: stylePadding ? stylePadding.left : defaultLeftPadding
    rightPadding: stylePadding ? stylePadding.right : defaultRightPadding
    topPadding: stylePadding ? stylePadding.top : defaultTopPadding
    bottomPadding: stylePadding ? stylePadding.bottom : defaultBottomPadding
    implicitWidth: Math.max(64, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(baseHeight + 4 * density,
                             implicitContentHeight + topPadding + bottomPadding)
    font: styleTextStyle ? styleTextStyle.font : Kit.theme.typography[textStyle]

    HoverHandler {
        cursorShape: control.cursorShape
    }

    // An item shown in place of the icon and label (a control's own content element).
    property Item customContent: null

    contentItem: Item {
        implicitWidth: control.customContent ? control.customContent.implicitWidth : row.implicitWidth
        implicitHeight: control.customContent ? control.customContent.implicitHeight : row.implicitHeight
        ContentSlot {
            content: control.customContent
            alignmentX: control.contentAlignment.x
            alignmentY: control.contentAlignment.y
        }
        Row {
            id: row
            visible: !control.customContent
            x: Math.round((parent.width - width) * (control.contentAlignment.x + 1) / 2)
            y: Math.round((parent.height - height) * (control.contentAlignment.y + 1) / 2)
            spacing: control.iconGlyph.length > 0 && control.text.length > 0 ? control.iconSpacing : 0
            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                glyph: control.iconGlyph
                family: control.iconFamily
                size: control.iconSize
                color: control.effectiveIconColor
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                visible: text.length > 0
                text: control.text
                textFormat: Text.PlainText
                font: control.font
                color: control.effectiveContentColor
                elide: Text.ElideRight
            }
        }
    }

    background: Item {
        implicitHeight: control.implicitHeight
        Elevation {
            elevation: control.effectiveElevation
            color: control.styled("shadow_color", control.shadowColor)
            radius: container.radius
        }
        Rectangle {
            id: container
            anchors.fill: parent
            radius: Math.min(control.effectiveRadius, height / 2, width / 2)
            color: Kit.theme.tinted(control.effectiveContainerColor,
                                    control.styled("surface_tint_color", control.surfaceTintColor),
                                    control.effectiveElevation)
            border.width: control.effectiveOutlineWidth
            border.color: control.effectiveOutlineColor
        }
        StateLayer {
            radius: container.radius
            color: control.effectiveStateLayerColor
            hovered: control.hovered
            pressed: control.down
            focused: control.visualFocus
            pressPoint: Qt.point(control.pressX, control.pressY)
        }
        FocusRing {
            shapeRadius: container.radius
            shown: control.visualFocus
        }
    }
}
