/*
 * Registers the "textbutton" control and decodes it as a labelled button of the text kind,
 * returning any collected decode errors.
 */
#include "TextButtonControl.h"

#include "factory/ControlRegistry.h"

namespace torvo {

TORVO_REGISTER_CONTROL(TextButtonControl, "qrc:/torvo/controls/buttons/TextButtonControl.qml",
                       "textbutton")

std::optional<QString> TextButtonControl::decodeMaterial() {
    m_variant = QStringLiteral("text");
    DecodeErrors errors;
    decodeLabelled(errors, Kind::Text);
    return report(errors);
}

} // namespace torvo
