/*
 * Converts markdown text into a MarkdownDocument by driving md4c's callback parser with a Builder.
 * md4c calls enterBlock, leaveBlock, enterSpan, leaveSpan and text in document order. Builder
 * gathers inline content as escaped HTML and plain text, and flush turns that run into a paragraph
 * or heading when a block starts or ends. State that md4c reports only on entry (list stack, quote
 * depth, pending bullet, heading level, code and table state) lives in Builder fields, and push
 * stamps it onto each block. Links are collected in doc.links and referenced from the rich text as
 * "link:<index>".
 */
#include "elements/markdown/Markdown.h"

#include "elements/markdown/Emoji.h"
#include "protocol/Control.h"

#include <md4c.h>

namespace torvo {

MarkdownExtensions parseMarkdownExtensions(std::string_view name) {
    const std::string n = toLower(name);
    if (n == "commonmark") {
        return MarkdownExtensions::commonMark;
    }
    if (n == "githubweb") {
        return MarkdownExtensions::gitHubWeb;
    }
    if (n == "githubflavored") {
        return MarkdownExtensions::gitHubFlavored;
    }
    return MarkdownExtensions::none;
}

namespace {

QString attribute(const MD_ATTRIBUTE& a) {
    // md4c attribute text is bounded by its size, not by a terminator. An attribute without text
    // gives a null string.
    return a.text ? QString::fromUtf8(a.text, int(a.size)) : QString();
}

// An entity as its character; unknown names stay as written.
QString entity(const QString& e) {
    // Numeric entities: "&#65;" reads the digits between "&#" and ";" in base 10, and "&#x41;"
    // reads those between "&#x" and ";" in base 16, both giving "A". Zero, surrogates, values past
    // U+10FFFF and unreadable digits become U+FFFD.
    if (e.startsWith(QLatin1String("&#"))) {
        bool ok = false;
        const bool hex = e.size() > 3 && (e[2] == 'x' || e[2] == 'X');
        const uint code = e.mid(hex ? 3 : 2, e.size() - (hex ? 4 : 3)).toUInt(&ok, hex ? 16 : 10);
        if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return QString(QChar(0xFFFD));
        }
        const char32_t c = code;
        return QString::fromUcs4(&c, 1);
    }
    // Only these named entities are translated. Any other, such as "&euro;", is returned as
    // written and later escaped as text by the text callback.
    static const std::pair<const char*, const char*> named[] = {
        {"&amp;", "&"},        {"&lt;", "<"},         {"&gt;", ">"},          {"&quot;", "\""},
        {"&apos;", "'"},       {"&nbsp;", "\u00A0"},  {"&copy;", "\u00A9"},   {"&reg;", "\u00AE"},
        {"&mdash;", "\u2014"}, {"&ndash;", "\u2013"}, {"&hellip;", "\u2026"}, {"&trade;", "\u2122"},
    };
    for (const auto& [name, text] : named) {
        if (e == QLatin1String(name)) {
            return QString::fromUtf8(text);
        }
    }
    return e;
}

MarkdownBlock blockOf(MarkdownBlock::Kind kind) {
    MarkdownBlock b;
    b.kind = kind;
    return b;
}

class Builder {
public:
    Builder(const MarkdownInlineCss& css, bool softLineBreak, bool emoji)
        : css_(css), soft_(softLineBreak), emoji_(emoji) {}

    MarkdownDocument doc;

