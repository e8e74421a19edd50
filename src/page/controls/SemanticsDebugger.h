#pragma once

#include <QQuickPaintedItem>
#include <QTimer>
#include <vector>

namespace torvo {

// The page's "showSemanticsDebugger": while `active`, draws the accessibility tree of its window
// over it: one outline per accessible element with its role and name, refreshed a few times a
// second. Turning it on turns the platform's accessibility support on.
class SemanticsDebugger : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // The number of elements drawn at the last refresh.
    Q_PROPERTY(int nodeCount READ nodeCount NOTIFY refreshed)
public:
    explicit SemanticsDebugger(QQuickItem* parent = nullptr);

    bool active() const { return m_active; }
    void setActive(bool active);
    int nodeCount() const { return int(m_nodes.size()); }
    void paint(QPainter* painter) override;

    // Collects the elements now.
    Q_INVOKABLE void refresh();

signals:
    void activeChanged();
    void refreshed();

private:
    struct Node {
        QRectF rect;
        QString label;
    };
    bool m_active = false;
    QTimer m_timer;
    std::vector<Node> m_nodes;
};

} // namespace torvo
