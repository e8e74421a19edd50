#pragma once

#include "page/routing/RouteState.h"
#include "page/window/PageWindowUpdate.h"
#include "store/Store.h"
#include "window/PageMedia.h"
#include "window/PlatformBrightness.h"
#include "window/WindowManager.h"
#include "window/WindowMedia.h"
#include "window/WindowService.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <functional>
#include <memory>

namespace torvo {

class TorvoServerInterface;

// What the page needs of the store it runs on: the state and a dispatch that queues when called
// during another dispatch. The owner tells the controller about new states (`stateChanged`).
struct PageStoreAccess {
    std::function<const AppState&()> state;
    std::function<void(Action)> dispatch;
};

// The part of the page that is not drawn: it keeps the route in step between the platform, the
// page's "route" attribute and the store, applies the page's window attributes to the window,
// reports keyboard and lifecycle events, and watches the window and the drawing surface for the
// store (window events, page size, brightness and insets).
class PageController : public QObject, private PageMediaSink {
    Q_OBJECT
public:
    // On a `Store`: the controller subscribes to it.
    PageController(Store& store, TorvoServerInterface* server, QQuickWindow* window,
                   QObject* parent = nullptr);
    // On any store: the owner calls `stateChanged` after each new state.
    PageController(PageStoreAccess store, TorvoServerInterface* server, QQuickWindow* window,
                   QObject* parent = nullptr);
    ~PageController() override;

    // Takes the platform's initial route ("/"), which starts the registration.
    void start(const QString& initialRoute = QStringLiteral("/"));

    RouteState& routeState() { return m_routeState; }
    WindowManager& windowManager() { return m_windowManager; }
    WindowService& windowService() { return m_windowService; }

    // The platform's back action: "view_pop" with the key of the top page.
    void popRoute(const QString& topPageKey);

    // A new state: builds again when the page record changed, reports media when fields did.
    void stateChanged(bool fieldsChanged = true);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void updateMedia();
    void onApplicationStateChanged(Qt::ApplicationState state);
    void send(const std::string& name, const std::string& data);

    void pageSizeChanged(const QSizeF& size, const std::optional<WindowMediaData>& window) override;
    void brightnessChanged(wm::Brightness brightness) override;
    void mediaChanged(const PageMediaData& media) override;

    PageStoreAccess m_store;
    Store* m_ownStore = nullptr;
    TorvoServerInterface* m_server;
    QPointer<QQuickWindow> m_window;
    WindowManager m_windowManager;
    WindowService m_windowService;
    PlatformBrightness m_brightness;
    RouteState m_routeState;
    PageWindowUpdate m_windowUpdate;
    PageMedia m_pageMedia;
    WindowMedia m_windowMedia;
    ControlPtr m_lastPage;
    bool m_keyboardInstalled = false;
    int m_lifecycle = 0;
    std::uint64_t m_subscription = 0;
};

} // namespace torvo
