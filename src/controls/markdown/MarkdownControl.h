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
    // One map per block: "kind" (paragraph, heading, code, table, rule, image), "text" (rich
    // text), "plain", "font", "color", "indent", "quote", "bullet", and per kind "rows",
    // "headRows", "aligns" (table), "src", "srcBase64", "alt", "error" (image).
    Q_PROPERTY(QVariantList blocks MEMBER m_blocks NOTIFY changed)
    Q_PROPERTY(bool selectable MEMBER m_selectable NOTIFY changed)
    Q_PROPERTY(qreal blockSpacing MEMBER m_blockSpacing NOTIFY changed)
    Q_PROPERTY(qreal listIndent MEMBER m_listIndent NOTIFY changed)
    Q_PROPERTY(QFont bulletFont MEMBER m_bulletFont NOTIFY changed)
    Q_PROPERTY(QColor bulletColor MEMBER m_bulletColor NOTIFY changed)
    Q_PROPERTY(QColor quoteColor MEMBER m_quoteColor NOTIFY changed)
    Q_PROPERTY(qreal quoteRadius MEMBER m_quoteRadius NOTIFY changed)
    Q_PROPERTY(qreal quotePadding MEMBER m_quotePadding NOTIFY changed)
    Q_PROPERTY(QFont codeFont MEMBER m_codeFont NOTIFY changed)
    Q_PROPERTY(QColor codeColor MEMBER m_codeColor NOTIFY changed)
    Q_PROPERTY(QColor codeBackground MEMBER m_codeBackground NOTIFY changed)
    Q_PROPERTY(qreal codeRadius MEMBER m_codeRadius NOTIFY changed)
    Q_PROPERTY(qreal codePadding MEMBER m_codePadding NOTIFY changed)
    Q_PROPERTY(QColor dividerColor MEMBER m_dividerColor NOTIFY changed)
    Q_PROPERTY(QFont tableHeadFont MEMBER m_tableHeadFont NOTIFY changed)
    Q_PROPERTY(QFont tableBodyFont MEMBER m_tableBodyFont NOTIFY changed)
    Q_PROPERTY(QColor tableColor MEMBER m_tableColor NOTIFY changed)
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
    qreal m_blockSpacing = 8, m_listIndent = 24;
    QFont m_bulletFont, m_codeFont, m_tableHeadFont, m_tableBodyFont;
    QColor m_bulletColor, m_quoteColor, m_codeColor, m_codeBackground, m_dividerColor, m_tableColor;
    qreal m_quoteRadius = 2, m_quotePadding = 8, m_codeRadius = 2, m_codePadding = 8;
    QString m_pageUri, m_assetsDir;
    std::pair<int, int> m_lastSelection{-1, -1};
};

} // namespace torvo
