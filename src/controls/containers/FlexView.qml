import QtQuick
import Torvo.Layout
import Torvo.Factory
import Torvo.Scroll

// The view of "column" and "row": the flex box inside the scrolling wrapper, which scrolls it
// along `scrollAxis` when "scroll" names a mode and is transparent otherwise.
Scrollable {
    id: root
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
