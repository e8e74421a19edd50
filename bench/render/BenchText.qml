import QtQuick

Text {
    property QtObject control
    text: control.value
    textFormat: Text.PlainText
}
