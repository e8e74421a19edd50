#pragma once

#include "controls/buttons/ButtonSupport.h"
#include "theme/ControlStyles.h"

#include <QColor>
#include <QFont>
#include <QVariantMap>
#include <memory>
#include <vector>

namespace torvo {

// "textfield": a material text field, or the iOS-style field when adaptive on an Apple page
// platform (and the whole of "cupertinotextfield", see CupertinoTextFieldControl).
//
// The editor lives in the view and survives rebuilds. The field keeps the value it last
// showed or sent: the store's "value" replaces the editor's text only when it differs from
// that, so an echo of what the user typed leaves caret and selection alone. Every edit is
// written back as "value" (here and on the Python side) before the "change" event.
class TextFieldControl : public DecodingControl {
    Q_OBJECT
    Q_PROPERTY(bool cupertino MEMBER m_cupertino NOTIFY changed)
    // The text the editor starts with; later values come through textReplaced.
    Q_PROPERTY(QString initialText READ initialText NOTIFY changed)
    Q_PROPERTY(bool multiline MEMBER m_multiline NOTIFY changed)
    Q_PROPERTY(bool shiftEnter MEMBER m_shiftEnter NOTIFY changed)
    Q_PROPERTY(int minLines MEMBER m_minLines NOTIFY changed)
    // 0: unlimited.
    Q_PROPERTY(int maxLines MEMBER m_maxLines NOTIFY changed)
    Q_PROPERTY(bool fitParentSize MEMBER m_fitParentSize NOTIFY changed)
    // -1: no limit.
    Q_PROPERTY(int maxLength MEMBER m_maxLength NOTIFY changed)
    // The text is hidden (a password not revealed by the user).
    Q_PROPERTY(bool obscured READ obscured NOTIFY changed)
    Q_PROPERTY(bool canRevealPassword READ canRevealPassword NOTIFY changed)
    Q_PROPERTY(QString obscuringCharacter MEMBER m_obscuringCharacter NOTIFY changed)
    Q_PROPERTY(bool readOnly MEMBER m_readOnly NOTIFY changed)
    Q_PROPERTY(int inputMethodHints MEMBER m_inputMethodHints NOTIFY changed)
    Q_PROPERTY(int horizontalAlignment MEMBER m_horizontalAlignment NOTIFY changed)
    // NaN, or -1 top … 1 bottom.
    Q_PROPERTY(qreal textVerticalAlign MEMBER m_textVerticalAlign NOTIFY changed)
    Q_PROPERTY(bool hasFont MEMBER m_hasFont NOTIFY changed)
    Q_PROPERTY(QFont font MEMBER m_font NOTIFY changed)
    // Invalid colors leave the kit's own.
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)
    Q_PROPERTY(QColor focusedColor MEMBER m_focusedColor NOTIFY changed)
    Q_PROPERTY(QColor cursorColor MEMBER m_cursorColor NOTIFY changed)
    Q_PROPERTY(QColor selectionColor MEMBER m_selectionColor NOTIFY changed)
    Q_PROPERTY(qreal cursorWidth MEMBER m_cursorWidth NOTIFY changed)
    // NaN: the line's height.
    Q_PROPERTY(qreal cursorHeight MEMBER m_cursorHeight NOTIFY changed)
    Q_PROPERTY(qreal cursorRadius MEMBER m_cursorRadius NOTIFY changed)
    // The cursor's color while the field shows an error.
    Q_PROPERTY(QColor cursorErrorColor MEMBER m_cursorErrorColor NOTIFY changed)
    // The cursor fades in and out instead of blinking.
    Q_PROPERTY(bool animateCursorOpacity MEMBER m_animateCursorOpacity NOTIFY changed)
    Q_PROPERTY(bool showCursor MEMBER m_showCursor NOTIFY changed)
    Q_PROPERTY(bool selectByMouse MEMBER m_selectByMouse NOTIFY changed)
    Q_PROPERTY(bool canRequestFocus MEMBER m_canRequestFocus NOTIFY changed)
    // The field takes no pointer events (keyboard focus still reaches it).
    Q_PROPERTY(bool ignorePointers MEMBER m_ignorePointers NOTIFY changed)
    Q_PROPERTY(bool autofocus MEMBER m_autofocus NOTIFY changed)
    // Grows by one for each new value of "focus": the view then takes the focus.
    Q_PROPERTY(int focusSerial MEMBER m_focusSerial NOTIFY changed)
    Q_PROPERTY(int cursorShape MEMBER m_cursorShape NOTIFY changed)
    // The reveal-password icon (empty when none).
    Q_PROPERTY(QString revealIconGlyph MEMBER m_revealIconGlyph NOTIFY changed)
    Q_PROPERTY(QString revealIconFamily MEMBER m_revealIconFamily NOTIFY changed)
    // Material decoration: label, hint, helper, error, counter, prefix and suffix texts and
    // icon glyphs, their text styles ({font, color}), the ids of the child controls given in
    // place of parts ("labelId", "prefixIconId", ...), border kind ("outline", "underline",
    // "none"), filled, colors and widths.
    Q_PROPERTY(QVariantMap decoration MEMBER m_decoration NOTIFY decorationChanged)
    // iOS-style box: placeholder, padding, background, border, radius, the prefix and suffix
    // child controls ("prefixId", "suffixId") and their visibility modes, the clear button's
    // mode and label.
    Q_PROPERTY(QVariantMap box MEMBER m_box NOTIFY changed)
    // The iOS-style box painted from a gradient, image or shadow (with the background color
    // and blend mode); invalid when none of them is given.
    Q_PROPERTY(QVariant boxDecoration MEMBER m_boxDecoration NOTIFY changed)
    // 300 when the field has no width of its own and its place sets none.
    Q_PROPERTY(bool defaultWidth MEMBER m_defaultWidth NOTIFY changed)

public:
    TextFieldControl();
    ~TextFieldControl() override;

