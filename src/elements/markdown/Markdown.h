#pragma once
// Markdown parsed with md4c into the blocks a markdown view draws: paragraphs and headings as
// escaped rich text, code blocks as their text and language, list items with their bullet and
// depth, quotes, tables, rules and pictures. Raw HTML in the document is never markup: it is
// shown as text.

#include "decode/TextStyle.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace torvo {

enum class MarkdownExtensions { none, commonMark, gitHubWeb, gitHubFlavored };
// "commonmark", "githubweb", "githubflavored" (any case); anything else none.
MarkdownExtensions parseMarkdownExtensions(std::string_view name);

// How inline elements look: each a CSS text for a rich-text span ("" for nothing extra).
struct MarkdownInlineCss {
    QString link, emphasis, strong, strikethrough, code;
};

struct MarkdownBlock {
    enum class Kind { paragraph, heading, code, table, rule, image };
    Kind kind = Kind::paragraph;
    int headingLevel = 0; // 1..6
    int listDepth = 0;    // list nesting of the block
    int quoteDepth = 0;   // block quote nesting of the block
    QString bullet;       // the list item's marker when the block opens an item
    bool task = false;    // the marker is a task list box
    bool orderedList = false; // the innermost list of the block is ordered
    QString richText;     // paragraph, heading: escaped rich text
    QString plainText;    // the block's text without markup
    QString code;         // code: the text without its final line break
    QString language;     // code: the info string's first word
    // table: cells as rich text, the first `headRows` rows are the head; alignments "left",
    // "center", "right" or "" per column
    std::vector<std::vector<QString>> rows;
    int headRows = 0;
    QStringList columnAlignments;
    QString imageSource, imageAlt; // image
    bool operator==(const MarkdownBlock&) const = default;
};

struct MarkdownDocument {
    std::vector<MarkdownBlock> blocks;
    // Link targets; rich text links are "link:<index>".
    QStringList links;
};

// `softLineBreak`: a soft line break is a line break (else a space). The GitHub web set also
// turns emoji shortcodes (":smile:") into their emoji.
MarkdownDocument parseMarkdown(const QString& text, MarkdownExtensions extensions,
                               const MarkdownInlineCss& css, bool softLineBreak);

} // namespace torvo
