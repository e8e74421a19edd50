/*
 * Hosts an app root. Each rebuild deletes the old page, closes and replaces the services,
 * announces the new ones and creates the "page" control below the root. The setters decide when a
 * rebuild runs. The services of an enclosing app, found through the parent items, become the
 * parent of the new ones. showTorvoApp places a root in a window, keeps it sized to the window and
 * builds it through setSettings.
 */
#include "TorvoApp.h"

#include "TorvoAppControl.h"
#include "factory/ControlItem.h"
#include "protocol/Debug.h"

#include <QQmlEngine>
#include <QQuickWindow>

static void initAppResources() {
    Q_INIT_RESOURCE(app);
}

namespace torvo {

// The walk starts at `item` itself, so an app asked for a context gets its own; otherwise the
// first TorvoApp on the parent chain wins.
TorvoAppContext* TorvoAppContext::of(const QQuickItem* item) {
    for (const QQuickItem* it = item; it; it = it->parentItem()) {
        if (auto* app = qobject_cast<const TorvoApp*>(it)) {
            return app->context();
        }
    }
    return nullptr;
}

TorvoApp::TorvoApp(QQuickItem* parent) : LayoutBox(parent), m_context(new TorvoAppContext(this)) {}

TorvoApp::~TorvoApp() {
    delete m_page.data();
    if (m_services) {
        m_services->close();
    }
}

// The new URL is set aside while the old one stays, so the comparison below sees any change. Old
// "a" and new "a" after a build emits only settingsChanged; new "b", or no build yet, stores "b"
// and rebuilds. Unlike setPageUrl, this builds even before component completion, which
// showTorvoApp relies on.
void TorvoApp::setSettings(TorvoAppSettings settings) {
    const QString url = settings.pageUrl;
    settings.pageUrl = m_settings.pageUrl;
    m_settings = std::move(settings);
    emit settingsChanged();
    if (url != m_settings.pageUrl || !m_built) {
        m_settings.pageUrl = url;
        emit pageUrlChanged();
        rebuild();
    }
}

// Before component completion the URL is only stored, and componentComplete builds it.
void TorvoApp::setPageUrl(const QString& url) {
    if (url == m_settings.pageUrl && m_built) {
        return;
    }
    m_settings.pageUrl = url;
    emit pageUrlChanged();
    if (isComponentComplete()) {
        rebuild();
    }
}

// No rebuild here: the current services keep the copy of the settings they were made with, so this
// takes effect at the next build.
void TorvoApp::setAssetsDir(const QString& dir) {
    m_settings.assetsDir = dir;
    emit settingsChanged();
}

void TorvoApp::setHideLoadingPage(bool hide) {
    m_settings.hideLoadingPage = hide;
    emit settingsChanged();
}

void TorvoApp::componentComplete() {
    LayoutBox::componentComplete();
    if (!m_built) {
        rebuild();
    }
}

void TorvoApp::itemChange(ItemChange change, const ItemChangeData& value) {
    LayoutBox::itemChange(change, value);
    if (change == ItemSceneChange && !value.window && m_services) {
        // Leaving the screen ends the session for good.
        m_services->close();
    }
}

void TorvoApp::rebuild() {
    m_built = true;
    m_builtUrl = m_settings.pageUrl;
    QQmlEngine* engine = m_engine ? m_engine : qmlEngine(this);
    // The old session ends before the new one starts.
    delete m_page.data();
    if (m_services) {
        m_services->close();
    }
    m_services.reset();
    m_services = std::make_unique<TorvoAppServices>(
        m_settings, TorvoAppServices::maybeOf(parentItem()), engine);
    // Emitted before the page is created, so the receiver can wire the services before the page's
    // controls exist.
    emit servicesCreated(m_services.get());
    m_page = createControl(*m_services, nullptr, "page", false, std::nullopt, this);
    markNeedsLayout();
}

TorvoApp* showTorvoApp(QQmlEngine& engine, QQuickWindow& window, TorvoAppSettings settings) {
    registerAppTypes();
    auto* app = new TorvoApp(window.contentItem());
    app->setEngine(&engine);
    // The content item gets its size when the window is shown; until then the
    // window's own size stands for it.
    auto fit = [app, &window] {
        const QSizeF content = window.contentItem()->size();
        app->setSize(content.isEmpty() ? QSizeF(window.size()) : content);
    };
    // The connections use the app as context, so they end when the app is destroyed. Example:
    // before showing, a 0x0 content item in an 800x600 window sizes the app to 800x600.
    fit();
    QObject::connect(window.contentItem(), &QQuickItem::widthChanged, app, fit);
    QObject::connect(window.contentItem(), &QQuickItem::heightChanged, app, fit);
    QObject::connect(&window, &QWindow::widthChanged, app, fit);
    QObject::connect(&window, &QWindow::heightChanged, app, fit);
    // Done last, so the first build already has the engine and the size.
    app->setSettings(std::move(settings));
    return app;
}

void registerAppTypes() {
    // Later calls return at once, so types and resources are registered once per process.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    initAppResources();
    registerFactoryTypes();
    qmlRegisterType<TorvoApp>("Torvo.App", 1, 0, "TorvoApp");
    qmlRegisterType(QUrl("qrc:/torvo/app/LoadingPage.qml"), "Torvo.App", 1, 0, "LoadingPage");
    registerTorvoAppControl();
}

} // namespace torvo
