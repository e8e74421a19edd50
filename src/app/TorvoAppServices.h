#pragma once

#include "TorvoAppErrorsHandler.h"
#include "factory/ControlObject.h"
#include "factory/ControlSource.h"

#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

class QQuickItem;

namespace torvo {

// The settings of an app root.
struct TorvoAppSettings {
    QString pageUrl;
    QString assetsDir;
    std::optional<bool> hideLoadingPage;
    std::optional<QString> controlId; // the embedding control of a nested app
    TorvoAppErrorsHandler* errorsHandler = nullptr;
    std::optional<int> reconnectIntervalMs;
    std::optional<int> reconnectTimeoutMs;
    std::vector<ExtensionControlFactory> createControlFactories;
};

// The services of one app: its state source, its backend, the global keys and
// the extension factories, found from any element below the app root.
class TorvoAppServices : public QObject, public FactoryServices {
    Q_OBJECT
public:
    TorvoAppServices(TorvoAppSettings settings, TorvoAppServices* parent, QQmlEngine* engine);
    ~TorvoAppServices() override;

    const TorvoAppSettings& settings() const { return m_settings; }
    TorvoAppServices* parentServices() const { return m_parent; }
    StateControlSource& stateSource() { return m_source; }

    // Where the controls' events and write-backs go (the session, when connected).
    void setBackend(ControlBackend* backend) { m_backend = backend; }
    // Ends the session for good.
    void close();
    bool isClosed() const { return m_closed; }

    // The nearest services above `item`; null when none (maybeOf) .
    static TorvoAppServices* maybeOf(const QQuickItem* item);

    // FactoryServices
    ControlSource& source() override { return m_source; }
    ControlBackend* backend() override { return m_backend; }
    QQmlEngine* engine() override { return m_engine; }
    std::map<std::string, QPointer<QQuickItem>>& globalKeys() override { return m_globalKeys; }
    const std::vector<ExtensionControlFactory>& extensionFactories() override {
        return m_settings.createControlFactories;
    }

private:
    TorvoAppSettings m_settings;
    QPointer<TorvoAppServices> m_parent;
    QQmlEngine* m_engine;
    StateControlSource m_source;
    ControlBackend* m_backend = nullptr;
    std::map<std::string, QPointer<QQuickItem>> m_globalKeys;
    bool m_closed = false;
};

} // namespace torvo
