#pragma once

#include "ThemedControl.h"
#include "decode/TextSpan.h"
#include "elements/TextSpans.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QRectF>
#include <limits>

class QQuickItem;

namespace torvo {

// A text alignment as a Qt horizontal alignment; start and end follow the text direction.
int qtAlignmentOf(TextAlign align, bool rtl);

// "text": a run of text in a style (theme style names, a style object and the single-value
// attributes on top), optionally with "textspan" children as rich text; selectable or with
// alignment, wrapping, overflow and a line limit.
class TextControl : public ThemedControl {
    Q_OBJECT
    Q_PROPERTY(QString text MEMBER m_text NOTIFY changed)
    // With spans: the value and the spans as escaped rich text.
    Q_PROPERTY(bool rich MEMBER m_rich NOTIFY changed)
    Q_PROPERTY(QString richText MEMBER m_richText NOTIFY changed)
    Q_PROPERTY(QFont font MEMBER m_font NOTIFY changed)
    Q_PROPERTY(QColor color MEMBER m_color NOTIFY changed)
    Q_PROPERTY(QColor bgColor MEMBER m_bgColor NOTIFY changed)
    // Qt::AlignLeft, AlignRight, AlignHCenter or AlignJustify.
    Q_PROPERTY(int horizontalAlignment MEMBER m_align NOTIFY changed)
    Q_PROPERTY(bool wrap MEMBER m_wrap NOTIFY changed)
    // Qt::TextElideMode; ElideNone with `clipText` for "clip" and "fade".
    Q_PROPERTY(int elide MEMBER m_elide NOTIFY changed)
    Q_PROPERTY(bool clipText MEMBER m_clip NOTIFY changed)
    // "fade": text that overflows fades out at the end of the line (across the width of an
    // ellipsis), or at the bottom (across half a line) when lines are cut.
    Q_PROPERTY(bool fade MEMBER m_fade NOTIFY changed)
    Q_PROPERTY(int maxLines MEMBER m_maxLines NOTIFY changed)
    // Line height in pixels; 0 for the font's own.
    Q_PROPERTY(qreal lineHeight MEMBER m_lineHeight NOTIFY changed)
    Q_PROPERTY(QString semanticsLabel MEMBER m_semanticsLabel NOTIFY changed)
    Q_PROPERTY(bool selectable MEMBER m_selectable NOTIFY changed)
    Q_PROPERTY(bool showCursor MEMBER m_showCursor NOTIFY changed)
    Q_PROPERTY(QColor cursorColor MEMBER m_cursorColor NOTIFY changed)
    Q_PROPERTY(qreal cursorWidth MEMBER m_cursorWidth NOTIFY changed)
    // NaN: the line's height.
    Q_PROPERTY(qreal cursorHeight MEMBER m_cursorHeight NOTIFY changed)
    Q_PROPERTY(bool interactiveSelection MEMBER m_interactiveSelection NOTIFY changed)
    Q_PROPERTY(torvo::TextSpanActions* spans READ spans CONSTANT)
public:
    TextControl();
    ~TextControl() override;

    TextSpanActions* spans() const { return m_spans; }

    // The selectable text's editor: its input tells the cause of selection changes, and a tap
    // on it is reported.
    Q_INVOKABLE void watchInput(QQuickItem* editor);
    // The editor's selection (start, end) with its moving end at `cursor`, whose caret is at
    // x `cursorX` in the editor.
    Q_INVOKABLE void selectionChanged(int start, int end, int cursor, qreal cursorX = qQNaN());

    // The "selection_change" data of a selection.
    static std::string selectionJson(const std::string& text, int start, int end, int base,
                                     int extent, const std::string& cause, bool upstream = false);

    // Plain text that needs nothing of the QML view (an editor, rich text, an ellipsis, the
    // background behind its lines, the fade) is a text item made in C++.
    bool usesNativeView() const override;
    QQuickItem* createNativeView(QQuickItem* parent) override;
    void updateNativeView(QQuickItem* view) override;
    // Gives the native view its accessibility properties (a static text named by its label or
    // text): at once while accessibility is on, else when it comes on.
    void makeAccessible();

    // A line of `text` (a plain, non-rich text item of either view) was laid out: the
    // background colour lies behind each line's text, not across the box.
    Q_INVOKABLE void lineLaidOut(QQuickItem* text, QObject* line);

protected:
    std::optional<QString> decode() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watchSpans(const Control& c);
    // Has a native view's text report its lines (while it has a background).
    void followLines(QQuickItem* text, bool follow);
    // Places the background items of the lines laid out (children of `text`).
    void showRuns(QQuickItem* text);
    QPointer<QQuickItem> m_nativeText;

    QString m_text;
    bool m_rich = false;
    QString m_richText;
    QFont m_font;
    QColor m_color;
    QColor m_bgColor;
    int m_align = Qt::AlignLeft;
    bool m_wrap = true;
    int m_elide = Qt::ElideNone;
    bool m_clip = true;
    bool m_fade = false;
    int m_maxLines = std::numeric_limits<int>::max();
    qreal m_lineHeight = 0;
    QString m_semanticsLabel;
    bool m_selectable = false;
    bool m_showCursor = false;
    QColor m_cursorColor;
    qreal m_cursorWidth = 2;
    qreal m_cursorHeight = qQNaN();
    bool m_interactiveSelection = true;
    TextSpanActions* m_spans;
    QMetaObject::Connection m_linesWatch;
    std::vector<QRectF> m_runs;
    std::vector<QPointer<QQuickItem>> m_runItems;

    // Watches on the span records below the direct children (the element watches those).
    std::vector<std::uint64_t> m_spanWatches;
    std::string m_cause = "unknown";
    QPointF m_pressAt;
    // Where the pointer last pressed or moved over the editor; none after a key.
    std::optional<QPointF> m_pointerAt;
    bool m_tap = false;
    std::pair<int, int> m_lastSelection{-1, -1};
};

} // namespace torvo
