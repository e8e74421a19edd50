/*
 * Builds the QML app root that fills a holder item and answers queries about its session state.
 * The root follows the holder's size through width and height connections, and the query functions
 * return false or an empty string for any item that is not that root or has no services yet.
 */
#include "AppRoot.h"

#include "app/TorvoApp.h"
#include "factory/ControlItem.h"

#include <QQuickItem>

namespace torvo::shell {

QQuickItem* createTorvoAppRoot(QQmlEngine* engine, QQuickItem* holder,
                               const AppRootSettings& settings) {
    registerAppTypes();
    // The app is a child of `holder`, so it is destroyed with it, and the connections below end
    // with either object.
    auto* app = new TorvoApp(holder);
    app->setEngine(engine);
    app->setSize(holder->size());
    QObject::connect(holder, &QQuickItem::widthChanged, app,
                     [app, holder] { app->setWidth(holder->width()); });
    QObject::connect(holder, &QQuickItem::heightChanged, app,
                     [app, holder] { app->setHeight(holder->height()); });
    TorvoAppSettings appSettings;
    appSettings.pageUrl = settings.pageUrl;
    appSettings.assetsDir = settings.assetsDir;
    appSettings.hideLoadingPage = settings.hideLoadingPage;
    // Extension control factories compiled into this program: none.
    app->setSettings(std::move(appSettings));
    return app;
}

bool isAppRootRegistered(const QQuickItem* appRoot) {
    const auto* app = qobject_cast<const TorvoApp*>(appRoot);
    // False until services exist; the flag is read from the session's store state.
    return app && app->services() && app->services()->state().isRegistered;
}

QString appRootError(const QQuickItem* appRoot) {
    const auto* app = qobject_cast<const TorvoApp*>(appRoot);
    if (!app || !app->services())
        return {};
    return QString::fromStdString(app->services()->state().error);
}

quint64 renderActivity() {
    return ControlItem::buildCount();
}

} // namespace torvo::shell
