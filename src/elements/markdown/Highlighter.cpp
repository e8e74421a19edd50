/*
 * Runs highlight.js in a QJSEngine to classify code, parses the HTML it returns into a
 * HighlightNode tree, and renders that tree back to rich text with a code theme. highlightCode
 * builds one static Engine on its first call with a non-empty language, asks it for HTML and
 * parses the result with parseHtml. highlightedRichText walks the nodes with appendRich and wraps
 * a classed node in a CSS span only when the theme gives its class a non-empty style.
 */
#include "elements/markdown/Highlighter.h"

#include "elements/TextSpans.h"
#include "protocol/Debug.h"

#include <QFile>
#include <QJSEngine>
#include <QLoggingCategory>
#include <QRegularExpression>

// Q_INIT_RESOURCE cannot be used inside a namespace, so the registration of the compiled-in script
// sits in this file-scope helper.
static void initHighlightResources() {
    Q_INIT_RESOURCE(highlight);
}

namespace torvo {

namespace {

// The engine with highlight.js loaded, and its highlight function; null when it cannot load.
class Engine {
public:
    Engine() {
        initHighlightResources();
        QFile file(QStringLiteral(":/torvo/highlight/highlight.min.js"));
        if (!file.open(QIODevice::ReadOnly)) {
            debugPrint("Cannot read highlight.js");
            return;
        }
        // The script exports into `exports` when it exists.
        // It warns through `console`, which stays silent here.
        engine_.evaluate(QStringLiteral(
            "var exports = {}; var console = { log: function () {}, warn: function () {},"
            " error: function () {}, info: function () {} };"));
        // The JavaScript compiler's remarks on the minified script are noise.
        static QLoggingCategory::CategoryFilter previous = nullptr;
        // The filter mutes warnings of qt.qml.compiler and passes other categories to the previous
        // filter, if any. previous is static because the lambda must have no captures to act as a
        // filter function. The old filter is restored right after evaluation, so the muting covers
        // only the loading of the script.
        previous = QLoggingCategory::installFilter([](QLoggingCategory* category) {
            if (qstrcmp(category->categoryName(), "qt.qml.compiler") == 0) {
                category->setEnabled(QtWarningMsg, false);
            } else if (previous) {
                previous(category);
            }
        });
        QJSValue result =
            engine_.evaluate(QString::fromUtf8(file.readAll()), QStringLiteral("highlight.min.js"));
        QLoggingCategory::installFilter(previous);
        // After a script error highlight_ stays undefined, so every later run returns a null
        // string.
        if (result.isError()) {
            debugPrint("highlight.js: " + result.toString().toStdString());
            return;
        }
        // The wrapper returns null for an empty or unregistered language.
        highlight_ =
            engine_.evaluate(QStringLiteral("(function (lang, code) {"
                                            "  if (!lang || !hljs.getLanguage(lang)) return null;"
                                            "  return hljs.highlight(lang, code, true).value; })"));
    }
    // The highlighted HTML, or a null string.
    QString run(const QString& language, const QString& code) {
        if (!highlight_.isCallable()) {
            return {};
        }
        QJSValue v = highlight_.call({language, code});
        if (v.isError()) {
            debugPrint("highlight.js: " + v.toString().toStdString());
            return {};
        }
        // A non-string result, such as the wrapper's null for an unknown language, becomes a null
        // QString.
        return v.isString() ? v.toString() : QString();
    }

private:
    QJSEngine engine_;
    QJSValue highlight_;
};

QString unescape(QString text) {
    text.replace(QLatin1String("&lt;"), QLatin1String("<"));
    text.replace(QLatin1String("&gt;"), QLatin1String(">"));
    text.replace(QLatin1String("&quot;"), QLatin1String("\""));
    text.replace(QLatin1String("&#x27;"), QLatin1String("'"));
    text.replace(QLatin1String("&#39;"), QLatin1String("'"));
    // "&amp;" is replaced last so that "&amp;lt;" becomes "&lt;" and not "<".
    text.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return text;
}

// highlight.js output: text and <span class="hljs-NAME"> ... </span>, nested.
std::vector<HighlightNode> parseHtml(const QString& html) {
    // The tokens are an opening span with its class, a closing span, a run of text, or a lone '<'.
    // A class list such as "hljs-title function_" keeps only its first word, without the "hljs-"
    // prefix, here "title".
    static const QRegularExpression token(
        QStringLiteral(R"re(<span class="([^"]*)">|</span>|[^<]+|<)re"));
    std::vector<HighlightNode> root;
    std::vector<HighlightNode*> stack;
    auto current = [&]() -> std::vector<HighlightNode>& {
        return stack.empty() ? root : stack.back()->children;
    };
    for (auto it = token.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const QString t = m.captured(0);
        if (t.startsWith(QLatin1String("<span"))) {
            QString cls = m.captured(1).section(' ', 0, 0);
            if (cls.startsWith(QLatin1String("hljs-"))) {
                cls = cls.mid(5);
            }
            current().push_back(HighlightNode{{}, cls, {}});
            // Only the innermost open node's children grow. An open node sits in its parent's
            // vector, which is not appended to while the node is open, so the stack's pointers are
            // never invalidated by reallocation.
            stack.push_back(&current().back());
        } else if (t == QLatin1String("</span>")) {
            // An unmatched closing tag is ignored rather than popping past the root.
            if (!stack.empty()) {
                stack.pop_back();
            }
        } else {
            current().push_back(HighlightNode{unescape(t), {}, {}});
        }
    }
    return root;
}

void appendRich(QString& out, const std::vector<HighlightNode>& nodes, const CodeTheme& theme,
                Brightness b) {
    for (const HighlightNode& n : nodes) {
        if (n.className.isEmpty()) {
            out += n.text.toHtmlEscaped();
            continue;
        }
        auto it = theme.find(n.className.toStdString());
        const QString style = it == theme.end() ? QString() : textStyleCss(it->second, b);
        // A class missing from the theme, or one whose CSS comes out empty, adds no span, so its
        // children show in the enclosing style.
        if (!style.isEmpty()) {
            out += "<span style=\"" + style.toHtmlEscaped() + "\">";
        }
        appendRich(out, n.children, theme, b);
        if (!style.isEmpty()) {
            out += "</span>";
        }
    }
}

} // namespace

std::optional<std::vector<HighlightNode>> highlightCode(const QString& code,
                                                        const QString& language) {
    if (language.isEmpty()) {
        return std::nullopt;
    }
    // Loaded once, on the first call that gets past the empty-language check. If loading fails,
    // every later call returns no tree.
    static Engine engine;
    const QString html = engine.run(language, code);
    // Only a null string means no highlighting. Any string from the script is parsed.
    if (html.isNull()) {
        return std::nullopt;
    }
    return parseHtml(html);
}

QString highlightedRichText(const std::vector<HighlightNode>& nodes, const CodeTheme& theme,
                            Brightness brightness) {
    QString out;
    appendRich(out, nodes, theme, brightness);
    return out;
}

} // namespace torvo
