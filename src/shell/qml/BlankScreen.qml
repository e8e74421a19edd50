import QtQuick
import QtQuick.Controls.Material

// Shown while the app is prepared.
Page {
    objectName: "blankScreen"
    Material.theme: Material.System

    Item {
        width: 0
        height: 0
    }
}
