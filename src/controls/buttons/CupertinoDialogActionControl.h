#pragma once

#include "ButtonControl.h"

namespace torvo {

// "cupertinodialogaction": an action of an iOS-style alert dialog. Sized by its surroundings.
class CupertinoDialogActionControl : public ButtonControl {
    Q_OBJECT
public:
    CupertinoDialogActionControl() : ButtonControl(Kind::DialogAction) {}
    bool usesBaseWrappers() const override { return true; }
};

} // namespace torvo
