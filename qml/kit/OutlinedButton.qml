import QtQuick
import Torvo.Kit

ButtonBase {
    contentColor: Kit.theme.colors.primary
    outlineColor: Kit.theme.colors.outline
    outlineWidth: 1
}
