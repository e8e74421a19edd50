#pragma once

#include "controls/text/ThemedControl.h"

#include <QColor>
#include <QFont>
#include <QVariantList>

namespace torvo {

// "markdown": a document parsed with md4c, drawn block by block; links send "tap_link" (and
// open when asked), code blocks are highlighted with a code theme, pictures resolve like
// images with the child "error" as their error content.
class MarkdownControl : public ThemedControl {
    Q_OBJECT
    // One map per block: "kind" (text, code, table, rule, image), "plain", "indent", "quote",
    // "bullet", "task" (the bullet is a task box) and per kind: "text" (rich text), "font",
    // "color", "padding" ([left, top, right, bottom]), "align" (Qt alignment) for text and
    // code; "rows", "headRows", "aligns" (table); "src", "srcBase64", "alt", "error" (image).
    Q_PROPERTY(QVariantList blocks MEMBER m_blocks NOTIFY changed)
    Q_PROPERTY(bool selectable MEMBER m_selectable NOTIFY changed)
    // Blocks as wide as their content (code, tables and rules fill the width) rather than all
    // stretched; the document as high as its blocks rather than all the height it may take.
    Q_PROPERTY(bool fitContent MEMBER m_fitContent NOTIFY changed)
    Q_PROPERTY(bool shrinkWrap MEMBER m_shrinkWrap NOTIFY changed)
    Q_PROPERTY(qreal blockSpacing MEMBER m_blockSpacing NOTIFY changed)
    Q_PROPERTY(qreal listIndent MEMBER m_listIndent NOTIFY changed)
    // Paddings are [left, top, right, bottom]; decorations box decorations (DecorationPaint).
    Q_PROPERTY(QFont bulletFont MEMBER m_bulletFont NOTIFY changed)
    Q_PROPERTY(QColor bulletColor MEMBER m_bulletColor NOTIFY changed)
    Q_PROPERTY(QVariantList bulletPadding MEMBER m_bulletPadding NOTIFY changed)
    Q_PROPERTY(QFont checkboxFont MEMBER m_checkboxFont NOTIFY changed)
    Q_PROPERTY(QColor checkboxColor MEMBER m_checkboxColor NOTIFY changed)
    Q_PROPERTY(QVariant quoteDecoration MEMBER m_quoteDecoration NOTIFY changed)
    Q_PROPERTY(QVariantList quotePadding MEMBER m_quotePadding NOTIFY changed)
    Q_PROPERTY(QFont codeFont MEMBER m_codeFont NOTIFY changed)
    Q_PROPERTY(QColor codeColor MEMBER m_codeColor NOTIFY changed)
    Q_PROPERTY(QVariant codeDecoration MEMBER m_codeDecoration NOTIFY changed)
    Q_PROPERTY(QVariantList codePadding MEMBER m_codePadding NOTIFY changed)
    Q_PROPERTY(QVariant ruleDecoration MEMBER m_ruleDecoration NOTIFY changed)
    Q_PROPERTY(qreal ruleHeight MEMBER m_ruleHeight NOTIFY changed)
    Q_PROPERTY(QColor dividerColor MEMBER m_dividerColor NOTIFY changed)
    Q_PROPERTY(QFont tableHeadFont MEMBER m_tableHeadFont NOTIFY changed)
    Q_PROPERTY(QColor tableHeadColor MEMBER m_tableHeadColor NOTIFY changed)
    Q_PROPERTY(int tableHeadAlign MEMBER m_tableHeadAlign NOTIFY changed)
    Q_PROPERTY(QFont tableBodyFont MEMBER m_tableBodyFont NOTIFY changed)
    Q_PROPERTY(QColor tableColor MEMBER m_tableColor NOTIFY changed)
    Q_PROPERTY(QVariantList tablePadding MEMBER m_tablePadding NOTIFY changed)
    Q_PROPERTY(QVariantList cellPadding MEMBER m_cellPadding NOTIFY changed)
    Q_PROPERTY(QVariant cellDecoration MEMBER m_cellDecoration NOTIFY changed)
    Q_PROPERTY(QString pageUri MEMBER m_pageUri NOTIFY changed)
    Q_PROPERTY(QString assetsDir MEMBER m_assetsDir NOTIFY changed)
    Q_PROPERTY(QString errorId READ errorId NOTIFY changed)
public:
    QString errorId() const { return contentId(QStringLiteral("error")); }

    // A link "link:<n>" of a block was tapped.
    Q_INVOKABLE void tapLink(const QString& link);
    // Plain text of a selectable document was tapped.
    Q_INVOKABLE void tapText();
    // The selection in the block whose text is `text` changed.
    Q_INVOKABLE void selectionChanged(const QString& text, int start, int end, int cursor);

protected:
    std::optional<QString> decode() override;

private:
    QVariantList m_blocks;
    QStringList m_links;
    bool m_selectable = false;
    bool m_fitContent = true, m_shrinkWrap = true;
    qreal m_blockSpacing = 8, m_listIndent = 24, m_ruleHeight = 5;
    QFont m_bulletFont, m_checkboxFont, m_codeFont, m_tableHeadFont, m_tableBodyFont;
    QColor m_bulletColor, m_checkboxColor, m_codeColor, m_dividerColor, m_tableHeadColor,
        m_tableColor;
    int m_tableHeadAlign = Qt::AlignHCenter;
    QVariantList m_bulletPadding, m_quotePadding, m_codePadding, m_tablePadding, m_cellPadding;
    QVariant m_quoteDecoration, m_codeDecoration, m_ruleDecoration, m_cellDecoration;
    QString m_pageUri, m_assetsDir;
    std::pair<int, int> m_lastSelection{-1, -1};
};

} // namespace torvo
