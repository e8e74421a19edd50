/*
 * Registers the iOS-style alert dialog action under "cupertinodialogaction" with its QML view.
 */
#include "CupertinoDialogActionControl.h"

#include "factory/ControlRegistry.h"

namespace torvo {

TORVO_REGISTER_CONTROL(CupertinoDialogActionControl,
                       "qrc:/torvo/controls/buttons/CupertinoDialogActionControl.qml",
                       "cupertinodialogaction")

} // namespace torvo