    int enterBlock(MD_BLOCKTYPE type, void* detail) {
        // Every callback first emits buffered emoji text, so shortcode replacement never reaches
        // across a block or span boundary.
        flushText();
        switch (type) {
        case MD_BLOCK_QUOTE:
            // Opening a quote, list, item, rule, heading, code block, paragraph or table ends the
            // current inline run, so earlier text becomes its own block with the context it had.
            flush();
            ++quoteDepth_;
            break;
        case MD_BLOCK_UL:
            flush();
            // Unordered lists still push an entry so that listDepth counts them. Their number and
            // delimiter are never read.
            lists_.push_back({false, 1, '.'});
            break;
        case MD_BLOCK_OL: {
            flush();
            auto* d = static_cast<MD_BLOCK_OL_DETAIL*>(detail);
            lists_.push_back({true, d->start, d->mark_delimiter});
            break;
        }
        case MD_BLOCK_LI: {
            flush();
            auto* d = static_cast<MD_BLOCK_LI_DETAIL*>(detail);
            // The marker waits in bullet_ until push gives it to the item's first block. An
            // ordered list starting at 3 with ')' gives "3)" and then "4)".
            task_ = d->is_task;
            if (d->is_task) {
                bullet_ = (d->task_mark == 'x' || d->task_mark == 'X') ? QStringLiteral("\u2611")
                                                                       : QStringLiteral("\u2610");
            } else if (!lists_.empty() && lists_.back().ordered) {
                bullet_ = QString::number(lists_.back().next++) + QChar(lists_.back().delimiter);
            } else {
                bullet_ = QStringLiteral("\u2022");
            }
            break;
        }
        case MD_BLOCK_HR:
            flush();
            push(blockOf(MarkdownBlock::Kind::rule));
            break;
        case MD_BLOCK_H:
            flush();
            heading_ = int(static_cast<MD_BLOCK_H_DETAIL*>(detail)->level);
            break;
        case MD_BLOCK_CODE: {
            flush();
            auto* d = static_cast<MD_BLOCK_CODE_DETAIL*>(detail);
            inCode_ = true;
            code_.clear();
            // Anything after the first space of the language attribute is dropped.
            language_ = attribute(d->lang).section(' ', 0, 0);
            break;
        }
        case MD_BLOCK_HTML:
            flush();
            inCode_ = true; // raw HTML blocks show as their text
            code_.clear();
            language_.clear();
            break;
        case MD_BLOCK_P:
            flush();
            break;
        case MD_BLOCK_TABLE: {
            flush();
            // While inTable_ is set, cell content is gathered per cell and the whole table is
            // pushed on leave.
            inTable_ = true;
            table_ = blockOf(MarkdownBlock::Kind::table);
            break;
        }
        case MD_BLOCK_THEAD:
            inHead_ = true;
            break;
        case MD_BLOCK_TBODY:
            inHead_ = false;
            break;
        case MD_BLOCK_TR:
            row_.clear();
            break;
        case MD_BLOCK_TH:
        case MD_BLOCK_TD: {
            // Each cell starts a fresh inline run. Alignment is stored by column index, and
            // columnAlignments grows when a wider row appears, so a later row overwrites the
            // alignment for that column.
            html_.clear();
            plain_.clear();
            auto* d = static_cast<MD_BLOCK_TD_DETAIL*>(detail);
            const int column = int(row_.size());
            if (column >= table_.columnAlignments.size()) {
                table_.columnAlignments.resize(column + 1);
            }
            table_.columnAlignments[column] = d->align == MD_ALIGN_LEFT     ? "left"
                                              : d->align == MD_ALIGN_CENTER ? "center"
                                              : d->align == MD_ALIGN_RIGHT  ? "right"
                                                                            : "";
            break;
        }
        default:
            break;
        }
        return 0;
    }

    int leaveBlock(MD_BLOCKTYPE type) {
        flushText();
        switch (type) {
        case MD_BLOCK_QUOTE:
            flush();
            --quoteDepth_;
            break;
        case MD_BLOCK_UL:
        case MD_BLOCK_OL:
            flush();
            if (!lists_.empty()) {
                lists_.pop_back();
            }
            break;
        case MD_BLOCK_LI:
            flush();
            // An empty item ("- " alone) pushes no block, and clearing here keeps its marker from
            // landing on the next block.
            bullet_.clear();
            break;
        case MD_BLOCK_H:
            flush();
            heading_ = 0;
            break;
        case MD_BLOCK_CODE:
        case MD_BLOCK_HTML: {
            // Code bypasses flush. One final line break is removed, and each tab becomes eight
            // spaces regardless of column.
            inCode_ = false;
            QString code = code_;
            if (code.endsWith('\n')) {
                code.chop(1);
            }
            code.replace('\t', QStringLiteral("        "));
            MarkdownBlock b = blockOf(MarkdownBlock::Kind::code);
            b.plainText = code;
            b.code = code;
            b.language = language_;
            push(std::move(b));
            break;
        }
        case MD_BLOCK_P:
            flush();
            break;
        case MD_BLOCK_TH:
        case MD_BLOCK_TD:
            // The row keeps the cell's rich text only; its plain text is dropped.
            row_.push_back(html_);
            html_.clear();
            plain_.clear();
            break;
        case MD_BLOCK_TR:
            table_.rows.push_back(row_);
            // Rows seen after THEAD opens and before TBODY opens count as head rows.
            if (inHead_) {
                ++table_.headRows;
            }
            break;
        case MD_BLOCK_TABLE:
            inTable_ = false;
            push(table_);
            break;
        default:
            break;
        }
        return 0;
    }

