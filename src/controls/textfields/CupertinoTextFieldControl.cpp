/*
 * Registers the iOS-style text field under the control name "cupertinotextfield" with its QML
 * view.
 */
#include "CupertinoTextFieldControl.h"

#include "factory/ControlRegistry.h"

namespace torvo {

TORVO_REGISTER_CONTROL(CupertinoTextFieldControl,
                       "qrc:/torvo/controls/textfields/CupertinoTextFieldControl.qml",
                       "cupertinotextfield")

} // namespace torvo
