import QtQuick
import Torvo.Layout

FlexView {
    direction: Box.Vertical
}
