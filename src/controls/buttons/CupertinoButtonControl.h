#pragma once

#include "ButtonControl.h"

namespace torvo {

// "cupertinobutton": the iOS-style button (the form adaptive material buttons take on Apple
// page platforms).
class CupertinoButtonControl : public ButtonControl {
    Q_OBJECT
public:
    CupertinoButtonControl() : ButtonControl(Kind::Cupertino) {}
};

} // namespace torvo
