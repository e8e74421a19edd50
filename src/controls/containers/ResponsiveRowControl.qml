import QtQuick
import Torvo.Layout
import Torvo.Factory

ResponsiveRowBox {
    id: root
    property QtObject control

    columns: control.columns
    spacing: control.spacing
    runSpacing: control.runSpacing
    alignment: control.alignment
    crossAxisAlignment: control.crossAxisAlignment
    rtl: control.rtl

    ChildControls {
        control: root.control
        ids: root.control.childIds
    }
    // Shown instead of the children when the row cannot be laid out.
    Loader {
        Box.fill: true
        active: root.error !== ""
        source: "qrc:/torvo/factory/ErrorControl.qml"
        onLoaded: {
            item.message = "Error displaying ResponsiveRow"
            item.details = Qt.binding(() => root.error)
        }
    }
}