    QString initialText() const { return m_lastValue; }
    bool obscured() const { return m_password && !m_revealed; }
    bool canRevealPassword() const { return m_password && m_canReveal; }

    // The text after the field's formatters (input filter, capitalization, length), given the
    // accepted text before the edit and the edited one with its cursor: {text, cursor}.
    Q_INVOKABLE QVariantMap format(const QString& oldText, const QString& newText,
                                   int cursor) const;
    // The user changed the text: writes "value" back, then sends "change" when "onChange".
    Q_INVOKABLE void edited(const QString& text);
    // Return or Enter in a single-line field: "submit" with the text.
    Q_INVOKABLE void submit(const QString& text);
    // Enter without Shift in a field with "shiftEnter": "submit" with empty data.
    Q_INVOKABLE void submitShiftEnter();
    Q_INVOKABLE void focusChange(bool focused);
    // A single tap on the field: "click".
    Q_INVOKABLE void tap();
    Q_INVOKABLE void toggleReveal();
    // Whether a part shown by `mode` ("never", "notediting", "editing", "always") shows while
    // the field is (or is not) being edited, that is has the keyboard focus.
    Q_INVOKABLE bool overlayVisible(const QString& mode, bool editing) const;

signals:
    // The store's value differs from what the field last had: the editor shows `text`.
    void textReplaced(const QString& text);
    void decorationChanged();

protected:
    explicit TextFieldControl(bool cupertinoOnly);
    std::optional<QString> decode() override;

private:
    std::optional<QString> decodeMaterial(DecodeErrors& errors);
    std::optional<QString> decodeCupertino(DecodeErrors& errors);
    void decodeCommon(DecodeErrors& errors, bool cupertino);
    void updateReveal();
    void setDecoration(const QVariantMap& decoration);

    bool m_cupertinoOnly = false;
    bool m_cupertino = false;
    QString m_lastValue;
    bool m_revealed = false;
    bool m_focused = false;
    std::optional<std::string> m_lastFocus;
    int m_focusSerial = 0;
    PagePlatformWatch m_platformWatch;

    bool m_multiline = false;
    bool m_shiftEnter = false;
    int m_minLines = 1;
    int m_maxLines = 1;
    bool m_fitParentSize = false;
    int m_maxLength = -1;
    bool m_password = false;
    bool m_canReveal = false;
    QString m_obscuringCharacter;
    bool m_readOnly = false;
    int m_inputMethodHints = 0;
    int m_horizontalAlignment = 0;
    qreal m_textVerticalAlign = qQNaN();
    bool m_hasFont = false;
    QFont m_font;
    QColor m_color, m_focusedColor, m_cursorColor, m_selectionColor;
    qreal m_cursorWidth = 2;
    qreal m_cursorHeight = qQNaN();
    qreal m_cursorRadius = 0;
    QColor m_cursorErrorColor;
    bool m_animateCursorOpacity = false;
    bool m_showCursor = true;
    bool m_selectByMouse = true;
    bool m_canRequestFocus = true;
    bool m_ignorePointers = false;
    bool m_autofocus = false;
    int m_cursorShape = -1;
    QString m_revealIconGlyph, m_revealIconFamily;
    QVariantMap m_decoration;
    QVariantMap m_box;
    QVariant m_boxDecoration;
    bool m_defaultWidth = true;
    std::vector<std::shared_ptr<const TextInputFormatter>> m_formatters;
};

} // namespace torvo