    int enterSpan(MD_SPANTYPE type, void* detail) {
        flushText();
        // Inside an image only nested image spans are counted, so the outer image's matching leave
        // can be found. text() gathers the alt text.
        if (imageDepth_ > 0) {
            imageDepth_ += type == MD_SPAN_IMG;
            return 0;
        }
        switch (type) {
        case MD_SPAN_EM:
            open(css_.emphasis);
            break;
        case MD_SPAN_STRONG:
            open(css_.strong);
            break;
        case MD_SPAN_DEL:
            open(css_.strikethrough);
            break;
        case MD_SPAN_CODE:
            open(css_.code);
            break;
        case MD_SPAN_A: {
            auto* d = static_cast<MD_SPAN_A_DETAIL*>(detail);
            doc.links.append(attribute(d->href));
            // For "[a](x)" as the first link, "x" is appended to doc.links and the span opens as
            // <a href="link:0">. The target itself never enters the HTML, while the CSS is escaped
            // for the attribute.
            html_ += QStringLiteral("<a href=\"link:%1\" style=\"%2\">")
                         .arg(doc.links.size() - 1)
                         .arg(css_.link.toHtmlEscaped());
            break;
        }
        case MD_SPAN_IMG: {
            auto* d = static_cast<MD_SPAN_IMG_DETAIL*>(detail);
            imageDepth_ = 1;
            imageSource_ = attribute(d->src);
            imageAlt_.clear();
            break;
        }
        default:
            // Any other span type opens an unstyled span, so the closing tag from leaveSpan always
            // has a partner.
            html_ += QStringLiteral("<span>");
            break;
        }
        return 0;
    }

    int leaveSpan(MD_SPANTYPE type) {
        flushText();
        if (imageDepth_ > 0) {
            imageDepth_ -= type == MD_SPAN_IMG;
            // A block is made only when the outermost image closes. Its alt text is the plain text
            // gathered inside, with line breaks turned into spaces.
            if (imageDepth_ == 0) {
                // A picture stands between the text before and after it.
                flush();
                MarkdownBlock b = blockOf(MarkdownBlock::Kind::image);
                b.plainText = imageAlt_;
                b.imageSource = imageSource_;
                b.imageAlt = imageAlt_;
                push(std::move(b));
            }
            return 0;
        }
        html_ += type == MD_SPAN_A ? QStringLiteral("</a>") : QStringLiteral("</span>");
        return 0;
    }

    int text(MD_TEXTTYPE type, const MD_CHAR* data, MD_SIZE size) {
        QString t = QString::fromUtf8(data, int(size));
        // A NUL in the input arrives as MD_TEXT_NULLCHAR and becomes U+FFFD.
        if (type == MD_TEXT_NULLCHAR) {
            t = QString(QChar(0xFFFD));
        } else if (type == MD_TEXT_ENTITY) {
            t = entity(t);
        }
        // The checks run in this order so that alt text and code text are never buffered for
        // shortcodes.
        if (imageDepth_ > 0) {
            imageAlt_ += type == MD_TEXT_BR || type == MD_TEXT_SOFTBR ? QStringLiteral(" ") : t;
            return 0;
        }
        if (inCode_) {
            code_ += t;
            return 0;
        }
        // Only normal text is buffered. Entities, inline code text and breaks never get emoji, and
        // flushText below emits the buffered run first so the order of text is kept.
        if (type == MD_TEXT_NORMAL && emoji_) {
            // Shortcodes may straddle the pieces md4c hands over: replaced once the run ends.
            pending_ += t;
            return 0;
        }
        flushText();
        switch (type) {
        case MD_TEXT_BR:
            html_ += QStringLiteral("<br/>");
            plain_ += '\n';
            break;
        case MD_TEXT_SOFTBR:
            // "a", a soft break and "b" give "a b", or "a<br/>b" with softLineBreak. The plain
            // text makes the same choice.
            html_ += soft_ ? QStringLiteral("<br/>") : QStringLiteral(" ");
            plain_ += soft_ ? '\n' : ' ';
            break;
        default:
            html_ += t.toHtmlEscaped();
            plain_ += t;
            break;
        }
        return 0;
    }

private:
    struct List {
        bool ordered;
        unsigned next;
        char delimiter;
    };

