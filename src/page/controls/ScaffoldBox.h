#pragma once

#include "layout/LayoutBox.h"

#include <QPointer>
#include <QRectF>

namespace torvo {

// The layout of a scaffold: the app bar at the top at its own height, the bottom bar at the
// bottom, the body between them, and the floating button at its location. Other children are
// laid over the whole scaffold (Box.fill: background, drawers, overlays). It takes all the
// space it is given.
class ScaffoldBox : public layout::LayoutBox {
    Q_OBJECT
    Q_PROPERTY(QQuickItem* appBar READ appBar WRITE setAppBar NOTIFY changed)
    Q_PROPERTY(QQuickItem* body READ body WRITE setBody NOTIFY changed)
    Q_PROPERTY(QQuickItem* bottomBar READ bottomBar WRITE setBottomBar NOTIFY changed)
    Q_PROPERTY(
        QQuickItem* floatingButton READ floatingButton WRITE setFloatingButton NOTIFY changed)
    // A location name ("endfloat", "centerdocked" ...) or "" with `fabOffset` for a custom place.
    Q_PROPERTY(QString fabLocation READ fabLocation WRITE setFabLocation NOTIFY changed)
    Q_PROPERTY(QPointF fabOffset READ fabOffset WRITE setFabOffset NOTIFY changed)
    Q_PROPERTY(bool rtl READ rtl WRITE setRtl NOTIFY changed)
    // Whether the body extends under the app bar (a translucent iOS-style bar).
    Q_PROPERTY(bool bodyUnderAppBar READ bodyUnderAppBar WRITE setBodyUnderAppBar NOTIFY changed)
    // Where a floating button docked on the bottom bar lies, in the bottom bar's coordinates;
    // empty when no button is docked there (the bottom app bar cuts its notch around it).
    Q_PROPERTY(QRectF dockedFab READ dockedFab NOTIFY dockedFabChanged)
public:
    explicit ScaffoldBox(QQuickItem* parent = nullptr);

    QQuickItem* appBar() const { return m_appBar; }
    void setAppBar(QQuickItem* item);
    QQuickItem* body() const { return m_body; }
    void setBody(QQuickItem* item);
    QQuickItem* bottomBar() const { return m_bottomBar; }
    void setBottomBar(QQuickItem* item);
    QQuickItem* floatingButton() const { return m_fab; }
    void setFloatingButton(QQuickItem* item);
    QString fabLocation() const { return m_fabLocation; }
    void setFabLocation(const QString& location);
    QPointF fabOffset() const { return m_fabOffset; }
    void setFabOffset(const QPointF& offset);
    bool rtl() const { return m_rtl; }
    void setRtl(bool rtl);
    bool bodyUnderAppBar() const { return m_bodyUnderAppBar; }
    void setBodyUnderAppBar(bool under);
    QRectF dockedFab() const { return m_dockedFab; }

    // The scaffold box that `item` is laid out in; null when none.
    static ScaffoldBox* enclosing(const QQuickItem* item);

    // Where a floating button of `fab` goes in a scaffold of `size` with bars of these heights.
    static QPointF fabPosition(const QString& location, QPointF offset, QSizeF size, QSizeF fab,
                               qreal appBarHeight, qreal bottomBarHeight, bool rtl);

signals:
    void changed();
    void dockedFabChanged();

protected:
    QSizeF measureContent(const layout::BoxConstraints& constraints) override;

private:
    void setSlot(QPointer<QQuickItem>& slot, QQuickItem* item);

    QPointer<QQuickItem> m_appBar, m_body, m_bottomBar, m_fab;
    QString m_fabLocation = QStringLiteral("endfloat");
    QPointF m_fabOffset;
    bool m_rtl = false;
    bool m_bodyUnderAppBar = false;
    QRectF m_dockedFab;
};

} // namespace torvo
