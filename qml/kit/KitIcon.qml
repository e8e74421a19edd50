import QtQuick
import Torvo.Kit

// An icon glyph of an icon font.
Text {
    property string glyph
    property real size: 24
    property string family: "Material Icons"

    text: glyph
    visible: glyph.length > 0
    textFormat: Text.PlainText
    font.family: family
    font.pixelSize: size
    width: visible ? size : 0
    height: visible ? size : 0
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
