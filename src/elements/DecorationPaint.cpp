/*
 * Paints a BoxDecoration in a Qt Quick item, in layers: shadows, then gradient or colour, then the
 * image clipped to the outline, then the border. boxPath builds the outline that every layer
 * shares. gradientBrush turns the decoration's gradient into a Qt brush over the item's rectangle.
 * fitted and pointIn place images and gradient points from alignments in the range -1 to 1. Any
 * change to the decoration, the fill colour or the dark flag emits decorationChanged, which
 * schedules a repaint.
 */
#include "elements/DecorationPaint.h"

#include <QImageReader>
#include <QPainter>
#include <QQmlEngine>
#include <QUrl>
#include <numbers>

namespace torvo {

namespace {

// Alignment -1 maps to the left or top edge and 1 to the right or bottom edge. For example, x -1
// in a rect from 0 to 100 gives 0, and x 0 gives 50.
QPointF pointIn(const Alignment& a, const QRectF& r) {
    return {r.center().x() + a.x * r.width() / 2, r.center().y() + a.y * r.height() / 2};
}

QRectF fitted(QSizeF image, const QRectF& box, std::optional<BoxFit> fit, const Alignment& a) {
    QSizeF size = image;
    // No fit given means scaleDown.
    switch (fit.value_or(BoxFit::scaleDown)) {
    case BoxFit::fill:
        size = box.size();
        break;
    case BoxFit::contain:
        size = image.scaled(box.size(), Qt::KeepAspectRatio);
        break;
    case BoxFit::cover:
        size = image.scaled(box.size(), Qt::KeepAspectRatioByExpanding);
        break;
    case BoxFit::fitWidth:
        // The max with 1 guards the division against a zero-width image.
        size = image * (box.width() / std::max(1.0, image.width()));
        break;
    case BoxFit::fitHeight:
        size = image * (box.height() / std::max(1.0, image.height()));
        break;
    case BoxFit::none:
        break;
    case BoxFit::scaleDown:
        // scaleDown only shrinks, and only when the image overflows the box; otherwise the natural
        // size is kept.
        if (image.width() > box.width() || image.height() > box.height()) {
            size = image.scaled(box.size(), Qt::KeepAspectRatio);
        }
        break;
    }
    // Spare space is divided by the alignment. For example, a 40-wide image in a 100-wide box with
    // x 0 starts at 30.
    return QRectF(QPointF(box.x() + (box.width() - size.width()) * (a.x + 1) / 2,
                          box.y() + (box.height() - size.height()) * (a.y + 1) / 2),
                  size);
}

// Image bytes and local files of a decoration; network images are shown by the
// views (Qt Quick loads them asynchronously).
QImage loadImage(const ImageSource& source) {
    switch (source.kind) {
    case ImageSource::Kind::memory:
        return QImage::fromData(source.bytes);
    case ImageSource::Kind::file:
        return QImage(source.location);
    case ImageSource::Kind::network:
        // Network images come back null, so paint skips them.
        return {};
    }
    return {};
}

} // namespace

QBrush gradientBrush(const Gradient& g, const QRectF& rect) {
    Result<std::vector<double>> safe = getSafeColorStops(g);
    // Stops that fail validation, or a gradient with no colours, fall back to a solid brush of the
    // first colour, or to transparent.
    if (!safe || g.colors.empty()) {
        return QBrush(g.colors.empty() ? QColor(Qt::transparent) : g.colors.front().toQColor());
    }
    QGradientStops stops;
    // Pairs colours with stops up to the shorter of the two lists, with positions clamped to 0..1.
    for (std::size_t i = 0; i < g.colors.size() && i < safe->size(); ++i) {
        stops.append({std::clamp((*safe)[i], 0.0, 1.0), g.colors[i].toQColor()});
    }
    // Any other tile mode uses pad spread.
    const QGradient::Spread spread = g.tileMode == TileMode::repeated ? QGradient::RepeatSpread
                                     : g.tileMode == TileMode::mirror ? QGradient::ReflectSpread
                                                                      : QGradient::PadSpread;
    // Radii are fractions of the shorter side. For example, radius 0.5 in a 200 by 100 rect is 50.
    const qreal shorter = std::min(rect.width(), rect.height());
    QBrush brush;
    switch (g.kind) {
    case GradientKind::linear: {
        QLinearGradient q(pointIn(g.begin, rect), pointIn(g.end, rect));
        q.setStops(stops);
        q.setSpread(spread);
        brush = QBrush(q);
        break;
    }
    case GradientKind::radial: {
        const QPointF center = pointIn(g.center, rect);
        QRadialGradient q(center, g.radius * shorter, g.focal ? pointIn(*g.focal, rect) : center,
                          g.focalRadius * shorter);
        q.setStops(stops);
        q.setSpread(spread);
        brush = QBrush(q);
        break;
    }
    case GradientKind::sweep: {
        // Qt's conical gradient turns counter-clockwise from its angle; a sweep turns
        // clockwise from its start angle to its end angle.
        QConicalGradient q(pointIn(g.center, rect), -g.startAngle * 180 / std::numbers::pi);
        // The span is the swept fraction of a full turn, kept above zero. Each stop t moves to 1 -
        // t*span, and prepending keeps the positions ascending. For example, angles 0 to pi give
        // span 0.5, so stops 0 and 1 land at 1 and 0.5.
        const qreal span = std::max(1e-6, (g.endAngle - g.startAngle) / (2 * std::numbers::pi));
        QGradientStops turned;
        for (const QGradientStop& s : stops) {
            turned.prepend({std::clamp(1 - s.first * span, 0.0, 1.0), s.second});
        }
        q.setStops(turned);
        brush = QBrush(q);
        break;
    }
    }
    // The rotation turns about the rect's centre.
    if (g.rotation) {
        QTransform t;
        t.translate(rect.center().x(), rect.center().y());
        t.rotateRadians(*g.rotation);
        t.translate(-rect.center().x(), -rect.center().y());
        brush.setTransform(t);
    }
    return brush;
}

QPainterPath boxPath(const QRectF& rect, BoxShape shape, const BorderRadius& r) {
    QPainterPath path;
    if (shape == BoxShape::circle) {
        // A circle uses the shorter side, centred in the rect.
        const qreal d = std::min(rect.width(), rect.height());
        path.addEllipse(QRectF(rect.center() - QPointF(d / 2, d / 2), QSizeF(d, d)));
        return path;
    }
    // Radii are clamped to half the shorter side so corners cannot cross. For example, 15 on a 40
    // by 20 rect becomes 10.
    const qreal limit = std::min(rect.width(), rect.height()) / 2;
    const qreal tl = std::clamp(r.topLeft, 0.0, limit), tr = std::clamp(r.topRight, 0.0, limit),
                bl = std::clamp(r.bottomLeft, 0.0, limit),
                br = std::clamp(r.bottomRight, 0.0, limit);
    if (tl == 0 && tr == 0 && bl == 0 && br == 0) {
        path.addRect(rect);
        return path;
    }
    // The path runs clockwise from the top edge; each arc sweeps -90 degrees around its corner.
    path.moveTo(rect.left() + tl, rect.top());
    path.lineTo(rect.right() - tr, rect.top());
    path.arcTo(QRectF(rect.right() - 2 * tr, rect.top(), 2 * tr, 2 * tr), 90, -90);
    path.lineTo(rect.right(), rect.bottom() - br);
    path.arcTo(QRectF(rect.right() - 2 * br, rect.bottom() - 2 * br, 2 * br, 2 * br), 0, -90);
    path.lineTo(rect.left() + bl, rect.bottom());
    path.arcTo(QRectF(rect.left(), rect.bottom() - 2 * bl, 2 * bl, 2 * bl), 270, -90);
    path.lineTo(rect.left(), rect.top() + tl);
    path.arcTo(QRectF(rect.left(), rect.top(), 2 * tl, 2 * tl), 180, -90);
    path.closeSubpath();
    return path;
}

DecorationPaint::DecorationPaint(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // fillColor and dark also notify through decorationChanged, so a change to any of the three
    // repaints.
    connect(this, &DecorationPaint::decorationChanged, this, [this] { update(); });
}

QVariant DecorationPaint::decoration() const {
    return m_decoration ? QVariant::fromValue(*m_decoration) : QVariant();
}

void DecorationPaint::setDecoration(const QVariant& decoration) {
    std::optional<BoxDecoration> d;
    // A value that does not convert to a decoration clears it; the signal fires only when the
    // stored value actually changes.
    if (decoration.canConvert<BoxDecoration>()) {
        d = decoration.value<BoxDecoration>();
    }
    if (d != m_decoration) {
        m_decoration = std::move(d);
        emit decorationChanged();
    }
}

void DecorationPaint::paint(QPainter* painter) {
    const Brightness brightness = m_dark ? Brightness::dark : Brightness::light;
    const QRectF rect(0, 0, width(), height());
    // With no decoration, an empty default one is painted.
    const BoxDecoration d = m_decoration.value_or(BoxDecoration{});
    const BorderRadius radius = d.borderRadius.value_or(BorderRadius{});
    const QPainterPath path = boxPath(rect, d.shape, radius);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);

