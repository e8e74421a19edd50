/*
 * Reads a circle avatar's colours, pictures and size for its QML view. decode() parses both
 * colours first and returns on an error before any member changes. It then takes the picture
 * sources, with older attribute names as fallbacks, the page and assets locations,
 * scheme-container default colours and a diameter derived from the radius attributes. imageError()
 * passes a load failure on only for a picture that was set.
 */
#include "CircleAvatarControl.h"

#include "decode/Attributes.h"
#include "factory/ControlRegistry.h"
#include "factory/ControlSource.h"

#include <cmath>

namespace torvo {

TORVO_REGISTER_CONTROL(CircleAvatarControl, "qrc:/torvo/controls/media/CircleAvatarControl.qml",
                       "circleavatar")

std::optional<QString> CircleAvatarControl::decode() {
    logBuild("CircleAvatar");
    const Control& c = control();
    const Theme& t = theme();
    auto bg = parseColor(c, "bgColor", &t);
    auto fg = parseColor(c, "color", &t);
    if (auto error = firstError(bg, fg)) {
        return error;
    }
    // The older attribute names are read when the new ones are absent.
    auto source = [&](const char* name, const char* older) {
        return QString::fromStdString(
            c.attrString(name).value_or(c.attrString(older).value_or("")));
    };
    m_foreground = source("foregroundImageSrc", "foregroundImageUrl");
    m_background = source("backgroundImageSrc", "backgroundImageUrl");
    if (services()) {
        const AppState& state = services()->source().state();
        m_pageUri = QString::fromStdString(state.pageUri.value_or(""));
        m_assetsDir = QString::fromStdString(state.assetsDir);
    }
    m_bgColor =
        *bg ? (*bg)->toQColor(t.brightness) : t.color(SchemeRole::PrimaryContainer).toQColor();
    m_color =
        *fg ? (*fg)->toQColor(t.brightness) : t.color(SchemeRole::OnPrimaryContainer).toQColor();
    // The radius when given; else the default 20 kept within the minimum and maximum radius.
    auto number = [&](const char* name) -> std::optional<double> {
        // Missing, negative and non-finite values all count as not given.
        auto v = c.attrDouble(name);
        return v && std::isfinite(*v) && *v >= 0 ? v : std::nullopt;
    };
    // A "radius" that is given ignores minRadius and maxRadius. Otherwise, minRadius 30 gives 30
    // and maxRadius 10 gives 10; with both set, the maximum is applied last, so 30 and 10 give 10.
    double radius = 20;
    if (auto r = number("radius")) {
        radius = *r;
    } else {
        const auto minR = number("minRadius");
        const auto maxR = number("maxRadius");
        if (minR) {
            radius = std::max(radius, *minR);
        }
        if (maxR) {
            radius = std::min(radius, *maxR);
        }
    }
    // A radius above 5e4 gives a diameter of 1e5.
    m_diameter = std::min(2 * radius, 1e5);
    return std::nullopt;
}

void CircleAvatarControl::imageError(const QString& which) {
    // A handler exists only for a picture that was given.
    const QString& src = which == QLatin1String("foreground") ? m_foreground : m_background;
    if (!src.isEmpty()) {
        triggerEvent(QStringLiteral("imageError"), which);
    }
}

} // namespace torvo
