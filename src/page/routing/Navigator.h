#pragma once

#include "RoutesViewModel.h"

#include <QPointer>
#include <QQuickItem>
#include <functional>
#include <map>
#include <vector>

class QPropertyAnimation;

namespace torvo {

// The stack of view pages. Pages with the same key are kept from one set of pages to the next;
// a new page slides in over its duration (none for fade pages of duration 0; from the bottom for
// full-screen dialogs), a removed one slides out and is then deleted. Only the top page and the
// one under it while a transition runs are visible. Pops are not carried out here: the back
// action (the Back key, Alt+Left or a pop request) calls `onPop` with the top page's key, and the
// page leaves only when the views change.
class Navigator : public QQuickItem {
    Q_OBJECT
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pagesChanged)
public:
    using PageFactory = std::function<QQuickItem*(const NavigatorPage& page, QQuickItem* parent)>;
    using PopHandler = std::function<void(const QString& key)>;

    explicit Navigator(QQuickItem* parent = nullptr);

    void setPageFactory(PageFactory factory) { m_factory = std::move(factory); }
    void setPopHandler(PopHandler handler) { m_onPop = std::move(handler); }

    void setPages(const std::vector<NavigatorPage>& pages);
    int pageCount() const { return int(m_stack.size()); }
    QQuickItem* pageItem(const QString& key) const;
    QString topKey() const;
    // The place of the page `key` from the bottom; -1 when it is not on the stack.
    Q_INVOKABLE int indexOf(const QString& key) const;

    Q_INVOKABLE void pop();
    bool transitionRunning() const;

signals:
    void pagesChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Entry {
        NavigatorPage page;
        QPointer<QQuickItem> item;
    };
    void layoutPage(QQuickItem* item);
    void animateIn(const Entry& entry);
    void animateOut(QQuickItem* item, const NavigatorPage& page);
    void updateVisibility();

    PageFactory m_factory;
    PopHandler m_onPop;
    std::vector<Entry> m_stack;
    std::vector<QPointer<QPropertyAnimation>> m_running;
};

} // namespace torvo
