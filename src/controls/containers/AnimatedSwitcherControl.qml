import QtQuick
import Torvo.Layout
import Torvo.Controls

// The content centred over the content it replaces while that animates out.
StackBox {
    id: root
    property QtObject control

    alignmentX: 0
    alignmentY: 0

    SwitcherContent {
        control: root.control
        contentId: root.control.contentId
    }
}
