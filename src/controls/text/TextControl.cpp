#include "TextControl.h"

#include "Kit.h"
#include "decode/Attributes.h"
#include "elements/Elements.h"
#include "elements/TextSpans.h"
#include "factory/ControlRegistry.h"
#include "factory/ControlSource.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QQuickItem>
#include <QtQuick/private/qquickaccessibleattached_p.h>
#include <QtQuick/private/qquickrectangle_p.h>
#include <QtQuick/private/qquicktext_p.h>
#include <cmath>
#include <unordered_set>

namespace torvo {

namespace {
// The accessibility properties' attaching function, as the QML type registry keeps it.
QQmlAttachedPropertiesFunc accessibleAttached() {
    return QQmlPrivate::QmlAttachedAccessor<QQuickAccessibleAttached>::attachedPropertiesFunc();
}

// The texts with native views. Their accessibility properties cost as much as the rest of the
// text: they are made only while accessibility is on, for all of them when it comes on.
class AccessibleTexts : public QAccessible::ActivationObserver {
public:
    AccessibleTexts() { QAccessible::installActivationObserver(this); }
    void accessibilityActiveChanged(bool active) override {
        if (active) {
            for (TextControl* text : std::vector<TextControl*>(texts.begin(), texts.end())) {
                text->makeAccessible();
            }
        }
    }
    std::unordered_set<TextControl*> texts;
};

AccessibleTexts& accessibleTexts() {
    // Never destroyed: the accessibility framework may outlive any static.
    static auto* texts = new AccessibleTexts;
    return *texts;
}
} // namespace

TORVO_REGISTER_CONTROL(TextControl, "qrc:/torvo/controls/text/TextControl.qml", "text")

// The views of this family draw with the element types (TorvoIcon, TorvoImage ...).
Q_COREAPP_STARTUP_FUNCTION(registerElementTypes)

TextControl::TextControl() : m_spans(new TextSpanActions(this)) {
    m_spans->setOpenUrl([](const std::string& url, const std::optional<std::string>& target) {
        openLink(QString::fromStdString(url), QString::fromStdString(target.value_or("")));
    });
}

TextControl::~TextControl() {
    accessibleTexts().texts.erase(this);
    if (services()) {
        for (std::uint64_t w : m_spanWatches) {
            services()->source().unwatch(w);
        }
    }
}

int qtAlignmentOf(TextAlign align, bool rtl) {
    switch (align) {
    case TextAlign::left:
        return Qt::AlignLeft;
    case TextAlign::right:
        return Qt::AlignRight;
    case TextAlign::center:
        return Qt::AlignHCenter;
    case TextAlign::justify:
        return Qt::AlignJustify;
    case TextAlign::start:
        return rtl ? Qt::AlignRight : Qt::AlignLeft;
    case TextAlign::end:
        return rtl ? Qt::AlignLeft : Qt::AlignRight;
    }
    return Qt::AlignLeft;
}

std::optional<QString> TextControl::decode() {
    logBuild("Text");
    const Control& c = control();
    const Theme& t = theme();
    const ColorScheme* scheme = &t;

    // The style: a theme style name or a style object in "style", a theme style name in
    // "theme_style"; the latter under the former; the single-value attributes on top.
    std::optional<TextStyle> style;
    if (auto text = c.attrString("style")) {
        style = getTextStyle(t, *text);
        if (!style) {
            auto decoded = parseTextStyle(std::string_view(*text), scheme);
            if (decoded) {
                style = *decoded;
            }
        }
    }
    std::optional<TextStyle> themeStyle;
    if (auto text = c.attrString("theme_style")) {
        themeStyle = getTextStyle(t, *text);
    }
    TextStyle s = themeStyle && style ? themeStyle->merged(*style)
                  : themeStyle        ? *themeStyle
                                      : style.value_or(TextStyle{});
    if (auto size = c.attrDouble("size"); size && std::isfinite(*size) && *size > 0) {
        s.size = *size;
    }
    if (auto weight = c.attrString("weight")) {
        if (auto w = getFontWeight(*weight)) {
            s.weight = *w;
        }
        if (weight->rfind('w', 0) == 0) {
            bool ok = false;
            const double axis = QString::fromStdString(weight->substr(1)).toDouble(&ok);
            s.wghtAxis = ok ? axis : 0.0;
        }
    }
    if (c.attrBool("italic", false)) {
        s.italic = true;
    }
    if (auto family = c.attrString("fontFamily"); family && !family->empty()) {
        s.fontFamily = *family;
    }
    auto color = parseColor(c, "color", scheme);
    auto bgcolor = parseColor(c, "bgcolor", scheme);
    auto cursorColor = parseColor(c, "selectionCursorColor", scheme);
    for (const auto* r : {&color, &bgcolor, &cursorColor}) {
        if (!*r) {
            return QString::fromStdString(r->error().message);
        }
    }
    if (*color) {
        s.color = **color;
    }
    if (*bgcolor) {
        s.bgcolor = **bgcolor;
    }

    // The surrounding default style is the theme's body text.
    const TextStyle body = t.style(TextThemeStyle::bodyMedium).value_or(TextStyle{});
    const TextStyle effective = body.merged(s);
    QFont base(QStringLiteral("Roboto"));
    m_font = effective.toFont(base);
    const Brightness b = t.brightness;
    if (effective.color) {
        m_color = effective.color->toQColor(b);
    } else if (effective.foreground) {
        m_color = effective.foreground->color.toQColor(b);
    } else {
        m_color = t.color(SchemeRole::OnSurface).toQColor();
    }
    m_bgColor = effective.bgcolor ? effective.bgcolor->toQColor(b) : QColor(Qt::transparent);
    // Line height in pixels: the multiple of the font size.
    m_lineHeight = effective.height && std::isfinite(*effective.height) && *effective.height > 0
                       ? std::min(*effective.height * m_font.pixelSize(), 1e5)
                       : 0;

    m_text = QString::fromStdString(c.attrString("value", ""));
    const ControlSource* source = services() ? &services()->source() : nullptr;
    ControlLookup lookup = [source, this](const std::string& id) -> const Control* {
        if (source) {
            ControlPtr p = source->state().controls.get(id);
            return p.get();
        }
        for (const ControlPtr& child : children()) {
            if (child->id == id) {
                return child.get();
            }
        }
        return nullptr;
    };
    auto spans = parseTextSpans(c, lookup, disabled(), scheme);
    if (!spans) {
        return QString::fromStdString(spans.error().message);
    }
    m_selectable = c.attrBool("selectable", false);
    // A background colour lies behind the text's runs, not the whole box: rich text draws it
    // with its spans; plain text draws it behind its lines (the view does), except in the
    // selectable editor, which shows it as rich text.
    const bool background = m_bgColor.alpha() > 0;
    m_rich = !spans->empty() || (background && m_selectable);
    // The items behind laid-out lines take the new colour, or go with the background.
    if (background && !m_rich) {
        for (const QPointer<QQuickItem>& run : m_runItems) {
            if (run) {
                static_cast<QQuickRectangle*>(run.data())->setColor(m_bgColor);
            }
        }
    } else {
        m_runs.clear();
        showRuns(nullptr);
    }
    if (m_rich) {
        // The value is the root span's text; whitespace and line breaks stay as sent.
        QString css = QStringLiteral("white-space:pre-wrap");
        if (background) {
            css += ";background-color:" + m_bgColor.name(QColor::HexArgb);
        }
        m_richText = "<span style=\"" + css + "\">" + m_text.toHtmlEscaped() +
                     textSpansToRichText(*spans, b) + QStringLiteral("</span>");
    } else {
        m_richText.clear();
    }
    // A disabled text gives spans that send nothing.
    if (disabled() || !backend()) {
        m_spans->setSendEvent({});
    } else {
        m_spans->setSendEvent(
            [this](const std::string& id, const std::string& name, const std::string& data) {
                if (ControlBackend* be = backend()) {
                    be->triggerControlEvent(id, name, data);
                }
            });
    }
    m_spans->setSpans(std::move(spans).value(), b);
    watchSpans(c);

    m_align = qtAlignmentOf(parseEnum(c, "textAlign", TextAlign::start), rtl());
    const TextOverflow overflow = parseEnum(c, "overflow", TextOverflow::clip);
    m_elide = overflow == TextOverflow::ellipsis ? Qt::ElideRight : Qt::ElideNone;
    m_clip = overflow != TextOverflow::visible;
    m_fade = overflow == TextOverflow::fade;
    m_wrap = !c.attrBool("noWrap", false);
    const std::int64_t maxLines = c.attrInt("maxLines", 0);
    m_maxLines = maxLines > 0 && maxLines < std::numeric_limits<int>::max()
                     ? int(maxLines)
                     : std::numeric_limits<int>::max();
    m_semanticsLabel = QString::fromStdString(c.attrString("semanticsLabel", ""));

    m_showCursor = c.attrBool("showSelectionCursor", false);
    m_cursorColor =
        *cursorColor ? (*cursorColor)->toQColor(b) : t.color(SchemeRole::Primary).toQColor();
    const double cw = c.attrDouble("selectionCursorWidth", 2.0);
    m_cursorWidth = std::isfinite(cw) && cw >= 0 ? std::min(cw, 1000.0) : 2.0;
    const std::optional<double> ch = c.attrDouble("selectionCursorHeight");
    m_cursorHeight = ch && std::isfinite(*ch) && *ch >= 0 ? std::min(*ch, 10000.0) : qQNaN();
    m_interactiveSelection = c.attrBool("enableInteractiveSelection", true);
    return std::nullopt;
}

bool TextControl::usesNativeView() const {
    return !m_selectable && !m_rich && m_elide == Qt::ElideNone && !m_fade;
}

QQuickItem* TextControl::createNativeView(QQuickItem* parent) {
    auto* text = new QQuickText(parent);
    // Laid out once, when the element completes it with its first values.
    static_cast<QQmlParserStatus*>(text)->classBegin();
    // The layout reads the implicit size, which a text works out only once asked (else
    // laying out again when first asked): asking now has the first layout work it out.
    text->implicitWidth();
    text->setTextFormat(QQuickText::PlainText);
    // Drawn with the theme of where it stands.
    auto* kit = qobject_cast<KitAttached*>(qmlAttachedPropertiesObject<Kit>(text, true));
    connect(kit, &KitAttached::themeChanged, text, [this, kit] { setKitTheme(kit->theme()); });
    setKitTheme(kit->theme());
    m_nativeText = text;
    accessibleTexts().texts.insert(this);
    if (QAccessible::isActive()) {
        makeAccessible();
    }
    return text;
}

void TextControl::updateNativeView(QQuickItem* view) {
    auto* text = static_cast<QQuickText*>(view);
    followLines(text, m_bgColor.alpha() > 0);
    text->setText(m_text);
    text->setFont(m_font);
    text->setColor(m_color);
    text->setHAlign(QQuickText::HAlignment(m_align));
    text->setWrapMode(m_wrap ? QQuickText::Wrap : QQuickText::NoWrap);
    text->setMaximumLineCount(m_maxLines);
    text->setLineHeightMode(m_lineHeight > 0 ? QQuickText::FixedHeight
                                             : QQuickText::ProportionalHeight);
    text->setLineHeight(m_lineHeight > 0 ? m_lineHeight : 1);
    text->setClip(m_clip);
    if (auto* accessible = qobject_cast<QQuickAccessibleAttached*>(
            qmlAttachedPropertiesObject(text, accessibleAttached(), false))) {
        accessible->setName(m_semanticsLabel.isEmpty() ? m_text : m_semanticsLabel);
    }
}

void TextControl::makeAccessible() {
    if (!m_nativeText) {
        return;
    }
    // Made through its own function, which needs no registered QML type; found by it from QML
    // and accessibility alike.
    auto* accessible = qobject_cast<QQuickAccessibleAttached*>(
        qmlAttachedPropertiesObject(m_nativeText, accessibleAttached(), true));
    if (accessible) {
        accessible->setRole(QAccessible::StaticText);
        accessible->setName(m_semanticsLabel.isEmpty() ? m_text : m_semanticsLabel);
    }
}

void TextControl::followLines(QQuickItem* view, bool follow) {
    auto* text = static_cast<QQuickText*>(view);
    if (follow == bool(m_linesWatch)) {
        return;
    }
    if (!follow) {
        disconnect(m_linesWatch);
        m_linesWatch = {};
        return;
    }
    m_linesWatch = connect(text, &QQuickText::lineLaidOut, this,
                           [this, text](QQuickTextLine* line) { lineLaidOut(text, line); });
    // Lines are reported while the text lays out: lay it out again.
    const QString shown = text->text();
    text->setText(QString());
    text->setText(shown);
}

void TextControl::lineLaidOut(QQuickItem* view, QObject* line) {
    auto* text = static_cast<QQuickText*>(view);
    if (line->property("number").toInt() == 0) {
        m_runs.clear();
    }
    const qreal lineWidth = line->property("width").toReal();
    const qreal width = std::min(line->property("implicitWidth").toReal(), lineWidth);
    const qreal free = lineWidth - width;
    const bool last = line->property("isLast").toBool();
    const QQuickText::HAlignment align = text->effectiveHAlign();
    // Justified lines (all but the last) are stretched to the full width.
    const bool full = align == QQuickText::AlignJustify && !last;
    const qreal x = full                                ? 0
                    : align == QQuickText::AlignRight   ? free
                    : align == QQuickText::AlignHCenter ? free / 2
                                                        : 0;
    m_runs.emplace_back(line->property("x").toReal() + x, line->property("y").toReal(),
                        full ? lineWidth : width, line->property("height").toReal());
    if (last) {
        showRuns(text);
    }
}

void TextControl::showRuns(QQuickItem* text) {
    std::erase_if(m_runItems, [](const QPointer<QQuickItem>& run) { return run.isNull(); });
    while (m_runItems.size() > m_runs.size()) {
        delete m_runItems.back().data();
        m_runItems.pop_back();
    }
    for (std::size_t i = 0; i < m_runs.size(); ++i) {
        if (i == m_runItems.size()) {
            auto* run = new QQuickRectangle(text);
            run->setZ(-1);
            run->setColor(m_bgColor);
            m_runItems.emplace_back(run);
        }
        QQuickItem* run = m_runItems[i];
        run->setPosition(m_runs[i].topLeft());
        run->setSize(m_runs[i].size());
    }
}

void TextControl::watchSpans(const Control& c) {
    if (!services()) {
        return;
    }
    ControlSource& source = services()->source();
    for (std::uint64_t w : m_spanWatches) {
        source.unwatch(w);
    }
    m_spanWatches.clear();
    // Every span that has spans of its own: a change below it rebuilds this text too.
    std::vector<std::string> pending(c.childIds.begin(), c.childIds.end());
    for (std::size_t i = 0; i < pending.size() && i < 10'000; ++i) {
        ControlPtr span = source.state().controls.get(pending[i]);
        if (!span || span->type != "textspan" || span->childIds.empty()) {
            continue;
        }
        m_spanWatches.push_back(source.watch(span->id, [this] {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    update(ControlRecords{controlPtr(), children()});
                },
                Qt::QueuedConnection);
        }));
        pending.insert(pending.end(), span->childIds.begin(), span->childIds.end());
    }
}

