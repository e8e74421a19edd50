#pragma once

#include "PageTypes.h"
#include "factory/ControlObject.h"

#include <QColor>
#include <QMarginsF>
#include <QPointF>
#include <QStringList>

namespace torvo {

// The base of views and pagelets: a scaffold with a start and an end drawer. The drawers open
// and close from their "open" attribute after each build; a drawer the user closes is reported
// back ("open" = "false", then "dismiss"). Whether a drawer was opened is kept in the control's
// local state.
class ScaffoldControl : public ControlObject {
    Q_OBJECT
    Q_PROPERTY(QString startDrawerId READ startDrawerId NOTIFY scaffoldChanged)
    Q_PROPERTY(QString endDrawerId READ endDrawerId NOTIFY scaffoldChanged)
    Q_PROPERTY(bool startDrawerOpen READ startDrawerOpen NOTIFY drawersChanged)
    Q_PROPERTY(bool endDrawerOpen READ endDrawerOpen NOTIFY drawersChanged)
    // The content is scrolled away from its start (app bars show their scrolled-under look).
    Q_PROPERTY(
        bool scrolledUnder READ scrolledUnder WRITE setScrolledUnder NOTIFY scrolledUnderChanged)
public:
    QString startDrawerId() const { return m_startDrawerId; }
    QString endDrawerId() const { return m_endDrawerId; }
    bool startDrawerOpen() const { return m_startOpen; }
    bool endDrawerOpen() const { return m_endOpen; }
    bool scrolledUnder() const { return m_scrolledUnder; }
    void setScrolledUnder(bool under);

    // The user closed a drawer (tap outside it, Escape).
    Q_INVOKABLE void drawerClosedByUser(bool end);

signals:
    void scaffoldChanged();
    void drawersChanged();
    void scrolledUnderChanged();

protected:
    // Sets the drawers of this build and schedules their synchronisation after it.
    void setDrawers(const QString& startId, const QString& endId);

private:
    void syncDrawer(bool end);
    void dismiss(const QString& drawerId);
    ControlPtr child(const QString& id) const;

    QString m_startDrawerId, m_endDrawerId;
    bool m_startOpen = false;
    bool m_endOpen = false;
    bool m_startPending = false;
    bool m_endPending = false;
    bool m_syncQueued = false;
    bool m_scrolledUnder = false;
};

// "view": one screen of the page. Its children are sorted into the chrome (app bar, floating
// button, bottom navigation or bottom app bar, start and end drawers) and the content, a column
// with spacing and alignments, padded and scrollable. The drawers open and close from their
// "open" attribute; a drawer the user closes is reported back ("open" = "false", "dismiss").
class ViewControl : public ScaffoldControl {
    Q_OBJECT
    Q_PROPERTY(QString appBarId READ appBarId NOTIFY viewChanged)
    Q_PROPERTY(QString bottomBarId READ bottomBarId NOTIFY viewChanged)
    Q_PROPERTY(QString fabId READ fabId NOTIFY viewChanged)
    Q_PROPERTY(QStringList contentIds READ contentIds NOTIFY viewChanged)
    Q_PROPERTY(qreal spacing READ spacing NOTIFY viewChanged)
    Q_PROPERTY(int mainAxisAlignment READ mainAxisAlignment NOTIFY viewChanged)
    Q_PROPERTY(int crossAxisAlignment READ crossAxisAlignment NOTIFY viewChanged)
    Q_PROPERTY(QVariantMap padding READ paddingMap NOTIFY viewChanged)
    Q_PROPERTY(QColor bgcolor READ bgcolor NOTIFY viewChanged)
    Q_PROPERTY(bool hasBgcolor READ hasBgcolor NOTIFY viewChanged)
    Q_PROPERTY(QString fabLocation READ fabLocation NOTIFY viewChanged)
    Q_PROPERTY(QPointF fabOffset READ fabOffset NOTIFY viewChanged)
    // Box decorations (decode/Decoration.h) behind and in front of the whole view; invalid when
    // absent.
    Q_PROPERTY(QVariant decoration READ decoration NOTIFY viewChanged)
    Q_PROPERTY(QVariant foregroundDecoration READ foregroundDecoration NOTIFY viewChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY viewChanged)
public:
    ViewControl();

    QString appBarId() const { return m_appBarId; }
    QString bottomBarId() const { return m_bottomBarId; }
    QString fabId() const { return m_fabId; }
    QStringList contentIds() const { return m_contentIds; }
    qreal spacing() const { return m_spacing; }
    int mainAxisAlignment() const { return m_main; }
    int crossAxisAlignment() const { return m_cross; }
    QMarginsF padding() const { return m_padding; }
    QVariantMap paddingMap() const { return marginsMap(m_padding); }
    QColor bgcolor() const { return m_bgcolor; }
    bool hasBgcolor() const { return m_bgcolor.isValid(); }
    QString fabLocation() const { return m_fabLocation; }
    QPointF fabOffset() const { return m_fabOffset; }
    QVariant decoration() const { return m_decoration; }
    QVariant foregroundDecoration() const { return m_foregroundDecoration; }
    bool dark() const { return m_dark; }

    bool usesBaseWrappers() const override { return true; }

signals:
    void viewChanged();

protected:
    std::optional<QString> decode() override;

private:
    QString m_appBarId, m_bottomBarId, m_fabId;
    QStringList m_contentIds;
    qreal m_spacing = 10;
    int m_main = 0;
    int m_cross = 0;
    QMarginsF m_padding{10, 10, 10, 10};
    QColor m_bgcolor;
    QString m_fabLocation = QStringLiteral("endfloat");
    QPointF m_fabOffset;
    QVariant m_decoration, m_foregroundDecoration;
    bool m_dark = false;
};

// The drawer markers of a view or pagelet, kept in its control's local state.
inline constexpr const char* kStartDrawerMarker = "drawerOpened";
inline constexpr const char* kEndDrawerMarker = "endDrawerOpened";

} // namespace torvo
