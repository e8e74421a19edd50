#pragma once

#include "ButtonControl.h"

namespace torvo {

// "outlinedbutton": the material outlined button.
class OutlinedButtonControl : public ButtonControl {
    Q_OBJECT
public:
    OutlinedButtonControl() : ButtonControl(Kind::Outlined) {}

protected:
    std::optional<QString> decodeMaterial() override;
};

} // namespace torvo