    for (const BoxShadow& s : d.shadows.value_or(std::vector<BoxShadow>{})) {
        // The blur is drawn as a few widening layers of the shadow's colour.
        const QRectF base = rect.translated(s.offset).adjusted(-s.spreadRadius, -s.spreadRadius,
                                                               s.spreadRadius, s.spreadRadius);
        QColor color = s.color.toQColor(brightness);
        const int layers = s.blurRadius > 0 ? 4 : 1;
        color.setAlphaF(color.alphaF() / layers);
        for (int i = 0; i < layers; ++i) {
            const qreal grow = layers == 1 ? 0 : s.blurRadius * (i + 0.5) / layers;
            const BorderRadius r{radius.topLeft + grow, radius.topRight + grow,
                                 radius.bottomLeft + grow, radius.bottomRight + grow};
            painter->fillPath(boxPath(base.adjusted(-grow, -grow, grow, grow), d.shape, r), color);
        }
    }

    // fillColor wins over the decoration's colour, and a gradient wins over both.
    const QColor fill = m_fillColor.isValid() ? m_fillColor
                        : d.color             ? d.color->toQColor(brightness)
                                              : QColor();
    if (d.gradient) {
        painter->fillPath(path, gradientBrush(*d.gradient, rect));
    } else if (fill.isValid() && fill.alpha() > 0) {
        painter->fillPath(path, fill);
    }

