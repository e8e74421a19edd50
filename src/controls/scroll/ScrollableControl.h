#pragma once

#include "factory/ControlObject.h"
#include "layout/LayoutBox.h"
#include "page/scroll/ScrollController.h"
#include "page/scroll/ScrollLogic.h"

#include <QPointer>
#include <memory>

class QQuickFlickable;

namespace torvo {

class ScrollNotificationControl;

// Scrolling shared by every control that scrolls its content: column, row, view, list view and
// grid view. QML type `Scrollable` of `import Torvo.Scroll` (registered with the controls).
//
// It reads from the host control (`control`): "scroll" (the mode), "autoScroll", "method" (the
// "scroll_to" request, written back as "" once taken) and "onScroll"/"onScrollInterval" (the
// throttled "onScroll" events, see ScrollNotificationControl).
//
// Two ways to use it:
//
// * Around a content box (column, row, view): the single child is the content.
//       Scrollable { control: root.control; axis: root.control.scrollAxis; FlexBox { ... } }
//   With no scroll mode the content is laid out exactly as if the Scrollable were not there.
//   With a mode the content moves into a clipped Flickable viewport: it is laid out at the
//   viewport's cross-axis size (the available one, or its own when unbounded) and its own extent
//   along `axis`; the Scrollable takes the available size along the axis (the content's when
//   smaller), and a scroll bar along the far edge as the mode says.
//
// * Driving a list (list view, grid view): the single child is the list's own Flickable
//   (a ListView or GridView) and `flickable` names it. The Scrollable gives the list the
//   biggest allowed size, or the list's content extent on an unbounded main axis (shrinking to
//   its content), and adds the scroll bar of the mode (the list scrolls with any mode).
class ScrollableControl : public layout::LayoutBox {
    Q_OBJECT
    Q_PROPERTY(torvo::ControlObject* control READ control WRITE setControl NOTIFY controlChanged)
    Q_PROPERTY(int axis READ axis WRITE setAxis NOTIFY axisChanged)
    Q_PROPERTY(QQuickItem* flickable READ flickable WRITE setFlickable NOTIFY flickableChanged)
    Q_PROPERTY(QString logName READ logName WRITE setLogName)
    Q_PROPERTY(bool scrolling READ scrolling NOTIFY modeChanged)
    // The content is scrolled away from its start.
    Q_PROPERTY(bool scrolledUnder READ scrolledUnder NOTIFY scrolledUnderChanged)
public:
    explicit ScrollableControl(QQuickItem* parent = nullptr);
    ~ScrollableControl() override;

    ControlObject* control() const { return m_control; }
    void setControl(ControlObject* control);
    // layout::Box::Vertical or layout::Box::Horizontal.
    int axis() const { return m_axis; }
    void setAxis(int axis);
    // The external Flickable (list and grid); null when wrapping a content box.
    QQuickItem* flickable() const { return m_external; }
    void setFlickable(QQuickItem* flickable);
    // When set, the constraints of each layout are logged as "<logName> constraints.maxWidth: ".
    QString logName() const { return m_logName; }
    void setLogName(const QString& name) { m_logName = name; }

    ScrollMode mode() const { return m_mode; }
    // Whether the content scrolls (a mode is set, or a list is driven).
    bool scrolling() const;
    // The Flickable that scrolls now (own viewport or the list); null when not scrolling.
    QQuickItem* viewport() const;
    ScrollController& controller() { return m_controller; }
    bool scrolledUnder() const { return m_scrolledUnder; }
    // The scroll bar item; null when the mode shows none.
    QQuickItem* scrollBar() const { return m_bar; }

    // Scrolls so that `item` (inside this scrollable's content) starts at the viewport's start.
    void reveal(QQuickItem* item, int durationMs, const QEasingCurve& curve);
    // Brings `item` into view through every scrollable that encloses it, innermost first.
    static void revealInAll(QQuickItem* item, int durationMs, const QEasingCurve& curve);

signals:
    void controlChanged();
    void axisChanged();
    void flickableChanged();
    void modeChanged();
    void scrolledUnderChanged();

protected:
    QSizeF measureContent(const layout::BoxConstraints& c) override;
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    bool vertical() const { return m_axis == layout::Box::Vertical; }
    // The thumb's thickness: 4 on iOS and Android, else the desktop's 6.
    qreal barThickness() const { return m_mobile ? 4 : 6; }
    void readControl();
    void applyMode();
    void ensureBar(bool wanted);
    QQuickItem* findContent() const;
    void watchContent();
    // Runs `fn` once the layout of this frame is done (the extents are current).
    void afterLayout(std::function<void()> fn);
    void flushLayout();
    void runPending();
    void executeMethod(const std::string& text);

    QPointer<ControlObject> m_control;
    QMetaObject::Connection m_controlConnection;
    int m_axis = layout::Box::Vertical;
    QString m_logName;
    QPointer<QQuickItem> m_external;
    QQuickFlickable* m_own = nullptr;
    QPointer<QQuickItem> m_content;
    QList<QMetaObject::Connection> m_contentConnections;
    QQuickItem* m_bar = nullptr;
    ScrollController m_controller;
    ScrollMode m_mode = ScrollMode::none;
    bool m_autoScroll = false;
    std::string m_lastMethod;
    std::unique_ptr<ScrollNotificationControl> m_notification;
    struct Applied {
        ScrollMode mode;
        int axis;
        QQuickItem* external;
        QQuickItem* content;
        bool mobile;
        bool operator==(const Applied&) const = default;
    };
    std::optional<Applied> m_applied;
    bool m_measuring = false;
    std::vector<std::function<void()>> m_pending;
    bool m_pendingScheduled = false;
    bool m_complete = false;
    bool m_scrolledUnder = false;
    bool m_mobile = false; // the page's platform is iOS or Android
};

// Registers `Torvo.Scroll` (Scrollable and the list models); runs at application start.
void registerScrollTypes();

} // namespace torvo
