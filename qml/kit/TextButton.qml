import QtQuick
import Torvo.Kit

ButtonBase {
    contentColor: Kit.theme.colors.primary
    leftPadding: iconGlyph.length > 0 ? 12 : 12
    rightPadding: iconGlyph.length > 0 ? 16 : 12
    implicitWidth: Math.max(48, implicitContentWidth + leftPadding + rightPadding)
}
