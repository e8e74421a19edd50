import QtQuick
import Torvo.Layout
import Torvo.Factory

// The view of "column" and "row", inside the slot through which the scrolling
// family makes it scrollable.
ScrollableSlot {
    id: root
    property QtObject control
    property alias direction: flex.direction

    axis: control.scrollAxis

    FlexBox {
        id: flex
        mainAxisAlignment: root.control.mainAxisAlignment
        crossAxisAlignment: root.control.crossAxisAlignment
        runAlignment: Box.Start
        spacing: root.control.spacing
        runSpacing: root.control.runSpacing
        tight: root.control.tight
        wrap: root.control.wrap
        rtl: root.control.rtl

        ChildControls {
            control: root.control
            ids: root.control.childIds
        }
    }
}
