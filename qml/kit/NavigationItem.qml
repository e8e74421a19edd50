import QtQuick
import QtQuick.Templates as T
import Torvo.Kit

// One destination of a navigation bar, rail or drawer (`layout` "bar", "rail" or "drawer"):
// an active indicator pill behind the icon (behind the whole item in a drawer), the icon and
// the label. `selected` is the current destination.
T.AbstractButton {
    id: control
    property string layout: "bar"
    property bool selected: false
    property string iconGlyph
    property string selectedIconGlyph
    property string iconFamily: "Material Icons"
    property bool showLabel: true
    property color indicatorColor: Kit.theme.colors.secondaryContainer
    // The indicator's corner radius; negative for the default pill.
    property real indicatorRadius: -1
    // Replaces the state layer's color when not transparent.
    property color overlayColor: "transparent"
    // Replaces the label's font and color when set (valid font family / non-transparent color).
    property font labelFont: drawer ? Kit.theme.typography.labelLarge : Kit.theme.typography.labelMedium
    property color labelColorOverride: "transparent"
    // How long the indicator takes to show or hide, in ms (0: at once).
    property int indicatorAnimationMs: 0
    readonly property var c: Kit.theme.colors
    readonly property bool drawer: layout === "drawer"
    readonly property color iconColor: !enabled ? Kit.theme.alpha(c.onSurface, 0.38)
        : selected ? (drawer ? c.onSecondaryContainer : c.onSecondaryContainer) : c.onSurfaceVariant
    readonly property color labelColor: !enabled ? Kit.theme.alpha(c.onSurface, 0.38)
        : selected ? (drawer ? c.onSecondaryContainer : c.onSurface) : c.onSurfaceVariant

    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    implicitWidth: drawer ? 336 : layout === "rail" ? 80 : 80
    implicitHeight: drawer ? 56 : layout === "rail" ? 56 + (showLabel ? 16 : 0) : 80

    contentItem: Item {}
    background: Item {
        Rectangle {
            id: indicator
            x: control.drawer ? 0 : (control.width - width) / 2
            y: control.drawer ? 0 : (control.layout === "bar" ? 12 : 4)
            width: control.drawer ? control.width : (control.layout === "bar" ? 64 : 56)
            height: control.drawer ? control.height : 32
            radius: control.indicatorRadius >= 0 ? Math.min(control.indicatorRadius, height / 2) : height / 2
            color: control.selected ? control.indicatorColor : "transparent"
            Behavior on color {
                enabled: control.indicatorAnimationMs > 0
                ColorAnimation { duration: control.indicatorAnimationMs * control.Kit.theme.animationScale }
            }
            StateLayer {
                radius: indicator.radius
                color: control.overlayColor.a > 0 ? control.overlayColor
                     : control.selected ? control.c.onSecondaryContainer : control.c.onSurface
                hovered: control.hovered
                pressed: control.down
                focused: control.visualFocus
                pressPoint: Qt.point(control.pressX - indicator.x, control.pressY - indicator.y)
            }
            FocusRing { shapeRadius: indicator.radius; shown: control.visualFocus }
        }
        KitIcon {
            x: control.drawer ? 16 : indicator.x + (indicator.width - width) / 2
            y: indicator.y + (indicator.height - height) / 2
            glyph: control.selected && control.selectedIconGlyph.length > 0
                   ? control.selectedIconGlyph : control.iconGlyph
            family: control.iconFamily
            color: control.iconColor
        }
        Text {
            visible: control.showLabel
            x: control.drawer ? (control.iconGlyph.length > 0 ? 52 : 16) : (control.width - width) / 2
            y: control.drawer ? (control.height - height) / 2 : indicator.y + indicator.height + 4
            width: control.drawer ? Math.min(implicitWidth, control.width - x - 24) : Math.min(implicitWidth, control.width)
            text: control.text
            textFormat: Text.PlainText
            font: control.labelFont
            color: control.labelColorOverride.a > 0 ? control.labelColorOverride : control.labelColor
            elide: Text.ElideRight
        }
    }
}
