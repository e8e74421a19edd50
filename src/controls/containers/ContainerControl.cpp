#include "ContainerControl.h"

#include "Values.h"
#include "factory/Animation.h"
#include "factory/ControlRegistry.h"
#include "factory/ControlSource.h"
#include "protocol/Debug.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace torvo {

TORVO_REGISTER_CONTROL(ContainerControl, "qrc:/torvo/controls/containers/ContainerControl.qml",
                       "container")

namespace {
AttrText text(const Control& c, const char* name) {
    auto it = c.attrs.find(name);
    return it == c.attrs.end() ? AttrText() : AttrText(it->second);
}
} // namespace

std::optional<QString> ContainerControl::decode() {
    logBuild("Container");
    const Control& c = control();
    auto bg = containers::parseColorValue(text(c, "bgcolor"));
    auto padding = containers::parseInsets(text(c, "padding"));
    auto margin = containers::parseInsets(text(c, "margin"));
    auto alignment = containers::parseAlignment(text(c, "alignment"));
    auto radius = containers::parseRadius(text(c, "borderradius"));
    auto border = containers::parseBorder(text(c, "border"));
    auto animation = parseAnimation(text(c, "animate"));
    auto ink = containers::parseColorValue(text(c, "inkcolor"));
    for (const DecodeError* e :
         {bg ? nullptr : &bg.error(), padding ? nullptr : &padding.error(),
          margin ? nullptr : &margin.error(), alignment ? nullptr : &alignment.error(),
          radius ? nullptr : &radius.error(), border ? nullptr : &border.error(),
          animation ? nullptr : &animation.error(), ink ? nullptr : &ink.error()}) {
        if (e) {
            return QString::fromStdString(e->message);
        }
    }
    m_bgColor = bg->value_or(QColor(Qt::transparent));
    const QMarginsF p = padding->value_or(QMarginsF());
    const QMarginsF m = margin->value_or(QMarginsF());
    m_leftPadding = p.left(), m_topPadding = p.top(), m_rightPadding = p.right(),
    m_bottomPadding = p.bottom();
    m_leftMargin = m.left(), m_topMargin = m.top(), m_rightMargin = m.right(),
    m_bottomMargin = m.bottom();
    m_alignmentX = *alignment ? (*alignment)->x() : qQNaN();
    m_alignmentY = *alignment ? (*alignment)->y() : qQNaN();
    m_radius = radius->value_or(0);
    m_borderWidth = *border ? (*border)->width : 0;
    // A side without a colour takes the theme's primary colour.
    m_borderColor =
        *border ? (*border)->color.value_or(QColor("#6750A4")) : QColor(Qt::transparent);
    m_circle = toLower(c.attrString("shape", "")) == "circle";
    const std::string clip = toLower(c.attrString("clipbehavior", ""));
    m_clip = clip.empty() ? m_radius > 0 : clip != "none";
    const std::optional<double> w = c.attrDouble("width");
    const std::optional<double> h = c.attrDouble("height");
    m_width = w ? *w : qQNaN();
    m_height = h ? *h : qQNaN();
    const bool onClick = c.attrBool("onclick", false);
    const bool hasUrl = !c.attrString("url", "").empty();
    m_interactive = onClick || hasUrl || c.attrBool("onlongpress", false) ||
                    c.attrBool("onhover", false) || c.attrBool("ontapdown", false);
    m_interactive = m_interactive && !disabled();
    m_clickCursor = onClick || hasUrl || c.attrBool("ontapdown", false);
    m_ink = c.attrBool("ink", false) && m_interactive;
    m_inkColor = ink->value_or(QColor(0, 0, 0, 31));
    m_ignoreInteractions = c.attrBool("ignoreinteractions", false);
    m_animationMs = *animation ? (*animation)->durationMs : 0;
    m_animationCurve = *animation ? (*animation)->curve : QEasingCurve(QEasingCurve::Linear);
    m_imageOpacity = c.attrDouble("imageopacity", 1.0);
    m_imageSource.clear();
    const std::string src = c.attrString("imagesrc", "");
    if (c.attrString("imagesrcbase64", "").empty() && !src.empty()) {
        const QString s = QString::fromStdString(src);
        const QUrl url(s);
        if (url.scheme() == "http" || url.scheme() == "https" || url.scheme() == "file") {
            m_imageSource = s;
        } else {
            const QString assets = QString::fromStdString(
                services() ? services()->source().state().assetsDir : std::string());
            const QString path =
                QDir(assets).filePath(QString(s).remove(0, s.startsWith('/') ? 1 : 0));
            m_imageSource = QUrl::fromLocalFile(path).toString();
        }
    } else if (!c.attrString("imagesrcbase64", "").empty()) {
        const QByteArray raw = QByteArray::fromStdString(c.attrString("imagesrcbase64", ""));
        auto decoded = QByteArray::fromBase64Encoding(raw, QByteArray::AbortOnBase64DecodingErrors);
        if (decoded) {
            m_imageSource = QStringLiteral("data:image;base64,") + QString::fromLatin1(raw);
        } else {
            debugPrint("Error decoding base64: invalid base64 data");
        }
    }
    return std::nullopt;
}

void ContainerControl::click() {
    if (disabled()) {
        return;
    }
    const Control& c = control();
    debugPrint("Container " + c.id + " clicked!");
    const std::string url = c.attrString("url", "");
    if (!url.empty()) {
        // The desktop opens every window target the same way.
        QDesktopServices::openUrl(QUrl(QString::fromStdString(url)));
    }
    if (c.attrBool("onclick", false)) {
        triggerEvent(QStringLiteral("click"));
    }
}

void ContainerControl::tapDown(qreal lx, qreal ly, qreal gx, qreal gy) {
    if (!disabled() && control().attrBool("ontapdown", false)) {
        triggerEvent(QStringLiteral("tap_down"),
                     QStringLiteral("{\"lx\":%1,\"ly\":%2,\"gx\":%3,\"gy\":%4}")
                         .arg(lx)
                         .arg(ly)
                         .arg(gx)
                         .arg(gy));
    }
}

void ContainerControl::longPress() {
    if (!disabled() && control().attrBool("onlongpress", false)) {
        triggerEvent(QStringLiteral("long_press"));
    }
}

void ContainerControl::hover(bool entered) {
    if (!disabled() && control().attrBool("onhover", false)) {
        triggerEvent(QStringLiteral("hover"), entered ? "true" : "false");
    }
}

void ContainerControl::animationEnded() {
    if (control().attrBool("onanimationend", false)) {
        triggerEvent(QStringLiteral("animation_end"), QStringLiteral("container"));
    }
}

} // namespace torvo
