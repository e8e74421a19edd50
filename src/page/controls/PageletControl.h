#pragma once

#include "ViewControl.h"

namespace torvo {

// "pagelet": the scaffold of a view as an ordinary control. Its parts are children by name:
// "appbar", "content", "navigationbar", "bottomappbar", "bottomsheet", "drawer", "enddrawer",
// "floatingactionbutton". No padding, scrolling or overlays of its own.
class PageletControl : public ScaffoldControl {
    Q_OBJECT
    Q_PROPERTY(QString appBarId READ appBarId NOTIFY pageletChanged)
    Q_PROPERTY(QString bodyId READ bodyId NOTIFY pageletChanged)
    Q_PROPERTY(QString bottomBarId READ bottomBarId NOTIFY pageletChanged)
    Q_PROPERTY(QString bottomSheetId READ bottomSheetId NOTIFY pageletChanged)
    Q_PROPERTY(QString fabId READ fabId NOTIFY pageletChanged)
    Q_PROPERTY(QColor bgcolor READ bgcolor NOTIFY pageletChanged)
    Q_PROPERTY(QString fabLocation READ fabLocation NOTIFY pageletChanged)
    Q_PROPERTY(QPointF fabOffset READ fabOffset NOTIFY pageletChanged)
public:
    QString appBarId() const { return m_appBarId; }
    QString bodyId() const { return m_bodyId; }
    QString bottomBarId() const { return m_bottomBarId; }
    QString bottomSheetId() const { return m_bottomSheetId; }
    QString fabId() const { return m_fabId; }
    QColor bgcolor() const { return m_bgcolor; }
    QString fabLocation() const { return m_fabLocation; }
    QPointF fabOffset() const { return m_fabOffset; }

signals:
    void pageletChanged();

protected:
    std::optional<QString> decode() override;

private:
    QString m_appBarId, m_bodyId, m_bottomBarId, m_bottomSheetId, m_fabId;
    QColor m_bgcolor;
    QString m_fabLocation = QStringLiteral("endfloat");
    QPointF m_fabOffset;
};

} // namespace torvo
