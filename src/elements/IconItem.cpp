/*
 * Draws an icon glyph in its own font, centred in the item, over optional hard or blurred shadows.
 * The icon comes from a JSON state map chosen by the current widget-state bits, or else from the
 * plain name. setName, setStateIcons and setWidgetStates each call resolve, which picks the icon
 * and passes it to setIcon, which then repaints. A state map that decodes takes precedence over
 * the name.
 */
#include "elements/IconItem.h"

#include "elements/Blur.h"

#include <QPainter>
#include <cmath>

namespace torvo {

IconItem::IconItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setImplicitSize(size_, size_);
    setAntialiasing(true);
}

void IconItem::setName(const QString& name) {
    if (name == name_)
        return;
    name_ = name;
    resolve();
}

void IconItem::setStateIcons(const QString& json) {
    if (json == stateIcons_)
        return;
    stateIcons_ = json;
    error_.clear();
    stateMap_.reset();
    if (!json.isEmpty()) {
        std::string text = json.toStdString();
        // On a parse error the message is kept in error_ and stateMap_ stays empty, so resolve
        // falls back to the name.
        auto map = parseWidgetStateIcon(std::string_view(text));
        if (map)
            stateMap_ = *map;
        else
            error_ = QString::fromStdString(map.error().message);
    }
    resolve();
}

// Bit i stands for the WidgetState of value i; for example, 1 << 2 is pressed.
void IconItem::setWidgetStates(int states) {
    if (states == widgetStates_)
        return;
    widgetStates_ = states;
    resolve();
}

void IconItem::setColor(const QColor& color) {
    if (color == color_)
        return;
    color_ = color;
    emit colorChanged();
    update();
}

void IconItem::setShadows(const QVariantList& shadows) {
    if (shadows == shadows_)
        return;
    shadows_ = shadows;
    // Shadow changes are announced through colorChanged.
    emit colorChanged();
    update();
}

void IconItem::setIconSize(qreal size) {
    // Non-finite or negative sizes become 0, and paint draws nothing at size 0.
    if (!std::isfinite(size) || size < 0)
        size = 0;
    if (size == size_)
        return;
    size_ = size;
    setImplicitSize(size_, size_);
    emit iconSizeChanged();
    update();
}

void IconItem::setIcon(std::optional<Icon> icon) {
    icon_ = icon;
    emit iconChanged();
    update();
}

void IconItem::resolve() {
    if (stateMap_) {
        WidgetStates states;
        for (int i = 0; i < widgetStateCount; ++i)
            if (widgetStates_ & (1 << i))
                states.set(WidgetState(i));
        const auto& entry = stateMap_->resolve(states);
        // With no matching entry, the item shows no icon.
        setIcon(entry ? *entry : std::nullopt);
        return;
    }
    std::string name = name_.toStdString();
    setIcon(name.empty() ? std::nullopt : parseIcon(std::string_view(name)));
}

void IconItem::paint(QPainter* painter) {
    if (!icon_ || size_ <= 0)
        return;
    QFont font(icon_->family());
    // The pixel size is rounded and kept between 1 and 4096.
    font.setPixelSize(std::max(1, int(std::lround(std::min<qreal>(size_, 4096)))));
    painter->setFont(font);
    for (const QVariant& v : shadows_) {
        const QVariantMap shadow = v.toMap();
        const QPointF offset(shadow.value("x").toReal(), shadow.value("y").toReal());
        if (!std::isfinite(offset.x()) || !std::isfinite(offset.y()))
            continue;
        const QColor color = shadow.value("color").value<QColor>();
        // The blur is capped at 500 before conversion. A sigma of 0 draws a sharp shadow directly.
        const double sigma = sigmaOfBlurRadius(std::min(shadow.value("blur").toDouble(), 500.0));
        if (!(sigma > 0)) {
            painter->setPen(color);
            painter->drawText(boundingRect().translated(offset), Qt::AlignCenter, icon_->text());
            continue;
        }
        // A soft shadow: the glyph drawn into a layer, blurred.
        const QSize size = boundingRect().size().toSize().boundedTo(QSize(4096, 4096));
        if (size.isEmpty())
            continue;
        QImage layer(size, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        {
            QPainter p(&layer);
            p.setRenderHints(painter->renderHints());
            p.setFont(font);
            p.setPen(color);
            p.drawText(QRectF(QPointF(), QSizeF(size)).translated(offset), Qt::AlignCenter,
                       icon_->text());
        }
        // Drawn at the origin because the offset is already inside the layer.
        painter->drawImage(QPointF(), gaussianBlur(layer, sigma, sigma, TileMode::decal));
    }
    // The glyph itself is drawn last, over its shadows.
    painter->setPen(color_);
    painter->drawText(boundingRect(), Qt::AlignCenter, icon_->text());
}

} // namespace torvo
