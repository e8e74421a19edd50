import QtQuick
import Torvo.Layout
import Torvo.Factory
import Torvo.Scroll

// The view of "gridview": a GridView creates the elements of the cells in view and of the cache
// extent around it only. Each cell holds one item; the items of a run are "runSpacing" apart
// (the cells share that gap evenly, each item offset within its cell), runs "spacing" apart.
Scrollable {
    id: root
    readonly property bool vertical: !control.horizontal
    readonly property real crossExtent: vertical
        ? grid.width - control.paddingLeft - control.paddingRight
        : grid.height - control.paddingTop - control.paddingBottom
    readonly property int runs: control.runs(crossExtent)
    readonly property real itemCross: Math.max(0, (crossExtent - (runs - 1) * control.runSpacing) / runs)
    readonly property real itemMain: itemCross / control.childAspectRatio
    readonly property real cellCross: crossExtent / runs

    // Items are made once this view is complete, never while views are being created.
    property bool ready: false
    Component.onCompleted: Qt.callLater(function() { root.ready = true })

    axis: vertical ? Box.Vertical : Box.Horizontal
    flickable: grid
    logName: "GridView"

    GridView {
        id: grid
        flow: root.vertical ? GridView.FlowLeftToRight : GridView.FlowTopToBottom
        verticalLayoutDirection: root.vertical && root.control.reverse ? GridView.BottomToTop
                                                                        : GridView.TopToBottom
        layoutDirection: root.control.rtl ? Qt.RightToLeft : Qt.LeftToRight
        clip: root.control.clip
        cacheBuffer: root.control.cacheExtent
        boundsBehavior: Flickable.StopAtBounds
        topMargin: root.control.paddingTop
        bottomMargin: root.control.paddingBottom
        leftMargin: root.control.paddingLeft
        rightMargin: root.control.paddingRight
        // Just under the exact share, so that rounding never drops a run.
        cellWidth: root.vertical ? root.cellCross - 1e-6 : root.itemMain + root.control.spacing
        cellHeight: root.vertical ? root.itemMain + root.control.spacing : root.cellCross - 1e-6
        model: root.ready ? root.control.items : null

        delegate: Item {
            id: cell
            required property string controlId
            required property int index
            readonly property int run: index % root.runs
            width: grid.cellWidth
            height: grid.cellHeight

            LazyItem {
                host: root.control
                controlId: cell.controlId
                x: root.vertical ? cell.run * root.control.runSpacing / root.runs : 0
                y: root.vertical ? 0 : cell.run * root.control.runSpacing / root.runs
                width: root.vertical ? root.itemCross : root.itemMain
                height: root.vertical ? root.itemMain : root.itemCross
            }
        }
    }
}