void TextControl::watchInput(QQuickItem* editor) {
    if (editor) {
        editor->installEventFilter(this);
    }
}

bool TextControl::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        m_pressAt = e->position();
        m_pointerAt = e->position();
        m_tap = true;
        m_cause = "tap";
        break;
    }
    case QEvent::MouseButtonDblClick:
        m_tap = false;
        m_cause = "doubleTap";
        break;
    case QEvent::MouseMove:
        m_pointerAt = static_cast<QMouseEvent*>(event)->position();
        if ((static_cast<QMouseEvent*>(event)->position() - m_pressAt).manhattanLength() > 4) {
            m_tap = false;
            m_cause = "drag";
        }
        break;
    case QEvent::MouseButtonRelease:
        if (m_tap && !disabled()) {
            m_tap = false;
            triggerEvent(QStringLiteral("selection_change"));
        }
        break;
    case QEvent::KeyPress:
        m_cause = "keyboard";
        m_pointerAt.reset();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

std::string TextControl::selectionJson(const std::string& text, int start, int end, int base,
                                       int extent, const std::string& cause, bool upstream) {
    Json j = Json::object();
    j["text"] = text;
    j["start"] = start;
    j["end"] = end;
    j["base_offset"] = base;
    j["extent_offset"] = extent;
    j["affinity"] = upstream ? "upstream" : "downstream";
    j["directional"] = false;
    j["collapsed"] = start == end;
    j["valid"] = start >= 0 && end >= 0;
    j["normalized"] = start <= end;
    j["cause"] = cause.empty() ? "unknown" : cause;
    return j.dump();
}

void TextControl::selectionChanged(int start, int end, int cursor, qreal cursorX) {
    // The moving end is where the cursor is; the other end is the anchor.
    const int extent = cursor;
    const int base = cursor == start ? end : start;
    if (std::pair(base, extent) == m_lastSelection || disabled()) {
        return;
    }
    m_lastSelection = {base, extent};
    // Upstream: the pointer that placed the moving end was over the character before it (the
    // end sits after the character that was hit, at its trailing edge).
    const bool upstream =
        m_pointerAt && std::isfinite(cursorX) &&
        (rtl() ? m_pointerAt->x() > cursorX + 0.5 : m_pointerAt->x() < cursorX - 0.5);
    triggerEvent(QStringLiteral("selection_change"),
                 QString::fromStdString(selectionJson(control().attrString("value", ""), start, end,
                                                      base, extent, m_cause, upstream)));
    m_cause = "unknown";
}

} // namespace torvo
