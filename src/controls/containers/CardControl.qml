import QtQuick
import Torvo.Layout
import Torvo.Factory
import Torvo.Kit

// The card surface inside the margin, the content on it.
ContainerBox {
    id: root
    property QtObject control

    leftMargin: control.leftMargin
    topMargin: control.topMargin
    rightMargin: control.rightMargin
    bottomMargin: control.bottomMargin

    Card {
        id: card
        Box.fill: true
        variant: root.control.variant
        shapeRadius: root.control.stadium ? Math.min(width, height) / 2 : root.control.radius
        Binding on elevation {
            when: !isNaN(root.control.elevation)
            value: root.control.elevation
        }
        Binding on color {
            when: root.control.color.valid
            value: root.control.color
        }
        Binding on shadowColor {
            when: root.control.shadowColor.valid
            value: root.control.shadowColor
        }
        Binding on surfaceTintColor {
            when: root.control.surfaceTintColor.valid
            value: root.control.surfaceTintColor
        }
    }
    LayoutBox {
        clip: root.control.clip
        ChildControls {
            control: root.control
            ids: root.control.contentId !== "" ? [root.control.contentId] : []
        }
    }
}
