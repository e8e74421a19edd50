#pragma once

#include "TextFieldControl.h"

namespace torvo {

// "cupertinotextfield": the iOS-style text field.
class CupertinoTextFieldControl : public TextFieldControl {
    Q_OBJECT
public:
    CupertinoTextFieldControl() : TextFieldControl(true) {}
};

} // namespace torvo
