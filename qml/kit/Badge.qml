import QtQuick
import Torvo.Kit

// A badge: a small dot without text, a pill with `text`. Component theme "badge_theme":
// bgcolor, text_color, small_size, large_size.
Rectangle {
    id: root
    property string text
    function badge(key, fallback) { return Kit.theme.revision, Kit.theme.component("badge_theme", key, fallback) }
    readonly property real size: text.length > 0 ? badge("large_size", 16) : badge("small_size", 6)

    implicitHeight: size
    implicitWidth: text.length > 0 ? Math.max(size, label.implicitWidth + 8) : size
    radius: height / 2
    color: badge("bgcolor", Kit.theme.colors.error)

    Text {
        id: label
        anchors.centerIn: parent
        visible: root.text.length > 0
        text: root.text
        textFormat: Text.PlainText
        font: Kit.theme.typography.labelSmall
        color: root.badge("text_color", Kit.theme.colors.onError)
    }
}
