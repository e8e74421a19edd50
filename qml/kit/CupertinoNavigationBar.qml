import QtQuick
import Torvo.Kit

// An iOS-style navigation bar: leading and trailing items, the middle title in the navigation
// title style, the bar background and a hairline border at the bottom.
Item {
    id: root
    property string title
    property alias leading: leadingSlot.data
    property alias trailing: trailingSlot.data
    property color color: Kit.theme.cupertino.barBackgroundColor
    property bool showBorder: true

    implicitWidth: 360
    implicitHeight: 44

    Rectangle { anchors.fill: parent; color: root.color }
    Rectangle {
        visible: root.showBorder
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Kit.theme.cupertino.separatorColor
    }
    Row {
        id: leadingSlot
        x: 16
        height: parent.height
    }
    Text {
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 2 * Math.max(leadingSlot.width, trailingSlot.width) - 48)
        text: root.title
        textFormat: Text.PlainText
        font: Kit.theme.cupertino.navTitleTextStyle
        color: Kit.theme.cupertino.navTitleColor
        elide: Text.ElideRight
        horizontalAlignment: Text.AlignHCenter
    }
    Row {
        id: trailingSlot
        anchors.right: parent.right
        anchors.rightMargin: 16
        height: parent.height
    }
}
