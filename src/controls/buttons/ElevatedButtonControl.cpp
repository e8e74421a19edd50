/*
 * Registers the elevated button under three type names and decodes its material form: the type
 * picks the variant, and the shared labelled decoding fills text, icon and style.
 */
#include "ElevatedButtonControl.h"

#include "factory/ControlRegistry.h"

namespace torvo {

TORVO_REGISTER_CONTROL(ElevatedButtonControl,
                       "qrc:/torvo/controls/buttons/ElevatedButtonControl.qml", "elevatedbutton",
                       "filledbutton", "filledtonalbutton")

std::optional<QString> ElevatedButtonControl::decodeMaterial() {
    const std::string& type = control().type;
    // filledbutton gives filled, filledtonalbutton gives tonal, and any other type, elevatedbutton
    // included, gives elevated.
    m_variant = type == "filledbutton"        ? QStringLiteral("filled")
                : type == "filledtonalbutton" ? QStringLiteral("tonal")
                                              : QStringLiteral("elevated");
    DecodeErrors errors;
    const std::optional<Icon> icon = decodeLabelled(errors, Kind::Elevated);
    // An icon without text is a misuse shown in the error box, not an icon-only button.
    if (icon && m_text.isEmpty()) {
        errors.fail(QStringLiteral("Error displaying ElevatedButton"),
                    QStringLiteral("\"icon\" must be specified together with \"text\"."));
    }
    return report(errors);
}

} // namespace torvo
