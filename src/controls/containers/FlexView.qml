import QtQuick
import Torvo.Layout
import Torvo.Factory

// The view of "column" and "row".
FlexBox {
    id: root
    property QtObject control

    mainAxisAlignment: control.mainAxisAlignment
    crossAxisAlignment: control.crossAxisAlignment
    runAlignment: Box.Start
    spacing: control.spacing
    runSpacing: control.runSpacing
    tight: control.tight
    wrap: control.wrap
    rtl: control.rtl

    ChildControls {
        control: root.control
        ids: root.control.childIds
    }
}
