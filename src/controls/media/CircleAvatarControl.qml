import QtQuick
import Torvo.Kit
import Torvo.Factory
import Torvo.Layout
import Torvo.Elements 1.0

// A circle: its colour, the background picture, the content in the middle, the foreground
// picture on top.
ContainerBox {
    id: root
    property QtObject control

    Binding { target: root.control; property: "kitTheme"; value: root.Kit.theme }

    boxWidth: control.diameter
    boxHeight: control.diameter
    alignmentX: 0
    alignmentY: 0

    Rectangle {
        Box.fill: true
        radius: width / 2
        color: root.control.bgColor
        TorvoImage {
            anchors.fill: parent
            visible: root.control.backgroundSrc !== "" && status === TorvoImage.Ready
            src: root.control.backgroundSrc
            pageUri: root.control.pageUri
            assetsDir: root.control.assetsDir
            fit: "cover"
            borderRadius: [width / 2, width / 2, width / 2, width / 2]
            onStatusChanged: if (status === TorvoImage.Error) root.control.imageError("background")
        }
    }
    ChildControls {
        control: root.control
        ids: root.control.contentId !== "" ? [root.control.contentId] : []
    }
    TorvoImage {
        Box.fill: true
        visible: root.control.foregroundSrc !== "" && status === TorvoImage.Ready
        src: root.control.foregroundSrc
        pageUri: root.control.pageUri
        assetsDir: root.control.assetsDir
        fit: "cover"
        borderRadius: [width / 2, width / 2, width / 2, width / 2]
        onStatusChanged: if (status === TorvoImage.Error) root.control.imageError("foreground")
    }
}
