/*
 * Builds a delegate's control element on demand. Setting the host or the id, and completing the
 * component, each try create(), which builds only once the item is complete and has a host with
 * services and an id. The host's changes are pushed on to the element as inherited state.
 */
#include "LazyItem.h"

namespace torvo {

LazyItem::LazyItem(QQuickItem* parent) : LayoutBox(parent) {}

LazyItem::~LazyItem() {
    // Deleting through a QPointer that is already null does nothing.
    delete m_element.data();
}

void LazyItem::setHost(ControlObject* host) {
    if (m_host == host) {
        return;
    }
    disconnect(m_hostConnection);
    m_host = host;
    if (host) {
        m_hostConnection = connect(host, &ControlObject::changed, this, &LazyItem::pushInherited);
    }
    emit hostChanged();
    create();
}

void LazyItem::setControlId(const QString& id) {
    if (m_id == id) {
        return;
    }
    m_id = id;
    emit controlIdChanged();
    // A new id discards the old element so that create() builds the new one; a change of host
    // keeps the existing element.
    delete m_element.data();
    create();
}

void LazyItem::componentComplete() {
    LayoutBox::componentComplete();
    m_complete = true;
    create();
}

ControlItem::Inherited LazyItem::inherited() const {
    return {m_host->controlPtr(), m_host->disabled(), m_host->adaptiveSetting(), m_host->rtl()};
}

void LazyItem::create() {
    if (!m_complete || m_element || !m_host || !m_host->services() || m_id.isEmpty()) {
        return;
    }
    m_element = createControl(*m_host->services(), m_host->controlPtr(), m_id.toStdString(),
                              m_host->disabled(), m_host->adaptiveSetting(), this, m_host->rtl());
    // The extent is known before the list asks for it.
    layoutNow();
}

void LazyItem::pushInherited() {
    if (m_element && m_host) {
        m_element->setInherited(inherited());
    }
}

} // namespace torvo
