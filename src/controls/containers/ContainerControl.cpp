/*
 * Registers the "container" control, decodes its decoration, spacing, image, interaction and
 * animation attributes, and drives its native box view. decode parses every attribute that can
 * fail first and returns the first error before touching any member, then fills the members and
 * pushes the layout values to an attached box through applyToBox. When usesNativeView holds,
 * createNativeView builds a ContainerBox holding the content child, and updateNativeView adds,
 * updates or removes a background rectangle behind it. The click, tapDown, longPress and hover
 * handlers send an event only when the matching attribute asks for it and the control is enabled.
 */
#include "ContainerControl.h"

#include "ShaderMaskControl.h"
#include "decode/Decoration.h"
#include "decode/Enums.h"
#include "factory/Animation.h"
#include "factory/ChildControls.h"
#include "factory/ControlRegistry.h"
#include "factory/ControlSource.h"
#include "layout/Boxes.h"
#include "protocol/Debug.h"
#include "services/UrlLauncher.h"
#include "theme/Theme.h"

#include <QtQuick/private/qquickrectangle_p.h>

namespace torvo {

TORVO_REGISTER_CONTROL(ContainerControl, "qrc:/torvo/controls/containers/ContainerControl.qml",
                       "container")

namespace {
// A decoration that a plain rectangle draws: a colour, one corner radius (or a circle) and
// one solid border inside the box for all sides.
bool isSimple(const std::optional<BoxDecoration>& d) {
    // No decoration at all counts as simple.
    if (!d) {
        return true;
    }
    // Gradients, blend modes, shadows and images need the full decoration painter.
    if (d->gradient || d->blendMode || d->shadows || d->image) {
        return false;
    }
    // Differing corner radii rule it out; e.g. 8, 8, 8, 0 is not simple.
    if (const std::optional<BorderRadius>& r = d->borderRadius;
        r && !(r->topLeft == r->topRight && r->topLeft == r->bottomLeft &&
               r->topLeft == r->bottomRight)) {
        return false;
    }
    if (const std::optional<Border>& b = d->border) {
        const BorderSide& s = b->top;
        const bool same = b->right == s && b->bottom == s && b->left == s;
        const bool drawn = s.style != BorderStyle::none && s.width > 0;
        // All four sides must be equal, and a drawn side must be solid with strokeAlign -1; a side
        // of style none or width 0 passes.
        if (!same || (drawn && (s.style != BorderStyle::solid || s.strokeAlign != -1.0))) {
            return false;
        }
    }
    return true;
}
} // namespace

std::optional<QString> ContainerControl::decode() {
    logBuild("Container");
    const Control& c = control();
    const ColorScheme* scheme = colorScheme();
    const Theme* t = theme();
    // The page location resolves relative image sources; without services both parts are empty
    // strings.
    const PageLocation page{services() ? services()->source().state().pageUri.value_or("")
                                       : std::string(),
                            services() ? services()->source().state().assetsDir : std::string()};
    // A border side without a colour takes the theme's primary colour.
    const std::optional<Color> primary = scheme->color(ColorRole::primary);
    auto bg = parseColor(attr("bgcolor"), scheme);
    auto border = parseBorder(attr("border"), scheme, primary);
    auto radius = parseBorderRadius(attr("borderradius"));
    auto shadow = parseBoxShadow(attr("shadow"), scheme);
    auto gradient = parseGradient(attr("gradient"), scheme);
    auto image = parseDecorationImage(attr("image"), scheme, &page);
    auto foreground = parseBoxDecoration(attr("foregrounddecoration"), scheme, &page);
    auto padding = parseEdgeInsets(attr("padding"));
    auto margin = parseEdgeInsets(attr("margin"));
    auto alignment = parseAlignment(attr("alignment"));
    auto animation = parseAnimation(attr("animate"));
    auto ink = parseColor(attr("inkcolor"), scheme);
    auto filter = parseColorFilter(attr("colorfilter"), scheme);
    // Every attribute is parsed before the first error is returned, so one bad value leaves all
    // members as they were.
    if (auto error = firstError(bg, border, radius, shadow, gradient, image, foreground, padding,
                                margin, alignment, animation, ink, filter)) {
        return error;
    }
    m_dark = t->brightness == Brightness::dark;

    // The image: "image", else "imageSrc"/"imageSrcBase64" with the image attributes.
    std::optional<DecorationImage> decorationImage = *image;
    // Cleared on each decode so a removed network image does not linger.
    m_networkImage.clear();
    if (!decorationImage) {
        Result<std::optional<ImageSource>> source = getImageProvider(
            c.attrString("imagesrc", ""), c.attrString("imagesrcbase64", ""), &page);
        // A failed image source is only printed to the debug output; decoding goes on without an
        // image.
        if (!source) {
            debugPrint("Error decoding base64: " + source.error().message);
        } else if (*source) {
            DecorationImage d;
            d.source = **source;
            d.fit = parseBoxFit(attr("imagefit"));
            d.repeat = parseEnum(attr("imagerepeat"), ImageRepeat::noRepeat);
            d.opacity = std::clamp(c.attrDouble("imageopacity", 1.0), 0.0, 1.0);
            decorationImage = d;
        }
    }
    // A network image is drawn by the QML view rather than the decoration, so its location,
    // opacity and fill mode go in their own members and it is left out of the decoration below.
    if (decorationImage && decorationImage->source.kind == ImageSource::Kind::network) {
        m_networkImage = decorationImage->source.location;
        m_imageOpacity = decorationImage->opacity;
        const std::optional<BoxFit> fit = decorationImage->fit;
        // No fit, scaleDown and contain give 1, cover gives 2, fill gives 0, any other fit gives
        // 3.
        m_imageFillMode = !fit || *fit == BoxFit::scaleDown || *fit == BoxFit::contain ? 1
                          : *fit == BoxFit::cover                                      ? 2
                          : *fit == BoxFit::fill                                       ? 0
                                                                                       : 3;
    }
    const std::optional<BoxShape> shape = parseEnum<BoxShape>(attr("shape"));
    std::optional<BoxDecoration> decoration = boxDecorationFromDetails(
        parseEnum<BlendMode>(attr("blendmode")), *border,
        shape == BoxShape::circle ? std::nullopt : *radius, *shadow, *bg, *gradient,
        decorationImage && decorationImage->source.kind != ImageSource::Kind::network
            ? decorationImage
            : std::nullopt,
        shape);
    m_decoration = decoration ? QVariant::fromValue(*decoration) : QVariant();
    m_foreground = *foreground ? QVariant::fromValue(**foreground) : QVariant();
    // The plain colour is used only without a gradient; otherwise it is transparent.
    m_bgColor = *bg && !*gradient ? (*bg)->toQColor(t->brightness) : QColor(Qt::transparent);
    const BorderRadius r = radius->value_or(BorderRadius{});
    // The simple path has one radius: the largest corner.
    m_radius = std::max({r.topLeft, r.topRight, r.bottomLeft, r.bottomRight});
    m_circle = shape == BoxShape::circle;
    m_simple = isSimple(decoration);
    // A width only for a simple decoration with a solid top side; negative widths become 0, and a
    // width of 0 leaves the colour transparent.
    m_borderWidth = m_simple && decoration && decoration->border &&
                            decoration->border->top.style == BorderStyle::solid
                        ? std::max(0.0, decoration->border->top.width)
                        : 0;
    m_borderColor = m_borderWidth > 0 ? decoration->border->top.color.toQColor(t->brightness)
                                      : QColor(Qt::transparent);

    const bool swap = rtl();
    auto sides = [swap](const EdgeInsets& e) {
        // Directional insets swap left and right in right-to-left, e.g. left 8 and right 2 become
        // left 2 and right 8.
        const bool flip = e.directional && swap;
        return QMarginsF(flip ? e.right : e.left, e.top, flip ? e.left : e.right, e.bottom);
    };
    const QMarginsF p = sides(padding->value_or(EdgeInsets{}));
    const QMarginsF m = sides(margin->value_or(EdgeInsets{}));
    m_leftPadding = p.left(), m_topPadding = p.top(), m_rightPadding = p.right(),
    m_bottomPadding = p.bottom();
    m_leftMargin = m.left(), m_topMargin = m.top(), m_rightMargin = m.right(),
    m_bottomMargin = m.bottom();
    // NaN leaves the box's own alignment.
    m_alignmentX = *alignment ? (*alignment)->x : qQNaN();
    m_alignmentY = *alignment ? (*alignment)->y : qQNaN();
    const std::optional<Clip> clip = parseEnum<Clip>(attr("clipbehavior"));
    // Without a clip behaviour, a border radius or a circle clips; an explicit value clips unless
    // it is none.
    m_clip = clip ? *clip != Clip::none : *radius || m_circle;
    const std::optional<double> w = c.attrDouble("width");
    const std::optional<double> h = c.attrDouble("height");
    // A missing or non-finite size gives NaN; negatives become 0.
    m_width = w && std::isfinite(*w) ? std::max(0.0, *w) : qQNaN();
    m_height = h && std::isfinite(*h) ? std::max(0.0, *h) : qQNaN();
    const bool onClick = c.attrBool("onclick", false);
    const bool hasUrl = !c.attrString("url", "").empty();
    // Interactive when a url or any of these handlers is set, and never while disabled.
    m_interactive = onClick || hasUrl || c.attrBool("onlongpress", false) ||
                    c.attrBool("onhover", false) || c.attrBool("ontapdown", false);
    m_interactive = m_interactive && !disabled();
    // The click cursor shows for clicks, url and tap down, not for hover or long press alone.
    m_clickCursor = onClick || hasUrl || c.attrBool("ontapdown", false);
    m_ink = c.attrBool("ink", false) && m_interactive;
    // Without an ink colour, the scheme's onSurface, or black when the scheme lacks it, with alpha
    // 31.
    m_inkColor = *ink ? (*ink)->toQColor(t->brightness)
                      : scheme->color(ColorRole::onSurface)
                            .value_or(Color(0xFF000000))
                            .withAlpha(31)
                            .toQColor();
    m_ignoreInteractions = c.attrBool("ignoreinteractions", false);
    // -1 means no colour filter, which usesNativeView checks.
    m_filterMode = *filter ? blendShaderMode((*filter)->mode) : -1;
    m_filterColor = *filter ? (*filter)->color.toQColor(t->brightness) : QColor();
    m_animationMs = *animation ? (*animation)->durationMs : 0;
    m_animationCurve = *animation ? (*animation)->curve : QEasingCurve(QEasingCurve::Linear);
    // Pushes layout values to the box now if one is attached; attachBox does it for a box attached
    // later.
    applyToBox();
    return std::nullopt;
}

bool ContainerControl::usesNativeView() const {
    // The native view only draws a simple decoration with no interaction, network image,
    // foreground, colour filter or animation.
    return m_simple && !m_interactive && m_networkImage.isEmpty() && !m_foreground.isValid() &&
           m_filterMode < 0 && m_animationMs <= 0;
}

QQuickItem* ContainerControl::createNativeView(QQuickItem* parent) {
    auto* box = new layout::ContainerBox(parent);
    // A new box has no background rectangle yet.
    m_fill = nullptr;
    ChildControls::create(box, this, [this] {
        const QString id = contentId();
        // The box's only child is the content, or none when there is no content id.
        return id.isEmpty() ? QStringList() : QStringList{id};
    });
    attachBox(box);
    return box;
}

void ContainerControl::updateNativeView(QQuickItem* view) {
    // Nothing to draw: the rectangle is removed; deleting a null pointer does nothing.
    const bool filled = m_bgColor.alpha() > 0 || m_borderWidth > 0;
    if (!filled) {
        delete m_fill.data();
        return;
    }
    auto* rect = static_cast<QQuickRectangle*>(m_fill.data());
    if (!rect) {
        rect = new QQuickRectangle(view);
        // Stacked before the first child so the background draws under the content.
        rect->stackBefore(view->childItems().constFirst());
        // The rectangle fills the whole box.
        layout::Box::params(rect, true)->setFill(true);
        m_fill = rect;
        m_fillOutlined = false;
        // A circle's radius follows the box's size.
        auto round = [this, rect] {
            if (m_circle) {
                rect->setRadius(std::min(rect->width(), rect->height()) / 2);
            }
        };
        connect(rect, &QQuickItem::widthChanged, rect, round);
        connect(rect, &QQuickItem::heightChanged, rect, round);
    }
    rect->setColor(m_bgColor);
    // A circle's radius is half the smaller side; e.g. 100 by 60 gives 30.
    rect->setRadius(m_circle ? std::min(rect->width(), rect->height()) / 2 : m_radius);
    // The rectangle's pen is made on first use: only for a border.
    if (m_borderWidth > 0 || m_fillOutlined) {
        rect->border()->setWidth(m_borderWidth);
        rect->border()->setColor(m_borderColor);
        // Once a border has been drawn, later updates keep writing width and colour, so a removed
        // border goes back to width 0.
        m_fillOutlined = true;
    }
}

void ContainerControl::attachBox(QQuickItem* box) {
    // Stores the box and applies the decoded values to it at once.
    m_box = box;
    applyToBox();
}

void ContainerControl::applyToBox() {
    auto* box = qobject_cast<layout::ContainerBox*>(m_box.data());
    if (!box) {
        return;
    }
    box->setBoxWidth(m_width);
    box->setBoxHeight(m_height);
    box->setPadding({m_leftPadding, m_topPadding, m_rightPadding, m_bottomPadding});
    box->setMargin({m_leftMargin, m_topMargin, m_rightMargin, m_bottomMargin});
    box->setAlignmentX(m_alignmentX);
    box->setAlignmentY(m_alignmentY);
    box->setClip(m_clip);
    // With ignoreinteractions the box is disabled and takes no input.
    box->setEnabled(!m_ignoreInteractions);
    box->setAnimationDuration(m_animationMs);
    box->setAnimationEasing(m_animationCurve);
}

void ContainerControl::click() {
    // A disabled container ignores clicks entirely.
    if (disabled()) {
        return;
    }
    const Control& c = control();
    debugPrint("Container " + c.id + " clicked!");
    const std::string url = c.attrString("url", "");
    // A url is opened, and the click event is still sent when onclick is set too.
    if (!url.empty()) {
        UrlLauncher().launch(QString::fromStdString(url),
                             QString::fromStdString(c.attrString("urltarget", "")), false);
    }
    if (c.attrBool("onclick", false)) {
        triggerEvent(QStringLiteral("click"));
    }
}

void ContainerControl::tapDown(qreal lx, qreal ly, qreal gx, qreal gy) {
    if (!disabled() && control().attrBool("ontapdown", false)) {
        // The local and global positions are sent as JSON, e.g. {"lx":3,"ly":4,"gx":103,"gy":204}.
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
        // The event data is "true" on enter and "false" on leave.
        triggerEvent(QStringLiteral("hover"), entered ? "true" : "false");
    }
}

void ContainerControl::animationEnded() {
    // Sent without the disabled check the other handlers make.
    if (control().attrBool("onanimationend", false)) {
        triggerEvent(QStringLiteral("animation_end"), QStringLiteral("container"));
    }
}

} // namespace torvo
