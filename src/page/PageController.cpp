/*
 * Connects a store to a Qt Quick window and a server. Store changes rebuild the window attributes
 * and refresh the media report. Window size, platform brightness, route changes, key presses and
 * application state changes go back as store actions or as page events for the server. Both
 * constructors end in the second, which wires the signals, and only the Store one also subscribes.
 * Callers run start once after construction; it reports media, applies the current page and only
 * then sets the initial route.
 */
#include "PageController.h"

#include "page/input/PageInput.h"
#include "window/WindowLog.h"

#include <QGuiApplication>
#include <QKeyEvent>

namespace torvo {

// The lambdas capture the store by reference, so it has to outlive the controller; the destructor
// undoes the subscription.
PageController::PageController(Store& store, TorvoServerInterface* server, QQuickWindow* window,
                               QObject* parent)
    : PageController(PageStoreAccess{[&store]() -> const AppState& { return store.state(); },
                                     [&store](Action a) { store.dispatch(std::move(a)); }},
                     server, window, parent) {
    // Only this constructor sets it, so only a store the controller subscribed to is unsubscribed
    // on destruction.
    m_ownStore = &store;
    m_subscription =
        store.subscribe([this](const StoreChange& change) { stateChanged(change.fieldsChanged); });
}

PageController::PageController(PageStoreAccess store, TorvoServerInterface* server,
                               QQuickWindow* window, QObject* parent)
    : QObject(parent), m_store(std::move(store)), m_server(server), m_window(window),
      m_windowManager(window), m_windowService(&m_windowManager), m_windowUpdate(&m_windowManager),
      m_pageMedia(this, &m_windowManager),
      m_windowMedia(&m_windowManager, [this](const QString& name, const WindowMediaData& data) {
          m_store.dispatch(WindowEventAction{name.toStdString(), data, m_server});
      }) {
    connect(&m_routeState, &RouteState::routeChanged, this, [this](const QString& route) {
        m_store.dispatch(SetPageRouteAction{route.toStdString(), m_server, &m_windowService});
    });
    if (window) {
        connect(window, &QWindow::widthChanged, this, &PageController::updateMedia);
        connect(window, &QWindow::heightChanged, this, &PageController::updateMedia);
    }
    connect(&m_brightness, &PlatformBrightness::changed, this, &PageController::updateMedia);
    // Kept as an int and read back in onApplicationStateChanged, so the first reported transition
    // starts from the state at construction rather than from zero.
    m_lifecycle = int(lifecycleStateOf(QGuiApplication::applicationState()));
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            &PageController::onApplicationStateChanged);
}

PageController::~PageController() {
    if (m_ownStore)
        m_ownStore->unsubscribe(m_subscription);
    // m_window is a QPointer, so a window that is already destroyed is skipped instead of touched.
    if (m_keyboardInstalled && m_window)
        m_window->removeEventFilter(this);
}

void PageController::start(const QString& initialRoute) {
    // The page media watcher reports the size first, so that registration carries it.
    updateMedia();
    // build may already set the route from the page's "route" attribute; the initial route is used
    // only when the route is still empty after that.
    build();
    if (m_routeState.route().isEmpty())
        m_routeState.setRoute(initialRoute);
}

void PageController::stateChanged(bool fieldsChanged) {
    // Compares the page record pointer with the one seen at the last build, so a replaced record
    // rebuilds while an unchanged one only leads to a media report.
    if (m_store.state().controls.get("page") != m_lastPage)
        build();
    if (fieldsChanged)
        updateMedia();
}

void PageController::build() {
    ControlPtr page = m_store.state().controls.get("page");
    // Recorded even when null, so a state without a page does not trigger build on every change.
    m_lastPage = page;
    if (!page)
        return;
    windowLog("Page build: " + QString::fromStdString(page->id));
    if (auto route = page->attrString("route");
        route && QString::fromStdString(*route) != m_routeState.route())
        m_routeState.setRoute(QString::fromStdString(*route));
    // Installed at most once and not removed if the attribute later turns false, so key presses
    // keep being reported until destruction.
    if (page->attrBool("onkeyboardevent", false) && !m_keyboardInstalled && m_window) {
        m_window->installEventFilter(this);
        m_keyboardInstalled = true;
    }
    const PageWindowAttributes attrs = PageWindowAttributes::read(*page);
    const std::string assets = m_store.state().assetsDir;
    // Relative icon names are joined to the assets directory: with assets "/app/assets",
    // "logo.png" becomes "/app/assets/logo.png". Names starting with "/", names containing "://"
    // and any name when there is no assets directory pass unchanged.
    m_windowUpdate.update(attrs, [assets](const QString& icon) {
        if (assets.empty() || icon.startsWith('/') || icon.contains("://"))
            return icon;
        return QString::fromStdString(assets) + "/" + icon;
    });
}

void PageController::updateMedia() {
    if (!m_window)
        return;
    const AppState& state = m_store.state();
    // Pairs what the store last recorded with what the window and platform report now, and hands
    // both to m_pageMedia.
    PageMediaState store;
    store.isRegistered = state.isRegistered;
    store.size = QSizeF(state.size.width, state.size.height);
    store.brightness = state.displayBrightness;
    store.media = state.media;
    SurfaceMetrics surface;
    surface.size = QSizeF(m_window->width(), m_window->height());
    surface.brightness = m_brightness.brightness();
    // The desktop has no system intrusions: all insets are zero.
    m_pageMedia.update(surface, store);
}

void PageController::pageSizeChanged(const QSizeF& size,
                                     const std::optional<WindowMediaData>& window) {
    m_store.dispatch(PageSizeChangeAction{{size.width(), size.height()}, window, m_server});
}

void PageController::brightnessChanged(wm::Brightness brightness) {
    m_store.dispatch(PageBrightnessChangeAction{brightness, m_server});
}

void PageController::mediaChanged(const PageMediaData& media) {
    m_store.dispatch(PageMediaChangeAction{media, m_server});
}

void PageController::send(const std::string& name, const std::string& data) {
    if (m_server)
        m_server->sendPageEvent("page", name, data);
}

void PageController::popRoute(const QString& topPageKey) {
    send("view_pop", topPageKey.toStdString());
}

bool PageController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Keys for which keyboardEventData yields nothing are not reported.
        if (auto data = keyboardEventData(key->key(), key->modifiers(), true))
            send("keyboard_event", *data);
    }
    return QObject::eventFilter(watched, event); // never consumes the event
}

void PageController::onApplicationStateChanged(Qt::ApplicationState state) {
    const LifecycleState next = lifecycleStateOf(state);
    // Each transition between the previous and the new state is sent as its own event, and only
    // then is the new state stored.
    for (const QString& transition : lifecycleTransitions(LifecycleState(m_lifecycle), next))
        send("app_lifecycle_state_change", transition.toStdString());
    m_lifecycle = int(next);
}

} // namespace torvo