    void flushText() {
        if (pending_.isEmpty()) {
            return;
        }
        // The buffered text is replaced once as a whole, then added escaped to the rich text and
        // raw to the plain text.
        const QString t = replaceEmojiShortcodes(pending_);
        pending_.clear();
        html_ += t.toHtmlEscaped();
        plain_ += t;
    }
    void open(const QString& css) {
        html_ += css.isEmpty() ? QStringLiteral("<span>")
                               : "<span style=\"" + css.toHtmlEscaped() + "\">";
    }
    // Ends the run of inline content so far as a paragraph or heading.
    void flush() {
        // In a table the run belongs to the cell and stays for leaveBlock. Outside one, a run that
        // is only whitespace is dropped. This is judged on the HTML, so an empty "<span></span>"
        // still counts as content.
        if (inTable_ || html_.trimmed().isEmpty()) {
            if (!inTable_) {
                html_.clear();
                plain_.clear();
            }
            return;
        }
        MarkdownBlock b;
        b.kind = heading_ ? MarkdownBlock::Kind::heading : MarkdownBlock::Kind::paragraph;
        b.headingLevel = heading_;
        b.richText = html_;
        b.plainText = plain_;
        html_.clear();
        plain_.clear();
        push(std::move(b));
    }
    void push(MarkdownBlock b) {
        // Each block gets the depths and list kind at the moment it is pushed. The bullet and task
        // flag go only to the first block after an item opens, since both are cleared here.
        b.listDepth = int(lists_.size());
        b.quoteDepth = quoteDepth_;
        b.bullet = bullet_;
        b.task = task_ && !bullet_.isEmpty();
        b.orderedList = !lists_.empty() && lists_.back().ordered;
        bullet_.clear();
        task_ = false;
        doc.blocks.push_back(std::move(b));
    }

    const MarkdownInlineCss& css_;
    bool soft_;
    bool emoji_;
    QString pending_; // plain text not yet searched for emoji shortcodes
    bool task_ = false;
    int quoteDepth_ = 0;
    std::vector<List> lists_;
    QString bullet_;
    int heading_ = 0;
    QString html_, plain_;
    bool inCode_ = false;
    QString code_, language_;
    bool inTable_ = false, inHead_ = false;
    MarkdownBlock table_;
    std::vector<QString> row_;
    // Nesting of image spans: 0 outside any image.
    int imageDepth_ = 0;
    QString imageSource_, imageAlt_;
};

} // namespace

MarkdownDocument parseMarkdown(const QString& text, MarkdownExtensions extensions,
                               const MarkdownInlineCss& css, bool softLineBreak) {
    // Shortcodes are replaced only for the GitHub web set, while both GitHub sets turn on md4c's
    // GitHub dialect.
    Builder builder(css, softLineBreak, extensions == MarkdownExtensions::gitHubWeb);
    // MD_FLAG_NOHTML is always set, so md4c does not take raw HTML as HTML.
    unsigned flags = MD_FLAG_NOHTML;
    if (extensions == MarkdownExtensions::gitHubWeb ||
        extensions == MarkdownExtensions::gitHubFlavored) {
        flags |= MD_DIALECT_GITHUB;
    }
    MD_PARSER parser{};
    parser.abi_version = 0;
    parser.flags = flags;
    // Capture-free lambdas convert to the C function pointers md4c expects, and the Builder
    // arrives through the user-data pointer. Builder's callbacks all return 0, so parsing is never
    // stopped early.
    parser.enter_block = [](MD_BLOCKTYPE t, void* d, void* u) {
        return static_cast<Builder*>(u)->enterBlock(t, d);
    };
    parser.leave_block = [](MD_BLOCKTYPE t, void*, void* u) {
        return static_cast<Builder*>(u)->leaveBlock(t);
    };
    parser.enter_span = [](MD_SPANTYPE t, void* d, void* u) {
        return static_cast<Builder*>(u)->enterSpan(t, d);
    };
    parser.leave_span = [](MD_SPANTYPE t, void*, void* u) {
        return static_cast<Builder*>(u)->leaveSpan(t);
    };
    parser.text = [](MD_TEXTTYPE t, const MD_CHAR* s, MD_SIZE n, void* u) {
        return static_cast<Builder*>(u)->text(t, s, n);
    };
    // md4c reads UTF-8 bytes, and utf8 keeps them alive for the whole md_parse call.
    const QByteArray utf8 = text.toUtf8();
    md_parse(utf8.constData(), MD_SIZE(utf8.size()), &parser, &builder);
    return std::move(builder.doc);
}

} // namespace torvo
