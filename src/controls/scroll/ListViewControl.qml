import QtQuick
import Torvo.Layout
import Torvo.Factory
import Torvo.Scroll

// The view of "listview": a ListView creates the elements of the items in view and of the cache
// extent around it only; the Scrollable sizes it and adds scroll modes, requests and events.
Scrollable {
    id: root
    readonly property bool vertical: !control.horizontal
    // The extent of the first item, which every item takes with "firstItemPrototype".
    property real prototypeExtent: NaN
    readonly property real fixedExtent: !isNaN(control.itemExtent) ? control.itemExtent
                                        : control.firstItemPrototype ? prototypeExtent : NaN

    // Items are made once this view is complete, never while views are being created.
    property bool ready: false
    Component.onCompleted: Qt.callLater(function() { root.ready = true })

    axis: vertical ? Box.Vertical : Box.Horizontal
    flickable: list
    logName: "ListView"

    ListView {
        id: list
        orientation: root.vertical ? ListView.Vertical : ListView.Horizontal
        verticalLayoutDirection: root.vertical && root.control.reverse ? ListView.BottomToTop
                                                                        : ListView.TopToBottom
        layoutDirection: !root.vertical && (root.control.reverse !== root.control.rtl)
                         ? Qt.RightToLeft : Qt.LeftToRight
        clip: root.control.clip
        cacheBuffer: root.control.cacheExtent
        spacing: root.control.spacing
        boundsBehavior: Flickable.StopAtBounds
        topMargin: root.control.paddingTop
        bottomMargin: root.control.paddingBottom
        leftMargin: root.control.paddingLeft
        rightMargin: root.control.paddingRight
        model: root.ready ? root.control.items : null

        delegate: LazyItem {
            id: cell
            required controlId
            required property int index
            readonly property bool last: index === list.count - 1
            readonly property real extent: cell.index === 0 && root.control.firstItemPrototype
                                           && isNaN(root.control.itemExtent) ? NaN : root.fixedExtent

            width: root.vertical ? list.width - list.leftMargin - list.rightMargin
                                 : (isNaN(extent) ? undefined : extent)
            height: root.vertical ? (isNaN(extent) ? undefined : extent)
                                  : list.height - list.topMargin - list.bottomMargin
            host: root.control
            onImplicitHeightChanged: if (index === 0 && root.vertical) root.prototypeExtent = implicitHeight
            onImplicitWidthChanged: if (index === 0 && !root.vertical) root.prototypeExtent = implicitWidth

            // The divider line in the gap after every item but the last.
            Rectangle {
                Box.ignore: true
                visible: root.control.dividerThickness > 0 && root.control.spacing > 0 && !cell.last
                color: root.control.dividerColor
                x: root.vertical ? 0 : cell.width + (root.control.spacing - width) / 2
                y: root.vertical ? cell.height + (root.control.spacing - height) / 2 : 0
                width: root.vertical ? cell.width : Math.min(root.control.dividerThickness, root.control.spacing)
                height: root.vertical ? Math.min(root.control.dividerThickness, root.control.spacing) : cell.height
            }
        }
    }
}
