/*
 * Paints two effects onto QQuickPaintedItems: a soft shadow behind a rounded rectangle and a
 * clipped circle that grows outward. KitShadow draws two black rounded-rectangle layers, blurs the
 * alpha channel of each, lays them onto a cached image at fixed opacities, and then tints the
 * result with its color. It rebuilds that cache only after a size or property change. KitRipple
 * keeps no cache and draws its circle on every paint. The setters of both ignore equal values;
 * otherwise they request a repaint and emit changed.
 */
#include "KitPainters.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace torvo {
namespace {

// Three box blurs approximate a Gaussian blur of the alpha channel.
void blurAlpha(QImage& image, int radius) {
    // A radius below 1 would give a window of one sample, so the image is left unchanged.
    if (radius < 1)
        return;
    const int w = image.width(), h = image.height();
    // The line is copied out first, so the sliding sums read the original values and not averages
    // that were already written back.
    std::vector<int> line(std::max(w, h));
    auto pass = [&](bool horizontal) {
        const int n = horizontal ? w : h, lines = horizontal ? h : w;
        for (int l = 0; l < lines; ++l) {
            auto at = [&](int i) -> uchar& {
                // Byte 3 of each 4-byte pixel is treated as alpha. A horizontal pass walks along
                // scan line l, and a vertical pass walks down column l.
                return horizontal ? image.scanLine(l)[i * 4 + 3] : image.scanLine(i)[l * 4 + 3];
            };
            for (int i = 0; i < n; ++i)
                line[i] = at(i);
            int sum = 0;
            // This is the starting window for position 0, clamped at the edge. For radius 2 it is
            // line[0] three times plus line[1] and line[2].
            for (int i = -radius; i <= radius; ++i)
                sum += line[std::clamp(i, 0, n - 1)];
            for (int i = 0; i < n; ++i) {
                // Each output is the mean of 2·radius+1 samples, which is 5 for radius 2.
                at(i) = uchar(sum / (2 * radius + 1));
                // The window slides by adding the sample that enters and removing the one that
                // leaves, with both indices clamped to the ends of the line.
                sum += line[std::min(i + radius + 1, n - 1)] - line[std::max(i - radius, 0)];
            }
        }
    };
    for (int k = 0; k < 3; ++k) {
        pass(true);
        pass(false);
    }
}

} // namespace

KitShadow::KitShadow(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void KitShadow::setElevation(qreal e) {
    // Clamping to 48 caps the margin at 96 pixels.
    e = std::clamp(e, 0.0, 48.0);
    if (e == elevation_)
        return;
    elevation_ = e;
    // Clearing the cache makes the next paint rebuild the shadow with the new value.
    cache_ = {};
    update();
    emit changed();
}

void KitShadow::setRadius(qreal r) {
    if (r == radius_)
        return;
    radius_ = r;
    cache_ = {};
    update();
    emit changed();
}

void KitShadow::setColor(const QColor& c) {
    if (c == color_)
        return;
    color_ = c;
    cache_ = {};
    update();
    emit changed();
}

void KitShadow::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The cached image has the old size, so it is dropped.
    cache_ = {};
}

void KitShadow::paint(QPainter* painter) {
    if (elevation_ <= 0 || width() <= 0 || height() <= 0 || color_.alpha() == 0)
        return;
    // The shadow reaches past the item; the painted area is the item's own, so the shadow is
    // drawn into an image with a margin and clipped by nothing: the item is sized by QML to
    // include the margin (see Elevation.qml), and the surface rectangle sits inside it.
    const int margin = int(std::ceil(elevation_ * 2));
    // The surface is the item less the margin on each side. Elevation 4 gives a margin of 8, so a
    // 100×60 item has an 84×44 surface.
    const QSizeF surface(width() - 2 * margin, height() - 2 * margin);
    if (surface.width() <= 0 || surface.height() <= 0)
        return;
    // The cache is rebuilt when it was cleared or when the size no longer matches the one it was
    // built for.
    if (cache_.isNull() || cacheSize_ != size()) {
        cache_ = QImage(int(std::ceil(width())), int(std::ceil(height())),
                        QImage::Format_ARGB32_Premultiplied);
        cache_.fill(Qt::transparent);
        auto layer = [&](qreal dy, qreal blur, qreal opacity) {
            // Each layer gets its own image, so its blur does not spread into the other layer.
            QImage img(cache_.size(), QImage::Format_ARGB32_Premultiplied);
            img.fill(Qt::transparent);
            {
                QPainter p(&img);
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(Qt::NoPen);
                p.setBrush(QColor(0, 0, 0, 255));
                p.drawRoundedRect(QRectF(QPointF(margin, margin + dy), surface), radius_, radius_);
            }
            // The box radius is half the blur amount, at least 1. At elevation 4, the key layer is
            // offset by 2 with blur 4, which gives radius 2.
            blurAlpha(img, std::max(1, int(blur / 2)));
            QPainter p(&cache_);
            p.setOpacity(opacity);
            p.drawImage(0, 0, img);
        };
        // Key light: offset down, sharper; ambient light: centred, softer.
        layer(std::max(1.0, elevation_ * 0.5), elevation_, 0.30);
        // At elevation 4 the ambient offset is max(0.5, 0.67) = 0.67 and its blur is max(1, 1.33)
        // = 1.33, which gives box radius 1.
        layer(std::max(0.5, elevation_ / 6), std::max(1.0, elevation_ / 3), 0.15);
        // Colorize with the shadow color.
        QPainter p(&cache_);
        // SourceIn keeps the alpha of both layers and replaces their black with color_, so a
        // change of color needs a rebuild.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(cache_.rect(), color_);
        cacheSize_ = size();
    }
    painter->drawImage(0, 0, cache_);
}

KitRipple::KitRipple(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
}

void KitRipple::setColor(const QColor& c) {
    if (c == color_)
        return;
    color_ = c;
    update();
    emit changed();
}

void KitRipple::setRadius(qreal r) {
    if (r == radius_)
        return;
    radius_ = r;
    update();
    emit changed();
}

void KitRipple::setCenter(const QPointF& p) {
    if (p == center_)
        return;
    center_ = p;
    update();
    emit changed();
}

// Values outside 0..1 are stored as given and are only clamped when painting.
void KitRipple::setProgress(qreal p) {
    if (p == progress_)
        return;
    progress_ = p;
    update();
    emit changed();
}

void KitRipple::paint(QPainter* painter) {
    if (progress_ <= 0 || width() <= 0 || height() <= 0)
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    // The corner radius is capped at half the shorter side, so the rounded clip stays valid.
    const qreal r = std::min({radius_, width() / 2, height() / 2});
    clip.addRoundedRect(QRectF(0, 0, width(), height()), r, r);
    painter->setClipPath(clip);
    // The circle reaches its full size at the distance to the farthest corner, so at progress 1 it
    // covers the whole item. For a 100×40 item with centre (10,10), that corner is (100,40) and
    // the reach is about 94.9.
    const qreal reach = std::max({std::hypot(center_.x(), center_.y()),
                                  std::hypot(width() - center_.x(), center_.y()),
                                  std::hypot(center_.x(), height() - center_.y()),
                                  std::hypot(width() - center_.x(), height() - center_.y())});
    painter->setPen(Qt::NoPen);
    painter->setBrush(color_);
    const qreal radius = reach * std::clamp(progress_, 0.0, 1.0);
    painter->drawEllipse(center_, radius, radius);
}

} // namespace torvo
