/*
 * Decodes a "chip" control's attributes into the properties its QML view reads, and answers the
 * view's press, delete and focus calls with events. Decoding collects errors in one DecodeErrors,
 * fills the plain colors and numbers, then builds a ButtonStyle from the state-dependent
 * attributes and keeps one KitButtonStyle object while that style stays equal. press, remove and
 * focusChange do nothing while the control is disabled, and press reads "onSelect" and "onclick"
 * afresh on each call.
 */
#include "ChipControl.h"

#include "IconButtonControl.h"
#include "KitStyles.h"
#include "decode/Attributes.h"
#include "factory/ControlRegistry.h"
#include "protocol/Debug.h"
#include "theme/Theme.h"

#include <cmath>

namespace torvo {

TORVO_REGISTER_CONTROL(ChipControl, "qrc:/torvo/controls/buttons/ChipControl.qml", "chip")

ChipControl::ChipControl() = default;
ChipControl::~ChipControl() = default;

std::optional<QString> ChipControl::decode() {
    logBuild("Chip");
    DecodeErrors errors;
    const Control& c = control();
    const Theme& theme = themeOf(*this);
    // Each color goes through errors.take: an unparsable one records the first error and becomes
    // an invalid QColor, which leaves the kit's own.
    auto color = [&](const char* name) {
        return toQColor(errors.take(parseColor(c, name, &theme)));
    };
    m_labelId = contentId(QStringLiteral("label"));
    m_leadingId = contentId(QStringLiteral("leading"));
    m_deleteIconId = contentId(QStringLiteral("deleteIcon"));
    const bool onClick = c.attrBool("onclick", false);
    const bool onSelect = c.attrBool("onSelect", false);
    // Only one of the two misuses is raised; a missing label wins over the clash of events.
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
    m_surfaceTintColor = color("surfaceTintColor");
    auto length = [&c](const char* name) -> std::optional<double> {
        const double v = c.attrDouble(name, qQNaN());
        // Lengths must be finite and non-negative and are capped at 1000: 2500 gives 1000, while
        // -3 or a missing attribute gives nullopt.
        return std::isfinite(v) && v >= 0 ? std::optional(std::min(v, 1000.0)) : std::nullopt;
    };
    const std::optional<double> elevation = length("elevation");
    // NaN tells the view to keep the kit's elevation.
    m_elevation = elevation.value_or(qQNaN());
    const std::optional<EdgeInsets> labelPadding = errors.take(parseEdgeInsets(c, "labelPadding"));
    m_labelPadding = labelPadding ? insetsMap(*labelPadding) : QVariantMap();
    const std::optional<VisualDensity> density = parseVisualDensity(attrText(c, "visualDensity"));
    m_density = density ? densitySteps(*density) : qQNaN();
    // Any clip behavior other than none turns clipping on.
    m_clip = parseEnum(c, "clipBehavior", Clip::none) != Clip::none;
    m_deleteTooltip = QString::fromStdString(c.attrString("deleteButtonTooltip", ""));

    // What the kit reads from a button style: the label color by state ("color"), the
    // shadow (selected or not), the elevation while pressed, the border, shape and padding.
    ButtonStyle style;
    style.color = errors.take(parseWidgetStateColor(c, "color", &theme));
    const std::optional<Color> shadow = errors.take(parseColor(c, "shadowColor", &theme));
    const std::optional<Color> selectedShadow =
        errors.take(parseColor(c, "selectedShadowColor", &theme));
    // With only "shadowColor" given, the selected state reuses it.
    if (shadow || selectedShadow) {
        WidgetStateMap<Color> map;
        map.set(std::nullopt, shadow);
        map.set(WidgetState::selected, selectedShadow ? selectedShadow : shadow);
        style.shadowColor = map;
    }
    if (const std::optional<double> pressed = length("clickElevation")) {
        WidgetStateMap<double> map;
        map.set(WidgetState::pressed, *pressed);
        // The plain "elevation" fills the default entry and may itself be absent.
        map.set(std::nullopt, elevation);
        // No entry for the other states: the kit's own elevation.
        style.elevation = map;
    }
    if (const std::optional<BorderSide> side =
            errors.take(parseBorderSide(c, "borderSide", &theme))) {
        WidgetStateMap<BorderSide> map;
        map.set(std::nullopt, *side);
        style.side = map;
    }
    if (const std::optional<OutlinedBorder> shape = errors.take(parseOutlinedBorder(c, "shape"))) {
        WidgetStateMap<OutlinedBorder> map;
        map.set(std::nullopt, *shape);
        style.shape = map;
    }
    if (const std::optional<EdgeInsets> padding = errors.take(parseEdgeInsets(c, "padding"))) {
        WidgetStateMap<EdgeInsets> map;
        map.set(std::nullopt, *padding);
        style.padding = map;
    }
    // An all-default style has nothing to publish, and buttonStyle then reads as null.
    const bool styled = style != ButtonStyle{};
    // The kit object is rebuilt only when the decoded style differs, so an unchanged chip keeps
    // the same buttonStyle object across decodes; an unstyled chip always drops its object.
    if (!styled || !m_decodedStyle || style != *m_decodedStyle) {
        if (m_style) {
            // Deleted from the event loop rather than at once, so a reader of the old pointer
            // during this turn still finds a live object.
            m_style->deleteLater();
        }
        m_style =
            styled ? new KitButtonStyle(std::make_shared<const ButtonStyle>(style), this) : nullptr;
        m_decodedStyle = styled ? std::optional(style) : std::nullopt;
    }
    return report(errors);
}

void ChipControl::press() {
    if (disabled()) {
        return;
    }
    const Control& c = control();
    // When both events are set, a case decoding reports as a misuse, selection wins over click.
    if (c.attrBool("onSelect", false)) {
        // The toggle is applied locally first: the view is notified, the new value is written back
        // to "selected", and the "select" event carries "true" or "false".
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
    // The delete icon answers only when "onDelete" enabled deletion and the chip is not disabled.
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
