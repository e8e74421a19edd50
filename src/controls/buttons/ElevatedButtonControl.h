#pragma once

#include "ButtonControl.h"

namespace torvo {

// "elevatedbutton", "filledbutton" and "filledtonalbutton": the material elevated, filled
// and filled tonal buttons.
class ElevatedButtonControl : public ButtonControl {
    Q_OBJECT
public:
    ElevatedButtonControl() : ButtonControl(Kind::Elevated) {}

protected:
    std::optional<QString> decodeMaterial() override;
};

} // namespace torvo
