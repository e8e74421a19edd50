import QtQuick
import Torvo.Kit

// Plain text in a style of the theme's typography ("labelLarge", "bodyMedium", ...).
Text {
    property string textStyle: "bodyMedium"
    textFormat: Text.PlainText
    font: Kit.theme.typography[textStyle]
    color: Kit.theme.colors.onSurface
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter
}
