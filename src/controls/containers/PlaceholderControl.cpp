/*
 * Decodes the placeholder's colour, stroke width and fallback size, and reports the id of the
 * child to show. It also registers CrossedBox as a QML type at application start; CrossedBox is
 * the painted item that draws the frame and its diagonals, and it schedules a repaint on each of
 * its change signals.
 */
#include "PlaceholderControl.h"

#include "decode/Color.h"
#include "factory/ControlRegistry.h"

#include <QPainter>
#include <QQmlEngine>

namespace torvo {

namespace {
void registerTypes() {
    qmlRegisterType<CrossedBox>("Torvo.Controls", 1, 0, "CrossedBox");
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerTypes)

TORVO_REGISTER_CONTROL(PlaceholderControl, "qrc:/torvo/controls/containers/PlaceholderControl.qml",
                       "placeholder")

QString PlaceholderControl::childId() const {
    // The first visible child in order is used; when no child is visible, the id is empty.
    for (const ControlPtr& child : children()) {
        if (child->isVisible()) {
            return QString::fromStdString(child->id);
        }
    }
    return {};
}

std::optional<QString> PlaceholderControl::decode() {
    logBuild("Placeholder");
    const Control& c = control();
    auto color = parseColor(attr("color"), colorScheme());
    if (!color) {
        return QString::fromStdString(color.error().message);
    }
    // Without a colour attribute, the view gets RGB 69, 90, 100, the same value the member starts
    // with.
    m_color = *color ? (*color)->toQColor() : QColor(69, 90, 100);
    auto number = [&](const char* name, double fallback) {
        const double v = c.attrDouble(name, fallback);
        return std::isfinite(v) ? std::max(0.0, v) : fallback;
    };
    m_strokeWidth = number("strokewidth", 2);
    m_fallbackWidth = number("fallbackwidth", 400);
    m_fallbackHeight = number("fallbackheight", 400);
    return std::nullopt;
}

CrossedBox::CrossedBox(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setAntialiasing(true);
    connect(this, &CrossedBox::changed, this, [this] { update(); });
}

void CrossedBox::paint(QPainter* painter) {
    painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(m_color, m_strokeWidth);
    painter->setPen(pen);
    // Insetting by half the stroke keeps the whole line inside the item: with a width of 2 on a
    // 100 by 50 item, the frame runs from (1,1) to (99,49).
    const qreal half = m_strokeWidth / 2;
    const QRectF r = QRectF(0, 0, width(), height()).adjusted(half, half, -half, -half);
    painter->drawRect(r);
    painter->drawLine(r.topLeft(), r.bottomRight());
    painter->drawLine(r.topRight(), r.bottomLeft());
}

} // namespace torvo
