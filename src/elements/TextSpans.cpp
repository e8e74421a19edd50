/*
 * Turns a tree of text spans into Qt rich-text HTML, and routes link clicks and hovers back to the
 * spans they came from. css builds an inline style string from a TextStyle, and append walks the
 * spans recursively, wrapping each interactive span in an anchor whose href is "span:" followed by
 * its id. TextSpanActions stores the spans, an index from id to span and the generated HTML, and
 * find maps an href back to its span for activate and hover. The index holds pointers into spans_,
 * so it is rebuilt every time setSpans replaces the spans.
 */
#include "elements/TextSpans.h"

#include "protocol/Debug.h"

#include <cmath>

namespace torvo {

namespace {

QString cssColor(const Color& c, Brightness b) {
    QColor q = c.toQColor(b);
    // Red, green and blue are integers from 0 to 255, and alpha is printed as a fraction with
    // three decimals, such as 0.500.
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(q.red())
        .arg(q.green())
        .arg(q.blue())
        .arg(q.alphaF(), 0, 'f', 3);
}

QString css(const TextStyle& s, Brightness b) {
    QStringList out;
    // Quote characters are removed from the family name so that it cannot end the quoted CSS value
    // early.
    if (s.fontFamily)
        out << "font-family:'" + QString::fromStdString(*s.fontFamily).remove('\'').remove('"') +
                   "'";
    if (s.size && std::isfinite(*s.size))
        out << QStringLiteral("font-size:%1px").arg(std::lround(*s.size));
    // A finite variable weight axis takes precedence over weight; it is rounded and clamped to
    // 1..1000, so 1234.6 becomes 1000.
    if (s.wghtAxis && std::isfinite(*s.wghtAxis))
        out << QStringLiteral("font-weight:%1").arg(std::clamp(int(std::lround(*s.wghtAxis)), 1, 1000));
    else if (s.weight)
        out << QStringLiteral("font-weight:%1").arg(*s.weight);
    if (s.italic)
        out << "font-style:italic";
    if (s.color)
        out << "color:" + cssColor(*s.color, b);
    else if (s.foreground)
        out << "color:" + cssColor(s.foreground->color, b);
    if (s.bgcolor)
        out << "background-color:" + cssColor(*s.bgcolor, b);
    if (s.decoration) {
        QStringList lines;
        if (*s.decoration & underline)
            lines << "underline";
        if (*s.decoration & overline)
            lines << "overline";
        if (*s.decoration & lineThrough)
            lines << "line-through";
        // A decoration with no flags set writes "none", which overrides any inherited underline.
        out << "text-decoration:" + (lines.isEmpty() ? QStringLiteral("none") : lines.join(' '));
    }
    if (s.letterSpacing && std::isfinite(*s.letterSpacing))
        out << QStringLiteral("letter-spacing:%1px").arg(*s.letterSpacing);
    if (s.wordSpacing && std::isfinite(*s.wordSpacing))
        out << QStringLiteral("word-spacing:%1px").arg(*s.wordSpacing);
    return out.join(';');
}

} // namespace

QString textStyleCss(const TextStyle& style, Brightness brightness) {
    return css(style, brightness);
}

namespace {

void append(QString& html, const TextSpan& span, Brightness b) {
    // Spans that only send hover events also need an anchor, because hover works through link
    // hit-testing.
    bool link = span.tappable() || span.sendsEnter() || span.sendsExit();
    QString style = span.style ? css(*span.style, b) : QString();
    if (link) {
        // Links keep the span's own look: no link colour or underline unless it asks.
        QString linkStyle = "text-decoration:none;color:inherit";
        if (!style.isEmpty())
            linkStyle += ";" + style;
        // The href prefix "span:" is what find strips, and both the id and the style are
        // HTML-escaped inside the attributes.
        html += "<a href=\"span:" + QString::fromStdString(span.id).toHtmlEscaped() +
                "\" style=\"" + linkStyle.toHtmlEscaped() + "\">";
    } else if (!style.isEmpty()) {
        html += "<span style=\"" + style.toHtmlEscaped() + "\">";
    }
    if (span.text)
        html += QString::fromStdString(*span.text).toHtmlEscaped().replace('\n', "<br/>");
    for (const TextSpan& child : span.children)
        append(html, child, b);
    if (link)
        html += "</a>";
    else if (!style.isEmpty())
        html += "</span>";
}

void index(std::map<std::string, const TextSpan*>& byId, const std::vector<TextSpan>& spans) {
    for (const TextSpan& s : spans) {
        // When ids repeat, the span visited later in depth-first order replaces the earlier entry.
        byId[s.id] = &s;
        index(byId, s.children);
    }
}

} // namespace

QString textSpansToRichText(const std::vector<TextSpan>& spans, Brightness brightness) {
    QString html;
    for (const TextSpan& span : spans)
        append(html, span, brightness);
    return html;
}

void TextSpanActions::setSpans(std::vector<TextSpan> spans, Brightness brightness) {
    spans_ = std::move(spans);
    byId_.clear();
    index(byId_, spans_);
    richText_ = textSpansToRichText(spans_, brightness);
    // If the hovered span no longer exists, it is forgotten without an exit event, and only the
    // cursor is refreshed.
    if (!hovered_.empty() && !byId_.count(hovered_)) {
        hovered_.clear();
        emit cursorChanged();
    }
    emit spansChanged();
}

const TextSpan* TextSpanActions::find(const QString& link) const {
    if (!link.startsWith("span:"))
        return nullptr;
    auto it = byId_.find(link.mid(5).toStdString());
    return it == byId_.end() ? nullptr : it->second;
}

void TextSpanActions::activate(const QString& link) {
    const TextSpan* span = find(link);
    if (!span || !span->tappable() || !send_)
        return;
    // These fields are copied first because the callbacks may replace spans_, which would leave
    // `span` dangling.
    std::string id = span->id; // the callbacks may replace the spans
    std::string url = span->url;
    auto target = span->urlTarget;
    bool click = span->onClick;
    debugPrint("TextSpan " + id + " clicked!");
    // The URL opens before the click is sent, and a span with neither a URL nor onClick does
    // nothing beyond the debug line.
    if (!url.empty() && open_)
        open_(url, target);
    if (click)
        send_(id, "click", "");
}

void TextSpanActions::hover(const QString& link) {
    const TextSpan* span = find(link);
    // An unknown link or no link at all yields an empty id, which means the pointer has left every
    // span.
    std::string id = span ? span->id : std::string();
    if (id == hovered_)
        return;
    if (!hovered_.empty()) {
        auto left = byId_.find(hovered_);
        // An exit is sent only if the old span still exists and asks for exit events.
        if (left != byId_.end() && left->second->sendsExit() && send_) {
            debugPrint("TextSpan " + hovered_ + " exited!");
            send_(hovered_, "exit", "");
        }
    }
    hovered_ = id;
    if (span && span->sendsEnter() && send_) {
        debugPrint("TextSpan " + id + " entered!");
        send_(id, "enter", "");
    }
    emit cursorChanged();
}

} // namespace torvo
