#pragma once

#include "ButtonControl.h"

namespace torvo {

// "chip": a material input chip with a label, an optional avatar ("leading") and delete icon,
// that can be pressed ("onclick"), toggled ("onSelect", writing "selected" back) or deleted.
class ChipControl : public DecodingControl {
    Q_OBJECT
    Q_PROPERTY(QString labelId MEMBER m_labelId NOTIFY changed)
    Q_PROPERTY(QString leadingId MEMBER m_leadingId NOTIFY changed)
    Q_PROPERTY(QString deleteIconId MEMBER m_deleteIconId NOTIFY changed)
    Q_PROPERTY(bool selected MEMBER m_selected NOTIFY changed)
    Q_PROPERTY(bool showCheckmark MEMBER m_showCheckmark NOTIFY changed)
    Q_PROPERTY(bool deletable MEMBER m_deletable NOTIFY changed)
    Q_PROPERTY(bool autofocus MEMBER m_autofocus NOTIFY changed)
    // Invalid colors and NaN numbers leave the kit's own.
    Q_PROPERTY(QColor checkColor MEMBER m_checkColor NOTIFY changed)
    Q_PROPERTY(QColor selectedColor MEMBER m_selectedColor NOTIFY changed)
    Q_PROPERTY(QColor bgColor MEMBER m_bgColor NOTIFY changed)
    Q_PROPERTY(QColor disabledColor MEMBER m_disabledColor NOTIFY changed)
    Q_PROPERTY(QColor deleteIconColor MEMBER m_deleteIconColor NOTIFY changed)
    Q_PROPERTY(qreal elevation MEMBER m_elevation NOTIFY changed)
    Q_PROPERTY(QColor surfaceTintColor MEMBER m_surfaceTintColor NOTIFY changed)
    // Empty, or left, top, right and bottom around the label.
    Q_PROPERTY(QVariantMap labelPadding MEMBER m_labelPadding NOTIFY changed)
    // Visual density steps: NaN leaves the theme's.
    Q_PROPERTY(qreal density MEMBER m_density NOTIFY changed)
    Q_PROPERTY(bool clip MEMBER m_clip NOTIFY changed)
    Q_PROPERTY(QString deleteTooltip MEMBER m_deleteTooltip NOTIFY changed)
    // The shadow, the press elevation, the border, the shape and the padding by state.
    Q_PROPERTY(QObject* buttonStyle READ buttonStyle NOTIFY changed)
public:
    ChipControl();
    ~ChipControl() override;

    // A press: toggles the selection when "onSelect", else sends "click" when "onclick".
    Q_INVOKABLE void press();
    // The delete icon was pressed: "delete" when "onDelete".
    Q_INVOKABLE void remove();
    Q_INVOKABLE void focusChange(bool focused);

    QObject* buttonStyle() const { return m_style.data(); }

protected:
    std::optional<QString> decode() override;

private:
    QString m_labelId, m_leadingId, m_deleteIconId;
    bool m_selected = false;
    bool m_showCheckmark = true;
    bool m_deletable = false;
    bool m_autofocus = false;
    QColor m_checkColor, m_selectedColor, m_bgColor, m_disabledColor, m_deleteIconColor;
    qreal m_elevation = qQNaN();
    QColor m_surfaceTintColor;
    QVariantMap m_labelPadding;
    qreal m_density = qQNaN();
    bool m_clip = false;
    QString m_deleteTooltip;
    QPointer<QObject> m_style;
    std::optional<ButtonStyle> m_decodedStyle;
};

} // namespace torvo
