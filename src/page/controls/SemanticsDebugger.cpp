/*
 * Draws an outline and a label for each accessible element of its window. Turning it on enables Qt
 * accessibility and starts a 250 ms timer that calls refresh. refresh walks the accessibility tree
 * from the window and stores each element's rectangle in this item's coordinates, with its role
 * and name. paint draws the stored elements over a translucent white veil. Turning it off stops
 * the timer and clears the elements, so nothing is painted.
 */
#include "SemanticsDebugger.h"

#include <QAccessible>
#include <QPainter>
#include <QQuickWindow>

namespace torvo {

namespace {

// Only these roles get a label. Any other role gives an empty string, and such an element is kept
// only when it has an accessible name.
QString roleName(QAccessible::Role role) {
    switch (role) {
    case QAccessible::Button:
        return QStringLiteral("button");
    case QAccessible::StaticText:
        return QStringLiteral("text");
    case QAccessible::EditableText:
        return QStringLiteral("text field");
    case QAccessible::CheckBox:
        return QStringLiteral("check box");
    case QAccessible::RadioButton:
        return QStringLiteral("radio");
    case QAccessible::Slider:
        return QStringLiteral("slider");
    case QAccessible::Graphic:
        return QStringLiteral("image");
    case QAccessible::Heading:
        return QStringLiteral("heading");
    case QAccessible::Link:
        return QStringLiteral("link");
    case QAccessible::PageTab:
        return QStringLiteral("tab");
    case QAccessible::ListItem:
        return QStringLiteral("list item");
    default:
        return {};
    }
}

} // namespace

SemanticsDebugger::SemanticsDebugger(QQuickItem* parent) : QQuickPaintedItem(parent) {
    // Accepting no mouse buttons lets clicks pass through to the items underneath.
    setAcceptedMouseButtons(Qt::NoButton);
    m_timer.setInterval(250);
    connect(&m_timer, &QTimer::timeout, this, &SemanticsDebugger::refresh);
}

void SemanticsDebugger::setActive(bool active) {
    if (active == m_active)
        return;
    m_active = active;
    if (active) {
        QAccessible::setActive(true);
        m_timer.start();
        refresh();
    } else {
        m_timer.stop();
        m_nodes.clear();
        update();
        emit refreshed();
    }
    emit activeChanged();
}

void SemanticsDebugger::refresh() {
    m_nodes.clear();
    QQuickWindow* w = window();
    QAccessibleInterface* root = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    if (root) {
        // A depth-first walk with an explicit stack. Children are pushed in reverse so the first
        // child is visited first. The walk stops once 2000 elements have been collected, not 2000
        // visited.
        std::vector<QAccessibleInterface*> stack{root};
        while (!stack.empty() && m_nodes.size() < 2000) {
            QAccessibleInterface* node = stack.back();
            stack.pop_back();
            for (int i = node->childCount() - 1; i >= 0; --i)
                if (QAccessibleInterface* child = node->child(i); child && child->isValid())
                    stack.push_back(child);
            // Children are pushed before this check, so visible descendants of the root or of an
            // invisible node are still listed.
            if (node == root || node->state().invisible)
                continue;
            const QString name = node->text(QAccessible::Name);
            const QString role = roleName(node->role());
            if (name.isEmpty() && role.isEmpty())
                continue;
            const QRect global = node->rect();
            // The accessible rectangle is in global coordinates. Its corner is mapped through the
            // window into this item, and its size is kept as given.
            const QRectF local(mapFromScene(w->mapFromGlobal(global.topLeft())), global.size());
            if (local.isEmpty())
                continue;
            QString label = role;
            if (!name.isEmpty())
                label += (label.isEmpty() ? QString() : QStringLiteral(": ")) + name;
            m_nodes.push_back({local, label});
        }
    }
    update();
    emit refreshed();
}

void SemanticsDebugger::paint(QPainter* painter) {
    if (m_nodes.empty())
        return;
    // The veil of alpha 200 fades the page so the outlines and labels stand out.
    painter->fillRect(boundingRect(), QColor(255, 255, 255, 200));
    QFont font = painter->font();
    font.setPixelSize(10);
    painter->setFont(font);
    for (const Node& n : m_nodes) {
        painter->setPen(QPen(QColor(0x7f, 0x7f, 0x7f), 1));
        // The half-pixel inset keeps the 1 px pen inside the element's rectangle.
        painter->drawRect(n.rect.adjusted(0.5, 0.5, -0.5, -0.5));
        painter->setPen(Qt::black);
        painter->drawText(n.rect.adjusted(2, 1, -2, -1), Qt::AlignCenter | Qt::TextWordWrap,
                          n.label);
    }
}

} // namespace torvo
