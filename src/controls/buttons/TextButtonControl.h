#pragma once

#include "ButtonControl.h"

namespace torvo {

// "textbutton": the material text button.
class TextButtonControl : public ButtonControl {
    Q_OBJECT
public:
    TextButtonControl() : ButtonControl(Kind::Text) {}

protected:
    std::optional<QString> decodeMaterial() override;
};

} // namespace torvo
