import QtQuick
import Torvo.Factory
import Torvo.Controls

TransparentPointer {
    id: root
    property QtObject control

    ChildControls {
        control: root.control
        ids: root.control.contentId !== "" ? [root.control.contentId] : []
    }
}
