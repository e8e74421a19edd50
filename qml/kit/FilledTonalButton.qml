import QtQuick
import Torvo.Kit

ButtonBase {
    containerColor: Kit.theme.colors.secondaryContainer
    contentColor: Kit.theme.colors.onSecondaryContainer
    hoverElevation: 1
}
