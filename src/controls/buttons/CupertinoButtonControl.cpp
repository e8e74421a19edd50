/*
 * Registers the iOS-style button under the "cupertinobutton" type with its QML view.
 */
#include "CupertinoButtonControl.h"

#include "factory/ControlRegistry.h"

namespace torvo {

TORVO_REGISTER_CONTROL(CupertinoButtonControl,
                       "qrc:/torvo/controls/buttons/CupertinoButtonControl.qml", "cupertinobutton")

} // namespace torvo
