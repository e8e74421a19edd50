#pragma once

#include "TorvoAppContext.h"
#include "TorvoAppServices.h"
#include "factory/ControlItem.h"
#include "layout/LayoutBox.h"

#include <QPointer>
#include <memory>

class QQuickWindow;

namespace torvo {

class ControlItem;

// The app root: given a page URL it creates the app's services and renders
// the control "page" below it. A new page URL closes the old services first and
// creates new ones; the same URL keeps them. Leaving the scene closes them.
class TorvoApp : public layout::LayoutBox {
    Q_OBJECT
    Q_PROPERTY(QString pageUrl READ pageUrl WRITE setPageUrl NOTIFY pageUrlChanged)
    Q_PROPERTY(QString assetsDir READ assetsDir WRITE setAssetsDir NOTIFY settingsChanged)
    Q_PROPERTY(
        bool hideLoadingPage READ hideLoadingPage WRITE setHideLoadingPage NOTIFY settingsChanged)
public:
    explicit TorvoApp(QQuickItem* parent = nullptr);
    ~TorvoApp() override;

    // All settings at once (the page URL last: it builds).
    void setSettings(TorvoAppSettings settings);
    QString pageUrl() const { return m_settings.pageUrl; }
    void setPageUrl(const QString& url);
    QString assetsDir() const { return m_settings.assetsDir; }
    void setAssetsDir(const QString& dir);
    bool hideLoadingPage() const { return m_settings.hideLoadingPage.value_or(false); }
    void setHideLoadingPage(bool hide);

    // The engine the controls' views are created in (the item's own when it has one).
    void setEngine(QQmlEngine* engine) { m_engine = engine; }

    TorvoAppServices* services() const { return m_services.get(); }
    TorvoAppContext* context() const { return m_context; }
    ControlItem* pageItem() const { return m_page; }

signals:
    void pageUrlChanged();
    void settingsChanged();
    // New services were created (for the owner to connect them to a session).
    void servicesCreated(torvo::TorvoAppServices* services);

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void rebuild();

    TorvoAppSettings m_settings;
    QString m_builtUrl;
    bool m_built = false;
    std::unique_ptr<TorvoAppServices> m_services;
    QPointer<ControlItem> m_page;
    TorvoAppContext* m_context;
    QQmlEngine* m_engine = nullptr;
};

// The entry point for programs: shows a TorvoApp for `settings.pageUrl` filling
// `window`, with views created in `engine`. The app lives as long as the window.
TorvoApp* showTorvoApp(QQmlEngine& engine, QQuickWindow& window, TorvoAppSettings settings);

// Registers the QML types of the app root ("Torvo.App": TorvoApp, LoadingPage)
// and of the layers below.
void registerAppTypes();

} // namespace torvo
