/*
 * Reads an image control's attributes into the properties its QML view uses. decode() requires
 * "src" or "srcBase64" and then parses the colour, border radius and blur, returning the first
 * error before any later member changes. It then copies the page and assets locations, sizes, fit,
 * repeat, blend, quality, gapless and accessibility settings.
 */
#include "ImageControl.h"

#include "decode/Attributes.h"
#include "factory/ControlRegistry.h"
#include "factory/ControlSource.h"

#include <cmath>

namespace torvo {

TORVO_REGISTER_CONTROL(ImageControl, "qrc:/torvo/controls/media/ImageControl.qml", "image")

namespace {
// Missing, negative and non-finite sizes give NaN, which the view reads as the picture's own size.
// Larger sizes stop at 1e6.
qreal dimension(const Control& c, std::string_view name) {
    const std::optional<double> v = c.attrDouble(name);
    return v && std::isfinite(*v) && *v >= 0 ? std::min(*v, 1e6) : qQNaN();
}
} // namespace

std::optional<QString> ImageControl::decode() {
    logBuild("Image");
    const Control& c = control();
    const Theme& t = theme();
    m_src = QString::fromStdString(c.attrString("src", ""));
    m_srcBase64 = QString::fromStdString(c.attrString("srcBase64", ""));
    // With neither source given, an error box is returned and nothing after this point is updated.
    if (m_src.isEmpty() && m_srcBase64.isEmpty()) {
        return errorBox(
            QStringLiteral("Image must have either \"src\" or \"src_base64\" specified."));
    }
    auto color = parseColor(c, "color", &t);
    auto radius = parseBorderRadius(c, "borderRadius");
    auto blur = parseBlur(c);
    if (auto error = firstError(color, radius, blur)) {
        return error;
    }
    if (services()) {
        const AppState& state = services()->source().state();
        m_pageUri = QString::fromStdString(state.pageUri.value_or(""));
        m_assetsDir = QString::fromStdString(state.assetsDir);
    }
    m_width = dimension(c, "width");
    m_height = dimension(c, "height");
    m_fit = QString::fromStdString(c.attrString("fit", ""));
    m_repeat = QString::fromStdString(c.attrString("repeat", ""));
    m_color = *color ? (*color)->toQColor(t.brightness) : QColor();
    m_blendMode = QString::fromStdString(c.attrString("colorBlendMode", ""));
    m_radii.clear();
    if (const auto& r = *radius) {
        // The corners go clockwise from the top left.
        m_radii = {r->topLeft, r->topRight, r->bottomRight, r->bottomLeft};
    }
    m_filterQuality = QString::fromStdString(c.attrString("filterQuality", "low"));
    const std::optional<std::string> gapless = c.attrString("gaplessPlayback");
    // An absent attribute gives -1. When the attribute is present, its boolean value gives 1 or 0.
    m_gapless = gapless ? int(c.attrBool("gaplessPlayback", false)) : -1;
    m_blur.clear();
    // The blur is kept only when either sigma is positive, and its tile mode is passed as the
    // enum's name.
    if (const auto& b = *blur; b && (b->sigmaX > 0 || b->sigmaY > 0)) {
        m_blur = {{"sigmaX", b->sigmaX},
                  {"sigmaY", b->sigmaY},
                  {"tileMode", QString::fromUtf8(enumName(b->tileMode).data(),
                                                 qsizetype(enumName(b->tileMode).size()))}};
    }
    m_semanticsLabel = QString::fromStdString(c.attrString("semanticsLabel", ""));
    m_excludeFromSemantics = c.attrBool("excludeFromSemantics", false);
    return std::nullopt;
}

} // namespace torvo
