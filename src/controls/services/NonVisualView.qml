import QtQuick

// The view of a control that draws nothing ("hapticfeedback", "shakedetector").
Item {
    property QtObject control
    implicitWidth: 0
    implicitHeight: 0
}
