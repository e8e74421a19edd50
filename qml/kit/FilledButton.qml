import QtQuick
import Torvo.Kit

ButtonBase {
    containerColor: Kit.theme.colors.primary
    contentColor: Kit.theme.colors.onPrimary
    hoverElevation: 1
}
