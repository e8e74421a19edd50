import QtQuick

// The main window's content: the screen that the shell's chooser names.
Item {
    id: root

    required property QtObject chooser

    BlankScreen {
        anchors.fill: parent
        visible: root.chooser.screen === "blank"
    }

    // The app root is created here while the Python program runs.
    Item {
        objectName: "appRootHolder"
        anchors.fill: parent
        visible: root.chooser.screen === "app"
    }

    Loader {
        anchors.fill: parent
        active: root.chooser.screen === "error"
        sourceComponent: ErrorScreen {
            errorTitle: root.chooser.errorTitle
            errorText: root.chooser.errorText
            onCopyRequested: root.chooser.copyToClipboard(errorText)
        }
    }
}
