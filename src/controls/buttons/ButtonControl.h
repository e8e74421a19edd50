#pragma once

#include "ButtonSupport.h"
#include "KitStyles.h"
#include "theme/ControlStyles.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QVariantMap>

namespace torvo {

// What every button control shares: the press (opening the control's "url" first), long
// press, hover and focus events, focus requests through the "focus" attribute, and the
// iOS-style form that adaptive material buttons take on Apple page platforms, which is also
// the whole of "cupertinobutton" and "cupertinodialogaction". Subclasses decode their own form.
class ButtonControl : public DecodingControl {
    Q_OBJECT
    // The iOS-style form is drawn (a CupertinoButton, or a dialog action when `dialogAction`).
    Q_PROPERTY(bool cupertino MEMBER m_cupertino NOTIFY changed)
    Q_PROPERTY(bool dialogAction MEMBER m_dialogAction NOTIFY changed)
    // The kit button of the material form: "elevated", "filled", "tonal", "outlined", "text".
    Q_PROPERTY(QString variant MEMBER m_variant NOTIFY changed)
    Q_PROPERTY(QString text MEMBER m_text NOTIFY changed)
    Q_PROPERTY(QString iconGlyph MEMBER m_iconGlyph NOTIFY changed)
    Q_PROPERTY(QString iconFamily MEMBER m_iconFamily NOTIFY changed)
    // Invalid colors and NaN sizes leave the kit's own.
    Q_PROPERTY(QColor iconColor MEMBER m_iconColor NOTIFY changed)
    Q_PROPERTY(qreal iconSize MEMBER m_iconSize NOTIFY changed)
    Q_PROPERTY(bool selected MEMBER m_selected NOTIFY changed)
    Q_PROPERTY(QObject* buttonStyle READ buttonStyle NOTIFY changed)
    Q_PROPERTY(bool autofocus MEMBER m_autofocus NOTIFY changed)
    // Grows by one for each new value of "focus": the view then takes the focus.
    Q_PROPERTY(int focusSerial MEMBER m_focusSerial NOTIFY changed)
    Q_PROPERTY(bool clip MEMBER m_clip NOTIFY changed)
    // Long presses are reported ("onLongPress" on a form that has them).
    Q_PROPERTY(bool longPressEvents READ longPressEvents NOTIFY changed)
    Q_PROPERTY(int cursorShape MEMBER m_cursorShape NOTIFY changed)

    // The iOS-style form.
    Q_PROPERTY(QColor textColor MEMBER m_textColor NOTIFY changed)
    Q_PROPERTY(QColor bgColor MEMBER m_bgColor NOTIFY changed)
    Q_PROPERTY(QColor disabledBgColor MEMBER m_disabledBgColor NOTIFY changed)
    Q_PROPERTY(qreal pressedOpacity MEMBER m_pressedOpacity NOTIFY changed)
    Q_PROPERTY(qreal minSize MEMBER m_minSize NOTIFY changed)
    Q_PROPERTY(qreal borderRadius MEMBER m_borderRadius NOTIFY changed)
    // The iOS-style form and the icon button: where the content sits (-1 start … 1 end) and
    // the padding (empty, or left, top, right and bottom).
    Q_PROPERTY(qreal alignmentX MEMBER m_alignmentX NOTIFY changed)
    Q_PROPERTY(qreal alignmentY MEMBER m_alignmentY NOTIFY changed)
    Q_PROPERTY(QVariantMap padding MEMBER m_padding NOTIFY changed)
    // The dialog action form.
    Q_PROPERTY(bool isDefaultAction MEMBER m_isDefaultAction NOTIFY changed)
    Q_PROPERTY(bool isDestructiveAction MEMBER m_isDestructiveAction NOTIFY changed)
    Q_PROPERTY(bool hasTextFont MEMBER m_hasTextFont NOTIFY changed)
    Q_PROPERTY(QFont textFont MEMBER m_textFont NOTIFY changed)

public:
    ButtonControl();
    ~ButtonControl() override;

    // A press: opens "url" (when this form opens addresses), then sends "click".
    Q_INVOKABLE void click();
    // Only when "onLongPress" is true.
    Q_INVOKABLE void longPress();
    // Only when "onHover" is true: "true" on enter, "false" on leave.
    Q_INVOKABLE void hover(bool entered);
    // "focus" or "blur", for the forms that report focus.
    Q_INVOKABLE void focusChange(bool focused);

    QObject* buttonStyle() const;
    bool longPressEvents() const;

protected:
    enum class Kind { Elevated, Outlined, Text, Icon, FloatingAction, Cupertino, DialogAction };
    explicit ButtonControl(Kind kind);

    std::optional<QString> decode() final;
    // Decodes the material form.
    virtual std::optional<QString> decodeMaterial() { return std::nullopt; }

    Kind kind() const { return m_kind; }
    // The button style of attribute "style" with the defaults of `kind`.
    void decodeStyle(DecodeErrors& errors, Kind styleKind);
    // The state layer colours the form gives besides its style (none by default).
    virtual KitStateLayer stateLayer() const { return {}; }
    // The text, icon, icon color, style, clip and cursor of the elevated, outlined and text
    // buttons; the icon, when given.
    std::optional<Icon> decodeLabelled(DecodeErrors& errors, Kind styleKind);
    const std::optional<ButtonStyle>& style() const { return m_style; }

    QString m_variant;
    QString m_text;
    QString m_iconGlyph, m_iconFamily;
    QColor m_iconColor;
    qreal m_iconSize = qQNaN();
    bool m_selected = false;
    bool m_clip = false;
    int m_cursorShape = -1;
    QColor m_textColor, m_bgColor, m_disabledBgColor;
    qreal m_alignmentX = 0, m_alignmentY = 0;
    QVariantMap m_padding;

private:
    std::optional<QString> decodeCupertino();
    std::optional<QString> decodeDialogAction();
    bool wantsCupertino() const;
    bool opensUrls() const;
    bool reportsFocus() const;
    const char* label() const;
    // Hands the decoded style and state layer to the kit, as a new object when they changed.
    void publishStyle();

    Kind m_kind;
    bool m_cupertino = false;
    bool m_dialogAction = false;
    bool m_autofocus = false;
    int m_focusSerial = 0;
    std::optional<std::string> m_lastFocus;
    std::optional<ButtonStyle> m_style;
    QPointer<KitButtonStyle> m_kitStyle;
    std::optional<ButtonStyle> m_publishedStyle;
    KitStateLayer m_publishedLayer;
    PagePlatformWatch m_platformWatch;

    qreal m_pressedOpacity = 0.4;
    qreal m_minSize = 44;
    qreal m_borderRadius = 8;
    bool m_isDefaultAction = false;
    bool m_isDestructiveAction = false;
    bool m_hasTextFont = false;
    QFont m_textFont;
};

// The icon button and the floating action button: a button on a container of its own color
// whose highlight follows the interaction state (hover, keyboard focus, press) and whose
// pointer shape the Python side may set.
class StateColorButtonControl : public ButtonControl {
    Q_OBJECT

protected:
    using ButtonControl::ButtonControl;
    // "bgColor", the state layer ("hoverColor", "focusColor", the pressed highlight
    // "highlightColor", else "splashColor") and "mouseCursor".
    void decodeStateColors(DecodeErrors& errors, const Theme& theme);
    QColor color(DecodeErrors& errors, const Theme& theme, const char* name) const;
    KitStateLayer stateLayer() const override { return m_stateLayer; }

    KitStateLayer m_stateLayer;
};

} // namespace torvo
