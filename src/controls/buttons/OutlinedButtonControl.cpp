/*
 * Registers the "outlinedbutton" control and decodes it as a labelled button of the outlined kind,
 * returning whatever decode errors were collected.
 */
#include "OutlinedButtonControl.h"

#include "factory/ControlRegistry.h"

namespace torvo {

TORVO_REGISTER_CONTROL(OutlinedButtonControl,
                       "qrc:/torvo/controls/buttons/OutlinedButtonControl.qml", "outlinedbutton")

std::optional<QString> OutlinedButtonControl::decodeMaterial() {
    m_variant = QStringLiteral("outlined");
    DecodeErrors errors;
    decodeLabelled(errors, Kind::Outlined);
    return report(errors);
}

} // namespace torvo
