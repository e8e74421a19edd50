import QtQuick
import Torvo.Kit
import Torvo.Factory
import Torvo.Layout
import Torvo.Elements 1.0

// The picture at the control's size (or its own, keeping its aspect ratio when only one side
// is given); the error content, or a red box with the reason, when it cannot be shown.
Item {
    id: root
    property QtObject control
    readonly property bool failed: image.status === TorvoImage.Error
    readonly property real naturalWidth: image.implicitWidth
    readonly property real naturalHeight: image.implicitHeight
    readonly property bool hasWidth: !isNaN(control.boxWidth)
    readonly property bool hasHeight: !isNaN(control.boxHeight)

    Binding { target: root.control; property: "kitTheme"; value: root.Kit.theme }

    implicitWidth: image.errorContentShown ? errorHolder.implicitWidth
                 : failed ? errorBox.implicitWidth
                 : hasWidth ? control.boxWidth
                 : hasHeight && naturalHeight > 0 ? control.boxHeight * naturalWidth / naturalHeight
                 : naturalWidth
    implicitHeight: image.errorContentShown ? errorHolder.implicitHeight
                  : failed ? errorBox.implicitHeight
                  : hasHeight ? control.boxHeight
                  : hasWidth && naturalWidth > 0 ? control.boxWidth * naturalHeight / naturalWidth
                  : naturalHeight

    Accessible.role: Accessible.Graphic
    Accessible.name: control.semanticsLabel
    Accessible.ignored: control.excludeFromSemantics

    TorvoImage {
        id: image
        anchors.fill: parent
        visible: !root.failed || errorContentShown
        src: root.control.src
        srcBase64: root.control.srcBase64
        pageUri: root.control.pageUri
        assetsDir: root.control.assetsDir
        fit: root.control.fit
        repeat: root.control.repeat
        color: root.control.color
        colorBlendMode: root.control.colorBlendMode
        borderRadius: root.control.borderRadius
        filterQuality: root.control.filterQuality
        gaplessPlayback: root.control.gaplessPlayback
        blur: root.control.blur
        errorContent: root.control.errorContentId !== "" ? errorHolder : null

        // A layout root: it sizes the error content and publishes its size.
        StackBox {
            id: errorHolder
            ChildControls {
                control: root.control
                ids: root.control.errorContentId !== "" ? [root.control.errorContentId] : []
            }
        }
    }
    Loader {
        id: errorBox
        active: root.failed && !image.errorContentShown
        source: "qrc:/torvo/factory/ErrorControl.qml"
        onLoaded: item.message = Qt.binding(() => image.errorText)
    }
}