    if (d.image) {
        const QImage image = loadImage(d.image->source);
        if (!image.isNull()) {
            painter->save();
            painter->setClipPath(path);
            painter->setOpacity(std::clamp(d.image->opacity, 0.0, 1.0));
            // Scale divides the pixel size; for example, a 200 px image at scale 2 is laid out as
            // 100. The max keeps the divisor positive.
            const QSizeF natural = QSizeF(image.size()) / std::max(0.01, d.image->scale);
            const QRectF target = fitted(natural, rect, d.image->fit, d.image->alignment);
            if (d.image->repeat == ImageRepeat::noRepeat) {
                painter->drawImage(target, image);
            } else {
                const bool x = d.image->repeat != ImageRepeat::repeatY;
                const bool y = d.image->repeat != ImageRepeat::repeatX;
                // A minimum tile size of 1 keeps the tiling loops advancing.
                const qreal w = std::max(1.0, target.width()), h = std::max(1.0, target.height());
                // Steps back whole tiles from the target so the tiles cover the rect's leading
                // edge. For example, target x 30 with w 50 starts at -20. An axis that does not
                // repeat runs only once.
                const qreal x0 =
                    x ? target.x() - std::ceil((target.x() - rect.x()) / w) * w : target.x();
                const qreal y0 =
                    y ? target.y() - std::ceil((target.y() - rect.y()) / h) * h : target.y();
                for (qreal ty = y0; ty < (y ? rect.bottom() : y0 + 1); ty += h) {
                    for (qreal tx = x0; tx < (x ? rect.right() : x0 + 1); tx += w) {
                        painter->drawImage(QRectF(tx, ty, w, h), image);
                    }
                }
            }
            painter->restore();
        }
    }

    if (d.border) {
        const Border& b = *d.border;
        // One stroke is used only when all four sides are equal.
        const bool uniform = b.top == b.right && b.top == b.bottom && b.top == b.left;
        if (uniform && b.top.style != BorderStyle::none && b.top.width > 0) {
            // One stroke along the outline, inside it by default (stroke align -1).
            const qreal w = b.top.width;
            // Stroke align -1 insets by half the width so the stroke lies inside, 0 centres it on
            // the outline, and 1 draws it outside. For example, width 4 at -1 insets by 2. The
            // radii shrink by the same inset, floored at 0.
            const qreal inset = w / 2 * (-b.top.strokeAlign);
            const BorderRadius r{std::max(0.0, radius.topLeft - inset),
                                 std::max(0.0, radius.topRight - inset),
                                 std::max(0.0, radius.bottomLeft - inset),
                                 std::max(0.0, radius.bottomRight - inset)};
            QPen pen(b.top.color.toQColor(brightness), w);
            pen.setJoinStyle(Qt::MiterJoin);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(boxPath(rect.adjusted(inset, inset, -inset, -inset), d.shape, r));
            painter->setPen(Qt::NoPen);
        } else {
            // Sides of their own: each a band along its edge.
            auto side = [&](const BorderSide& s, const QRectF& band) {
                if (s.style != BorderStyle::none && s.width > 0) {
                    painter->fillRect(band, s.color.toQColor(brightness));
                }
            };
            // Sides are rectangular bands without the shape or radii. The top and bottom bands
            // span the full width and overlap the side bands at the corners.
            side(b.top, QRectF(rect.left(), rect.top(), rect.width(), b.top.width));
            side(b.bottom,
                 QRectF(rect.left(), rect.bottom() - b.bottom.width, rect.width(), b.bottom.width));
            side(b.left, QRectF(rect.left(), rect.top(), b.left.width, rect.height()));
            side(b.right,
                 QRectF(rect.right() - b.right.width, rect.top(), b.right.width, rect.height()));
        }
    }
}

} // namespace torvo
