/*
 * Paints a bottom bar's surface as one filled path. The static outline starts from the full
 * rectangle of the given size and subtracts a circle or a rounded rectangle around the docked
 * button. paint fills that outline with the bar's colour.
 */
#include "NotchedBar.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace torvo {

NotchedBar::NotchedBar(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    // Every property notifies through the same changed signal, so any property change repaints.
    connect(this, &NotchedBar::changed, this, [this] { update(); });
}

QPainterPath NotchedBar::outline(QSizeF size, const QString& notch, QRectF notchRect, qreal margin,
                                 qreal buttonRadius) {
    QPainterPath bar;
    bar.addRect(QRectF(QPointF(), size));
    // An empty button rectangle or any notch other than "circular" or "auto" gives the plain
    // rectangle.
    if (notchRect.isEmpty() ||
        (notch != QLatin1String("circular") && notch != QLatin1String("auto")))
        return bar;
    margin = std::isfinite(margin) ? std::max<qreal>(0, margin) : 0;
    QPainterPath cut;
    if (notch == QLatin1String("circular")) {
        // The circle covers the button's longer side: a 56 by 40 button with margin 4 gets radius
        // 28 + 4 = 32 around its centre.
        const qreal r = std::max(notchRect.width(), notchRect.height()) / 2 + margin;
        cut.addEllipse(notchRect.center(), r, r);
    } else {
        const QRectF r = notchRect.adjusted(-margin, -margin, margin, margin);
        // Capped at half the widened height: a 40-high button with margin 4 and radius 30 asks for
        // 34 and gets 24.
        const qreal radius = std::clamp<qreal>(buttonRadius + margin, 0, r.height() / 2);
        cut.addRoundedRect(r, radius, radius);
    }
    return bar.subtracted(cut);
}

void NotchedBar::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(outline(size(), m_notch, m_notchRect, m_notchMargin, m_buttonRadius),
                      m_color);
}

} // namespace torvo
