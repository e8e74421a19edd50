#pragma once

#include "factory/ControlItem.h"
#include "layout/LayoutBox.h"

#include <QPointer>

namespace torvo {

// One item of a lazily built list or grid (the delegate's box): it creates the element of
// control `controlId` as a child of `host` when it is created, and lays itself out at once, so
// the list knows the item's extent as soon as it has made it (a list that saw items of extent 0
// would go on making items to fill its view). Its size follows the usual layout-root rules:
// tight on the axes set from outside, the element's own extent on the others.
class LazyItem : public layout::LayoutBox {
    Q_OBJECT
    Q_PROPERTY(torvo::ControlObject* host READ host WRITE setHost NOTIFY hostChanged)
    Q_PROPERTY(QString controlId READ controlId WRITE setControlId NOTIFY controlIdChanged)
public:
    explicit LazyItem(QQuickItem* parent = nullptr);
    ~LazyItem() override;

    ControlObject* host() const { return m_host; }
    void setHost(ControlObject* host);
    QString controlId() const { return m_id; }
    void setControlId(const QString& id);
    ControlItem* element() const { return m_element; }

signals:
    void hostChanged();
    void controlIdChanged();

protected:
    void componentComplete() override;

private:
    ControlItem::Inherited inherited() const;
    void create();
    void pushInherited();

    QPointer<ControlObject> m_host;
    QMetaObject::Connection m_hostConnection;
    QString m_id;
    QPointer<ControlItem> m_element;
    bool m_complete = false;
};

} // namespace torvo
