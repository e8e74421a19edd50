import QtQuick
import Torvo.Layout
import Torvo.Factory

// The view of "windowdragarea": the content, and over it an area whose pointer handlers only
// watch (the content still gets every event): a drag moves the window, a double click toggles
// maximized.
ContainerBox {
    id: root
    property QtObject control

    ChildControls {
        control: root.control
        ids: root.control.contentId !== "" ? [root.control.contentId] : []
    }

    Item {
        Box.fill: true
        z: 1
        DragHandler {
            target: null
            onActiveChanged: if (active) root.control.startMove()
        }
        TapHandler {
            onDoubleTapped: root.control.doubleClicked()
        }
    }
}
