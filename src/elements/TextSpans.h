#pragma once
// Rich text from a span tree: the spans as styled rich text for a QML Text item, and the object
// that turns clicks and hovers on interactive spans into link openings and events.
//
//   Text {
//       textFormat: Text.RichText
//       text: spans.richText
//       onLinkActivated: (link) => spans.activate(link)
//       onLinkHovered: (link) => spans.hover(link)
//   }

#include "decode/TextSpan.h"

#include <QObject>
#include <QString>
#include <functional>
#include <map>

namespace torvo {

// A text style as the CSS of a rich-text span (font, colours, decoration, spacing).
QString textStyleCss(const TextStyle& style, Brightness brightness = Brightness::light);

// The spans as rich text. Every text is escaped (nothing the Python side sends is read as
// markup); interactive spans become links "span:<id>" styled as the span asks.
QString textSpansToRichText(const std::vector<TextSpan>& spans,
                            Brightness brightness = Brightness::light);

// QML: TorvoTextSpans; set from C++ with setSpans and the two callbacks.
class TextSpanActions : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString richText READ richText NOTIFY spansChanged)
    // The cursor to show over the text: "click" over an interactive span, "" elsewhere.
    Q_PROPERTY(QString cursor READ cursor NOTIFY cursorChanged)
public:
    using OpenUrl = std::function<void(const std::string& url, const std::optional<std::string>&)>;
    using SendEvent = std::function<void(const std::string& controlId, const std::string& name,
                                         const std::string& data)>;

    explicit TextSpanActions(QObject* parent = nullptr) : QObject(parent) {}

    void setSpans(std::vector<TextSpan> spans, Brightness brightness = Brightness::light);
    // Without a sender, spans send nothing and open nothing.
    void setSendEvent(SendEvent send) { send_ = std::move(send); }
    void setOpenUrl(OpenUrl open) { open_ = std::move(open); }

    QString richText() const { return richText_; }
    QString cursor() const { return hovered_.empty() ? QString() : QStringLiteral("click"); }

    // A click on link `link`: opens the span's url, then sends "click" when it listens.
    Q_INVOKABLE void activate(const QString& link);
    // The pointer is over `link` ("" when over no interactive span): "exit" for the span left,
    // "enter" for the span entered.
    Q_INVOKABLE void hover(const QString& link);

signals:
    void spansChanged();
    void cursorChanged();

private:
    const TextSpan* find(const QString& link) const;

    std::vector<TextSpan> spans_;
    std::map<std::string, const TextSpan*> byId_;
    QString richText_;
    std::string hovered_;
    SendEvent send_;
    OpenUrl open_;
};

} // namespace torvo
