#include "ChipControl.h"

#include "KitStyles.h"
#include "decode/Attributes.h"
#include "factory/ControlRegistry.h"
#include "protocol/Debug.h"
#include "theme/Theme.h"

namespace torvo {

TORVO_REGISTER_CONTROL(ChipControl, "qrc:/torvo/controls/buttons/ChipControl.qml", "chip")

ChipControl::ChipControl() = default;
ChipControl::~ChipControl() = default;

std::optional<QString> ChipControl::decode() {
    logBuild("Chip");
    DecodeErrors errors;
    const Control& c = control();
    const Theme& theme = themeOf(*this);
    auto color = [&](const char* name) {
        return toQColor(errors.take(parseColor(c, name, &theme)));
    };
    m_labelId = contentId(QStringLiteral("label"));
    m_leadingId = contentId(QStringLiteral("leading"));
    m_deleteIconId = contentId(QStringLiteral("deleteIcon"));
    const bool onClick = c.attrBool("onclick", false);
    const bool onSelect = c.attrBool("onSelect", false);
    if (m_labelId.isEmpty()) {
        errors.fail(QStringLiteral("Chip.label must be provided and visible"));
    } else if (onClick && onSelect) {
        errors.fail(
            QStringLiteral("Chip cannot have both on_select and on_click events specified"));
    }
    m_selected = c.attrBool("selected", false);
    m_showCheckmark = c.attrBool("showCheckmark", true);
    m_deletable = c.attrBool("onDelete", false);
    m_autofocus = c.attrBool("autofocus", false);
    m_checkColor = color("checkColor");
    m_selectedColor = color("selectedColor");
    m_bgColor = color("bgcolor");
    m_disabledColor = color("disabledColor");
    m_deleteIconColor = color("deleteIconColor");
    m_elevation = c.attrDouble("elevation").value_or(qQNaN());
    // "color" is the label color by state; the kit reads it as a style's foreground.
    m_labelColors = errors.take(parseWidgetStateColor(c, "color", &theme));
    if (m_style) {
        m_style->deleteLater();
    }
    if (m_labelColors) {
        ButtonStyle style;
        style.color = m_labelColors;
        m_style = new KitButtonStyle(std::make_shared<const ButtonStyle>(style), this);
    }
    return errors.first;
}

void ChipControl::press() {
    if (disabled()) {
        return;
    }
    const Control& c = control();
    if (c.attrBool("onSelect", false)) {
        m_selected = !m_selected;
        const QString value = m_selected ? QStringLiteral("true") : QStringLiteral("false");
        emit changed();
        updateState({{QStringLiteral("selected"), value}});
        triggerEvent(QStringLiteral("select"), value);
    } else if (c.attrBool("onclick", false)) {
        debugPrint("Chip " + c.id + " clicked!");
        triggerEvent(QStringLiteral("click"));
    }
}

void ChipControl::remove() {
    if (!disabled() && control().attrBool("onDelete", false)) {
        triggerEvent(QStringLiteral("delete"));
    }
}

void ChipControl::focusChange(bool focused) {
    if (!disabled()) {
        triggerEvent(focused ? QStringLiteral("focus") : QStringLiteral("blur"));
    }
}

} // namespace torvo
