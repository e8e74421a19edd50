import QtQuick
import Torvo.Kit

ButtonBase {
    contentColor: Kit.theme.colors.primary
    defaultLeftPadding: 12
    defaultRightPadding: iconGlyph.length > 0 ? 16 : 12
    implicitWidth: Math.max(48, implicitContentWidth + leftPadding + rightPadding)
}
