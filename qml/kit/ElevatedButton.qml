import QtQuick
import Torvo.Kit

ButtonBase {
    containerColor: Kit.theme.colors.surfaceContainerLow
    contentColor: Kit.theme.colors.primary
    restElevation: 1
    hoverElevation: 3
}
