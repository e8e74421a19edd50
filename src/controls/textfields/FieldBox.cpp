/*
 * Lays out a text field's view around its first layout child, the editor. It picks a width,
 * measures the editor at exactly that width and places it at the origin with the measured size.
 * The box is registered as a QML type when the application starts.
 */
#include "FieldBox.h"

#include <QCoreApplication>
#include <QtQml/qqml.h>
#include <cmath>

namespace torvo {

using layout::BoxConstraints;

void FieldBox::setDefaultWidth(bool on) {
    // The relayout and the signal happen only when the value actually changes.
    if (on != m_defaultWidth) {
        m_defaultWidth = on;
        markNeedsLayout();
        emit changed();
    }
}

void FieldBox::setFillHeight(bool on) {
    if (on != m_fillHeight) {
        m_fillHeight = on;
        markNeedsLayout();
        emit changed();
    }
}

QSizeF FieldBox::measureContent(const BoxConstraints& c) {
    const QList<QQuickItem*> children = layoutChildren();
    QQuickItem* editor = children.isEmpty() ? nullptr : children.first();
    qreal width = 0;
    if (c.hasBoundedWidth()) {
        width = c.maxWidth;
    } else if (m_defaultWidth) {
        // Only reached when the width is unbounded, so the default width is still clamped by the
        // constraints.
        width = c.constrainWidth(kDefaultWidth);
    } else {
        width =
            c.constrainWidth(editor ? measureItem(editor, BoxConstraints::unbounded()).width() : 0);
    }
    BoxConstraints inner{width, width, c.minHeight, c.maxHeight};
    if (m_fillHeight && c.hasBoundedHeight()) {
        // Raising the minimum height to the maximum forces the editor to the full allowed height.
        inner.minHeight = c.maxHeight;
    }
    // Without an editor the box takes the smallest size the inner constraints allow.
    const QSizeF size = editor ? measureItem(editor, inner) : inner.smallest();
    if (editor) {
        place(editor, QRectF(QPointF(), size));
    }
    return size;
}

void FieldBox::registerTypes() {
    qmlRegisterType<FieldBox>("Torvo.Controls.TextFields", 1, 0, "FieldBox");
}

} // namespace torvo

// The views import the type; register it before any engine loads one.
static void registerTextFieldTypes() {
    torvo::FieldBox::registerTypes();
}
Q_COREAPP_STARTUP_FUNCTION(registerTextFieldTypes)
