import QtQuick

// The announcer of "semanticsservice": draws nothing; its accessible name is the announcement.
Item {
    id: root
    property QtObject control
    implicitWidth: 0
    implicitHeight: 0
    Accessible.role: control.tooltip ? Accessible.ToolTip
                     : control.assertive ? Accessible.AlertMessage : Accessible.StaticText
    Accessible.name: control.announcement
}
