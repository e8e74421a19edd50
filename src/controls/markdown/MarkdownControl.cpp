#include "MarkdownControl.h"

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
        return s && *s ? base.merged(**s) : base;
    }
    double number(const char* key, double fallback) const {
        if (has(key) && json_[key].is_number()) {
            const double v = json_[key].get<double>();
            return std::isfinite(v) && v >= 0 ? std::min(v, 1e4) : fallback;
        }
        return fallback;
    }
    // A padding as one number (its largest side).
    double padding(const char* key, double fallback) const {
        if (!has(key)) {
            return fallback;
        }
        auto p = edgeInsetsFromJson(json_[key]);
        if (!p) {
            return fallback;
        }
        const double v = std::max({p->left, p->top, p->right, p->bottom});
        return std::isfinite(v) && v >= 0 ? std::min(v, 1e4) : fallback;
    }
    // A decoration's colour and top-left corner radius.
    void decoration(const char* key, QColor& color, qreal& radius, Brightness b) const {
        if (!has(key)) {
            return;
        }
        auto d = boxDecorationFromJson(json_[key], scheme_, nullptr);
        if (!d || !*d) {
            return;
        }
        if ((*d)->color) {
            color = (*d)->color->toQColor(b);
        }
        if ((*d)->borderRadius) {
            radius = std::clamp((*d)->borderRadius->topLeft, 0.0, 1e4);
        }
    }

private:
    Json json_;
    const ColorScheme* scheme_ = nullptr;
};

QFont fontOf(const TextStyle& s) {
    return s.toFont(QFont(QStringLiteral("Roboto")));
}
QColor colorOf(const TextStyle& s, Brightness b, QColor fallback) {
    return s.color ? s.color->toQColor(b) : fallback;
}

