import QtQuick
import Torvo.Layout
import Torvo.Factory

// The "content" child inside the minimum insets; the desktop has no system intrusions.
ContainerBox {
    id: root
    property QtObject control
    leftPadding: control.insets.left
    topPadding: control.insets.top
    rightPadding: control.insets.right
    bottomPadding: control.insets.bottom
    ChildControls {
        control: root.control
        ids: root.control.contentId ? [root.control.contentId] : []
    }
}
