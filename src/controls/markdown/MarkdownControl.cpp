/*
 * Turns a markdown control's attributes into the properties its QML view draws. decode() first
 * parses the code style, the markdown and code style sheets and the code theme, and returns the
 * first error among them before any member changes. It then builds inline CSS, parses the "value"
 * text into blocks and links, and works out fonts, colours, paddings, decorations and alignments.
 * Last, it emits one map per block into m_blocks. tapLink() looks up the link list kept by the
 * last decode(), and selectionChanged() remembers the last anchor and cursor pair so that repeated
 * reports are dropped. The helpers in the anonymous namespace clamp insets and sort picture
 * addresses.
 */
#include "MarkdownControl.h"

#include "elements/DecorationPaint.h"
#include "controls/text/TextControl.h"
#include "decode/Attributes.h"
#include "elements/TextSpans.h"
#include "elements/markdown/CodeThemes.h"
#include "elements/markdown/Highlighter.h"
#include "elements/markdown/Markdown.h"
#include "factory/ControlRegistry.h"
#include "factory/ControlSource.h"
#include "protocol/Debug.h"

#include <QRegularExpression>
#include <QUrl>
#include <cmath>

namespace torvo {

TORVO_REGISTER_CONTROL(MarkdownControl, "qrc:/torvo/controls/markdown/MarkdownControl.qml",
                       "markdown")

namespace {

// A markdown style sheet object: text styles, numbers, paddings and decorations by key.
class StyleSheet {
public:
    // An absent attribute gives a sheet whose default Json is not an object, so every lookup
    // through has() returns its fallback. Inside the guarded block, any failure, including a text
    // style that does not decode, becomes the sheet's error.
    static Result<StyleSheet> parse(AttrText text, const ColorScheme* scheme) {
        StyleSheet sheet;
        sheet.scheme_ = scheme;
        if (!text) {
            return sheet;
        }
        return decode_detail::guarded([&] {
            sheet.json_ = decode_detail::parseJsonText(*text);
            decode_detail::expectObject(sheet.json_, "markdown style sheet");
            // Every text style must decode.
            for (const auto& [key, value] : sheet.json_.items()) {
                // Only keys ending in "_text_style" are checked here. Numbers, paddings,
                // decorations and alignments that do not decode fall back silently when they are
                // read later.
                if (key.ends_with("_text_style")) {
                    auto s = textStyleFromJson(value, scheme);
                    if (!s) {
                        decode_detail::fail(s.error().message);
                    }
                }
            }
            return sheet;
        });
    }
    bool has(const char* key) const { return json_.is_object() && json_.contains(key); }
    // The style under `key` on top of `base`.
    TextStyle style(const char* key, const TextStyle& base) const {
        if (!has(key)) {
            return base;
        }
        auto s = textStyleFromJson(json_[key], scheme_);
        // A style that decodes to nothing leaves `base` unchanged; otherwise the sheet's fields
        // are laid over `base`.
        return s && *s ? base.merged(**s) : base;
    }
    double number(const char* key, double fallback) const {
        if (has(key) && json_[key].is_number()) {
            const double v = json_[key].get<double>();
            // For example, -3 and NaN give the fallback, 2e5 is cut to 1e4 and 12 stays 12.
            return std::isfinite(v) && v >= 0 ? std::min(v, 1e4) : fallback;
        }
        return fallback;
    }
    EdgeInsets padding(const char* key, EdgeInsets fallback) const {
        if (!has(key)) {
            return fallback;
        }
        // A padding that does not decode also gives the fallback.
        return edgeInsetsFromJson(json_[key]).value_or(fallback);
    }
    // The decoration under `key` (undecodable: none); `fallback` when absent.
    std::optional<BoxDecoration> decoration(const char* key,
                                            std::optional<BoxDecoration> fallback) const {
        if (!has(key)) {
            return fallback;
        }
        auto d = boxDecorationFromJson(json_[key], scheme_, nullptr);
        return d ? *d : fallback;
    }
    // A wrap alignment as the alignment of a block's text (the spread-out ones justify).
    int alignment(const char* key, bool rtl) const {
        const std::string name =
            has(key) && json_[key].is_string() ? json_[key].get<std::string>() : std::string();
        // A missing or non-string value reaches parseEnum as an empty name and, like an unknown
        // name, takes the start alignment. Start and end are mirrored for right-to-left text, so
        // "end" with rtl gives AlignLeft.
        switch (parseEnum(std::string_view(name), WrapAlignment::start)) {
        case WrapAlignment::start:
            return rtl ? Qt::AlignRight : Qt::AlignLeft;
        case WrapAlignment::end:
            return rtl ? Qt::AlignLeft : Qt::AlignRight;
        case WrapAlignment::center:
            return Qt::AlignHCenter;
        case WrapAlignment::spaceBetween:
        case WrapAlignment::spaceAround:
        case WrapAlignment::spaceEvenly:
            return Qt::AlignJustify;
        }
        // Only reached for a value outside the listed enumerators.
        return Qt::AlignLeft;
    }
    std::optional<TextAlign> textAlign(const char* key) const {
        if (!has(key) || !json_[key].is_string()) {
            return std::nullopt;
        }
        return parseEnum<TextAlign>(std::string_view(json_[key].get_ref<const std::string&>()));
    }

private:
    Json json_;
    const ColorScheme* scheme_ = nullptr;
};

// Each side that is not finite becomes 0, and the rest are clamped to [0, 1e4] in left, top,
// right, bottom order. For example, {-5, NaN, 20000, 3} gives [0, 0, 10000, 3].
QVariantList insets(const EdgeInsets& e) {
    auto side = [](double v) { return std::isfinite(v) ? std::clamp(v, 0.0, 1e4) : 0.0; };
    return {side(e.left), side(e.top), side(e.right), side(e.bottom)};
}
QVariant decorationValue(const std::optional<BoxDecoration>& d) {
    // No decoration becomes an empty QVariant.
    return d ? QVariant::fromValue(*d) : QVariant();
}
QFont fontOf(const TextStyle& s) {
    // The style's font fields are applied to a Roboto base font.
    return s.toFont(QFont(QStringLiteral("Roboto")));
}
QColor colorOf(const TextStyle& s, Brightness b, QColor fallback) {
    // The style's colour is resolved for brightness `b`; a style with no colour gives `fallback`.
    return s.color ? s.color->toQColor(b) : fallback;
}

// The picture address as a source: base64 bytes, a URL or path, or an error text.
struct PictureSource {
    QString src, base64, error;
};
// The base64 test comes first, so a data URI is never taken as a URL. Only a
// "data:image/<letters>;base64," prefix is removed, and bare base64 passes through as it is. Each
// case fills at most one of the three fields.
PictureSource pictureSource(const QString& address) {
    const std::string a = address.toStdString();
    if (isBase64ImageString(a)) {
        static const QRegularExpression prefix(QStringLiteral("^data:image/[a-zA-Z]+;base64,"));
        QString bytes = address;
        bytes.remove(prefix);
        return {{}, bytes, {}};
    }
    if (isUrlOrPath(a)) {
        return {address, {}, {}};
    }
    return {{}, {}, QStringLiteral("Invalid image URI: ") + address};
}

} // namespace

std::optional<QString> MarkdownControl::decode() {
    logBuild("Markdown");
    const Control& c = control();
    const Theme& t = theme();
    const Brightness b = t.brightness;
    // The theme's style for a text role, or an empty style when the theme has none.
    auto body = [&](TextThemeStyle role) { return t.style(role).value_or(TextStyle{}); };
    TextStyle monospace;
    monospace.fontFamily = "monospace";
    const TextStyle bodyMedium = body(TextThemeStyle::bodyMedium);

    // The code style: "codeStyle", or body-medium in a monospace font.
    auto codeStyleAttr = parseTextStyle(c, "codeStyle", &t);
    auto mdSheet = StyleSheet::parse(attrText(c, "mdStyleSheet"), &t);
    auto codeSheet = StyleSheet::parse(attrText(c, "codeStyleSheet"), &t);
    auto codeTheme = parseCodeTheme(attrText(c, "codeTheme"), &t);
    // Errors are checked in argument order. Returning here leaves every member with the values
    // from the previous successful decode.
    if (auto error = firstError(codeStyleAttr, mdSheet, codeSheet, codeTheme)) {
        return error;
    }
    // codeStyleAttr holds an optional style, so an absent "codeStyle" falls back to body-medium
    // merged with monospace.
    const TextStyle codeStyle = codeStyleAttr->value_or(bodyMedium.merged(monospace));
    const StyleSheet& sheet = *mdSheet;
    const QColor onSurface = t.color(SchemeRole::OnSurface).toQColor();

    // Inline styles.
    TextStyle linkDefault;
    // Used as the link colour only when the sheet has no a_text_style.
    linkDefault.color = Color(0xFF2196F3);
    TextStyle em, strong, del;
    em.italic = true;
    strong.weight = 700;
    del.decoration = lineThrough;
    // The fields go in the order links, emphasis, strong, strikethrough and inline code. Each one
    // lays the sheet's style over its built-in default and then turns it into CSS for the current
    // brightness.
    MarkdownInlineCss css{textStyleCss(sheet.style("a_text_style", linkDefault), b),
                          textStyleCss(sheet.style("em_text_style", em), b),
                          textStyleCss(sheet.style("strong_text_style", strong), b),
                          textStyleCss(sheet.style("del_text_style", del), b),
                          textStyleCss(sheet.style("code_text_style", codeStyle), b)};

    const MarkdownExtensions ext = parseMarkdownExtensions(c.attrString("extensionSet", ""));
    const MarkdownDocument doc = parseMarkdown(QString::fromStdString(c.attrString("value", "")),
                                               ext, css, c.attrBool("softLineBreak", false));
    // Indexes into this list are the <n> that tapLink() receives as "link:<n>".
    m_links = doc.links;

    // Block styles.
    const bool right = rtl();
    const TextStyle paragraph = sheet.style("p_text_style", bodyMedium);
    // Heading level n uses entry n-1 of each of these four arrays; h4 to h6 share the bodyLarge
    // role.
    const TextThemeStyle headings[] = {TextThemeStyle::headlineSmall, TextThemeStyle::titleLarge,
                                       TextThemeStyle::titleMedium,   TextThemeStyle::bodyLarge,
                                       TextThemeStyle::bodyLarge,     TextThemeStyle::bodyLarge};
    const char* headingKeys[] = {"h1_text_style", "h2_text_style", "h3_text_style",
                                 "h4_text_style", "h5_text_style", "h6_text_style"};
    const char* headingPaddings[] = {"h1_padding", "h2_padding", "h3_padding",
                                     "h4_padding", "h5_padding", "h6_padding"};
    const char* headingAligns[] = {"h1_alignment", "h2_alignment", "h3_alignment",
                                   "h4_alignment", "h5_alignment", "h6_alignment"};
    // Both are read through StyleSheet::number, so negative or non-finite values fall back and
    // large ones stop at 1e4.
    m_blockSpacing = sheet.number("block_spacing", 8);
    m_listIndent = sheet.number("list_indent", 24);
    const TextStyle bullet = sheet.style("list_bullet_text_style", bodyMedium);
    m_bulletFont = fontOf(bullet);
    m_bulletColor = colorOf(bullet, b, onSurface);
    m_bulletPadding = insets(sheet.padding("list_bullet_padding", EdgeInsets{0, 0, 4, 0}));
    TextStyle primary;
    primary.color = t.color(SchemeRole::Primary);
    // The checkbox defaults to body-medium in the scheme's primary colour.
    const TextStyle checkbox = sheet.style("checkbox_text_style", bodyMedium.merged(primary));
    m_checkboxFont = fontOf(checkbox);
    m_checkboxColor = colorOf(checkbox, b, onSurface);
    BoxDecoration quote;
    quote.color = Color(0xFFBBDEFB);
    quote.borderRadius = BorderRadius{2, 2, 2, 2};
    // The default quote is a fixed fill with 2-pixel corners.
    m_quoteDecoration = decorationValue(sheet.decoration("blockquote_decoration", quote));
    m_quotePadding = insets(sheet.padding("blockquote_padding", EdgeInsets{8, 8, 8, 8}));
    // Quote text falls back to the paragraph style, so p_text_style also shapes quotes unless
    // blockquote_text_style is set.
    const TextStyle quoteText = sheet.style("blockquote_text_style", paragraph);
    TextStyle headStyle;
    headStyle.weight = 600;
    // The table head defaults to body-medium at weight 600 and is centred; qtAlignmentOf also
    // receives the text direction.
    const TextStyle tableHead = sheet.style("table_head_text_style", bodyMedium.merged(headStyle));
    m_tableHeadFont = fontOf(tableHead);
    m_tableHeadColor = colorOf(tableHead, b, onSurface);
    m_tableHeadAlign =
        qtAlignmentOf(sheet.textAlign("table_head_text_align").value_or(TextAlign::center), right);
    const TextStyle tableBody = sheet.style("table_body_text_style", bodyMedium);
    m_tableBodyFont = fontOf(tableBody);
    m_tableColor = colorOf(tableBody, b, onSurface);
    m_tablePadding = insets(sheet.padding("table_padding", EdgeInsets{0, 0, 0, 4}));
    m_cellPadding = insets(sheet.padding("table_cells_padding", EdgeInsets{16, 8, 16, 8}));
    m_cellDecoration = decorationValue(sheet.decoration("table_cells_decoration", std::nullopt));
    const Color divider = t.color(SchemeRole::OutlineVariant);
    m_dividerColor = divider.toQColor(b);
    BoxDecoration rule;
    rule.border = Border{};
    // The default rule is a top border 5 wide in the outline-variant colour.
    rule.border->top = BorderSide{divider, 5.0, -1.0, BorderStyle::solid};
    const std::optional<BoxDecoration> ruleDecoration =
        sheet.decoration("horizontal_rule_decoration", rule);
    m_ruleDecoration = decorationValue(ruleDecoration);
    // A rule is as high as its top and bottom borders.
    m_ruleHeight = 0;
    // For example, the default rule gives 5, and top 2 plus bottom 3 gives 5. Sides styled none or
    // not finite add nothing, and each side counts at most 1000.
    if (ruleDecoration && ruleDecoration->border) {
        const Border& border = *ruleDecoration->border;
        for (const BorderSide* side : {&border.top, &border.bottom}) {
            if (side->style != BorderStyle::none && std::isfinite(side->width)) {
                m_ruleHeight += std::clamp(side->width, 0.0, 1e3);
            }
        }
    }
    // A decoration with no border width still draws 1 pixel high. Only a decoration that is absent
    // leaves the height at 0.
    if (m_ruleHeight <= 0 && ruleDecoration) {
        m_ruleHeight = 1;
    }

    // Code blocks: the code sheet's padding, decoration and style; the theme's root colours.
    const StyleSheet& cs = *codeSheet;
    const TextStyle codeBase = cs.style("code_text_style", codeStyle);
    // The theme's "root" entry gives code blocks their text and background colours; without it the
    // scheme roles are used.
    const auto root = codeTheme->find("root");
    TextStyle codeText = monospace;
    codeText.color = root != codeTheme->end() && root->second.color
                         ? *root->second.color
                         : t.color(SchemeRole::OnSurfaceVariant);
    // The code sheet's code_text_style is merged last, so its colour overrides the root colour.
    codeText = codeText.merged(codeBase);
    m_codeFont = fontOf(codeText);
    m_codeColor = colorOf(codeText, b, onSurface);
    BoxDecoration codeBox;
    codeBox.color = root != codeTheme->end() && root->second.bgcolor
                        ? *root->second.bgcolor
                        : t.color(SchemeRole::SurfaceContainerHighest);
    codeBox.borderRadius = BorderRadius{2, 2, 2, 2};
    // Only the corner radius is taken from codeblock_decoration; the fill always stays the theme's
    // colour.
    if (auto d = cs.decoration("codeblock_decoration", std::nullopt); d && d->borderRadius) {
        codeBox.borderRadius = d->borderRadius;
    }
    m_codeDecoration = decorationValue(codeBox);
    m_codePadding = insets(cs.padding("codeblock_padding", EdgeInsets{8, 8, 8, 8}));
    const int codeAlign = cs.alignment("codeblock_alignment", right);

    m_selectable = c.attrBool("selectable", false);
    m_fitContent = c.attrBool("fitContent", true);
    m_shrinkWrap = c.attrBool("shrinkWrap", true);
    if (services()) {
        const AppState& state = services()->source().state();
        m_assetsDir = QString::fromStdString(state.assetsDir);
        // Without an assets directory pictures come from the page's server root.
        const QUrl page(QString::fromStdString(state.pageUri.value_or("")));
        m_pageUri = page.isValid() && !page.host().isEmpty()
                        ? page.adjusted(QUrl::RemovePath | QUrl::RemoveQuery |
                                        QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                                  .toString() +
                              "/"
                        : QString();
    }

    m_blocks.clear();
    // The indent is the list depth times the list indent, so depth 2 at 24 gives 48.
    for (const MarkdownBlock& block : doc.blocks) {
        QVariantMap m{{"plain", block.plainText},
                      {"indent", block.listDepth * m_listIndent},
                      {"quote", block.quoteDepth},
                      {"bullet", block.bullet},
                      {"task", block.task}};
        switch (block.kind) {
        case MarkdownBlock::Kind::paragraph:
        case MarkdownBlock::Kind::heading: {
            const bool heading = block.kind == MarkdownBlock::Kind::heading;
            // The clamp keeps the array indexes in range. Paragraphs compute a level too but never
            // use it.
            const int level = std::clamp(block.headingLevel, 1, 6);
            const TextStyle s = heading
                                    ? sheet.style(headingKeys[level - 1], body(headings[level - 1]))
                                : block.quoteDepth > 0 ? quoteText
                                                       : paragraph;
            m["kind"] = "text";
            m["text"] = block.richText;
            m["font"] = fontOf(s);
            m["color"] = colorOf(s, b, onSurface);
            m["padding"] = insets(heading ? sheet.padding(headingPaddings[level - 1], {})
                                          : sheet.padding("p_padding", {}));
            // The alignment of the innermost structure the block is in.
            const char* align = heading                ? headingAligns[level - 1]
                                : block.quoteDepth > 0 ? "blockquote_alignment"
                                : block.listDepth == 0 ? "text_alignment"
                                : block.orderedList    ? "ordered_list_alignment"
                                                       : "unordered_list_alignment";
            m["align"] = sheet.alignment(align, right);
            break;
        }
        case MarkdownBlock::Kind::code: {
            m["kind"] = "code";
            m["align"] = codeAlign;
            const auto nodes = highlightCode(block.code, block.language);
            // When no highlight nodes are returned, the code is shown HTML-escaped without
            // colours. The pre-formatted paragraph keeps its spaces and line breaks.
            const QString text =
                nodes ? highlightedRichText(*nodes, *codeTheme, b) : block.code.toHtmlEscaped();
            m["text"] = QStringLiteral("<p style=\"white-space:pre; margin:0\">") + text +
                        QStringLiteral("</p>");
            break;
        }
        case MarkdownBlock::Kind::table: {
            m["kind"] = "table";
            QVariantList rows;
            for (const auto& row : block.rows) {
                // Each row of cells becomes one QStringList.
                rows.append(QVariant(QStringList(row.begin(), row.end())));
            }
            m["rows"] = rows;
            m["headRows"] = block.headRows;
            m["aligns"] = block.columnAlignments;
            break;
        }
        case MarkdownBlock::Kind::rule:
            m["kind"] = "rule";
            break;
        case MarkdownBlock::Kind::image: {
            m["kind"] = "image";
            // Exactly one of src, srcBase64 or error can be non-empty.
            const PictureSource p = pictureSource(block.imageSource);
            m["src"] = p.src;
            m["srcBase64"] = p.base64;
            m["error"] = p.error;
            m["alt"] = block.imageAlt;
            break;
        }
        }
        m_blocks.append(m);
    }
    return std::nullopt;
}

void MarkdownControl::tapLink(const QString& link) {
    // Texts that are not of the form "link:<n>" with <n> inside m_links are ignored. For example,
    // "link:2" with three links picks m_links[2].
    if (!link.startsWith(QLatin1String("link:"))) {
        return;
    }
    bool ok = false;
    const int index = link.mid(5).toInt(&ok);
    if (!ok || index < 0 || index >= m_links.size()) {
        return;
    }
    const QString target = m_links[index];
    const Control& c = control();
    // The link opens only when autoFollowLinks is set and the target is not empty. The tap_link
    // event is sent either way, even with an empty target.
    if (c.attrBool("autoFollowLinks", false) && !target.isEmpty()) {
        openLink(target, QString::fromStdString(c.attrString("autoFollowLinksTarget", "")));
    }
    triggerEvent(QStringLiteral("tap_link"), target);
}

void MarkdownControl::tapText() {
    // A tap on the text sends an event only when the document is selectable.
    if (m_selectable) {
        triggerEvent(QStringLiteral("tap_text"));
    }
}

void MarkdownControl::selectionChanged(const QString& text, int start, int end, int cursor) {
    // The anchor is the end that is not the cursor. For example, start 3, end 8 and cursor 3 give
    // base 8 and the pair (8, 3). The same pair twice in a row sends nothing, and the initial {-1,
    // -1} never matches a real selection.
    const int base = cursor == start ? end : start;
    if (std::pair(base, cursor) == m_lastSelection) {
        return;
    }
    m_lastSelection = {base, cursor};
    triggerEvent(QStringLiteral("selection_change"),
                 QString::fromStdString(TextControl::selectionJson(text.toStdString(), start, end,
                                                                   base, cursor, "unknown")));
}

} // namespace torvo