// The picture address as a source: base64 bytes, a URL or path, or an error text.
struct PictureSource {
    QString src, base64, error;
};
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
    auto body = [&](TextThemeStyle role) { return t.style(role).value_or(TextStyle{}); };
    TextStyle monospace;
    monospace.fontFamily = "monospace";
    const TextStyle bodyMedium = body(TextThemeStyle::bodyMedium);

    // The code style: "codeStyle", or body-medium in a monospace font.
    auto codeStyleAttr = parseTextStyle(c, "codeStyle", &t);
    auto mdSheet = StyleSheet::parse(attrText(c, "mdStyleSheet"), &t);
    auto codeSheet = StyleSheet::parse(attrText(c, "codeStyleSheet"), &t);
    auto codeTheme = parseCodeTheme(attrText(c, "codeTheme"), &t);
    if (!codeStyleAttr) {
        return QString::fromStdString(codeStyleAttr.error().message);
    }
    for (const auto* s : {&mdSheet, &codeSheet}) {
        if (!*s) {
            return QString::fromStdString(s->error().message);
        }
    }
    if (!codeTheme) {
        return QString::fromStdString(codeTheme.error().message);
    }
    const TextStyle codeStyle = codeStyleAttr->value_or(bodyMedium.merged(monospace));
    const StyleSheet& sheet = *mdSheet;
    const QColor onSurface = t.color(SchemeRole::OnSurface).toQColor();

    // Inline styles.
    TextStyle linkDefault;
    linkDefault.color = Color(0xFF2196F3);
    TextStyle em, strong, del;
    em.italic = true;
    strong.weight = 700;
    del.decoration = lineThrough;
    MarkdownInlineCss css{textStyleCss(sheet.style("a_text_style", linkDefault), b),
                          textStyleCss(sheet.style("em_text_style", em), b),
                          textStyleCss(sheet.style("strong_text_style", strong), b),
                          textStyleCss(sheet.style("del_text_style", del), b),
                          textStyleCss(sheet.style("code_text_style", codeStyle), b)};

    const MarkdownExtensions ext = parseMarkdownExtensions(c.attrString("extensionSet", ""));
    const MarkdownDocument doc = parseMarkdown(QString::fromStdString(c.attrString("value", "")),
                                               ext, css, c.attrBool("softLineBreak", false));
    m_links = doc.links;

    // Block styles.
    const TextStyle paragraph = sheet.style("p_text_style", bodyMedium);
    const TextThemeStyle headings[] = {TextThemeStyle::headlineSmall, TextThemeStyle::titleLarge,
                                       TextThemeStyle::titleMedium,   TextThemeStyle::bodyLarge,
                                       TextThemeStyle::bodyLarge,     TextThemeStyle::bodyLarge};
    const char* headingKeys[] = {"h1_text_style", "h2_text_style", "h3_text_style",
                                 "h4_text_style", "h5_text_style", "h6_text_style"};
    m_blockSpacing = sheet.number("block_spacing", 8);
    m_listIndent = sheet.number("list_indent", 24);
    const TextStyle bullet = sheet.style("list_bullet_text_style", bodyMedium);
    m_bulletFont = fontOf(bullet);
    m_bulletColor = colorOf(bullet, b, onSurface);
    m_quoteColor = QColor(0xFFBBDEFB);
    m_quoteRadius = 2;
    sheet.decoration("blockquote_decoration", m_quoteColor, m_quoteRadius, b);
    m_quotePadding = sheet.padding("blockquote_padding", 8);
    TextStyle headStyle;
    headStyle.weight = 600;
    m_tableHeadFont = fontOf(sheet.style("table_head_text_style", bodyMedium.merged(headStyle)));
    const TextStyle tableBody = sheet.style("table_body_text_style", bodyMedium);
    m_tableBodyFont = fontOf(tableBody);
    m_tableColor = colorOf(tableBody, b, onSurface);
    m_dividerColor = t.color(SchemeRole::OutlineVariant).toQColor();

    // Code blocks: the code sheet's padding, decoration and style; the theme's root colours.
    const StyleSheet& cs = *codeSheet;
    const TextStyle codeBase = cs.style("code_text_style", codeStyle);
    const auto root = codeTheme->find("root");
    TextStyle codeText = monospace;
    codeText.color = root != codeTheme->end() && root->second.color
                         ? *root->second.color
                         : t.color(SchemeRole::OnSurfaceVariant);
    codeText = codeText.merged(codeBase);
    m_codeFont = fontOf(codeText);
    m_codeColor = colorOf(codeText, b, onSurface);
    m_codeBackground = root != codeTheme->end() && root->second.bgcolor
                           ? root->second.bgcolor->toQColor(b)
                           : t.color(SchemeRole::SurfaceContainerHighest).toQColor();
    QColor unusedColor;
    m_codeRadius = 2;
    cs.decoration("codeblock_decoration", unusedColor, m_codeRadius, b);
    m_codePadding = cs.padding("codeblock_padding", 8);

    m_selectable = c.attrBool("selectable", false);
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
    for (const MarkdownBlock& block : doc.blocks) {
        QVariantMap m{{"plain", block.plainText},
                      {"indent", block.listDepth * m_listIndent},
                      {"quote", block.quoteDepth},
                      {"bullet", block.bullet}};
        switch (block.kind) {
        case MarkdownBlock::Kind::paragraph:
        case MarkdownBlock::Kind::heading: {
            const bool heading = block.kind == MarkdownBlock::Kind::heading;
            const int level = std::clamp(block.headingLevel, 1, 6);
            const TextStyle s = heading
                                    ? sheet.style(headingKeys[level - 1], body(headings[level - 1]))
                                    : paragraph;
            m["kind"] = "text";
            m["text"] = block.richText;
            m["font"] = fontOf(s);
            m["color"] = colorOf(s, b, onSurface);
            break;
        }
        case MarkdownBlock::Kind::code: {
            m["kind"] = "code";
            const auto nodes = highlightCode(block.code, block.language);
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
    if (c.attrBool("autoFollowLinks", false) && !target.isEmpty()) {
        openLink(target, QString::fromStdString(c.attrString("autoFollowLinksTarget", "")));
    }
    triggerEvent(QStringLiteral("tap_link"), target);
}

void MarkdownControl::tapText() {
    if (m_selectable) {
        triggerEvent(QStringLiteral("tap_text"));
    }
}

void MarkdownControl::selectionChanged(const QString& text, int start, int end, int cursor) {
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
