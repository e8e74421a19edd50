import QtQuick
import QtQuick.Controls.Material

// Stands where the app root goes until the client can show the app's controls.
Page {
    id: page

    required property string pageUrl

    objectName: "appPlaceholder"
    anchors.fill: parent
    Material.theme: Material.System

    Label {
        anchors.centerIn: parent
        text: "The Python app is running and serves its UI at " + page.pageUrl
        textFormat: Text.PlainText
    }
}
