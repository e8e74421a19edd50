#pragma once

#include "TorvoAppErrorsHandler.h"
#include "factory/ControlObject.h"
#include "factory/ControlSource.h"
#include "session/MethodHandlers.h"
#include "session/TorvoServer.h"
#include "store/Actions.h"

#include <QPointer>
#include <QString>
#include <deque>
#include <optional>
#include <vector>

class QQuickItem;

namespace torvo {

// The settings of an app root.
struct TorvoAppSettings {
    QString pageUrl = {};
    QString assetsDir = {};
    std::optional<bool> hideLoadingPage = std::nullopt;
    std::optional<QString> controlId = std::nullopt; // the embedding control of a nested app
    TorvoAppErrorsHandler* errorsHandler = nullptr;
    std::optional<int> reconnectIntervalMs = std::nullopt;
    std::optional<int> reconnectTimeoutMs = std::nullopt;
    std::vector<ExtensionControlFactory> createControlFactories = {};
};

// The services of one app: its state and dispatch through appReducer, its
// session controller (TorvoServer), the method handlers, the global keys and
// the extension factories, found from any element below the app root. The
// controls observe the state through a StateControlSource fed on each dispatch.
class TorvoAppServices : public QObject, public FactoryServices {
    Q_OBJECT
public:
    TorvoAppServices(TorvoAppSettings settings, TorvoAppServices* parent, QQmlEngine* engine);
    ~TorvoAppServices() override;

    const TorvoAppSettings& settings() const { return m_settings; }
    TorvoAppServices* parentServices() const { return m_parent; }
    StateControlSource& stateSource() { return m_source; }
    const AppState& state() const { return m_source.state(); }
    // Runs the reducer; a dispatch made during another one runs right after it.
    void dispatch(Action action);
    TorvoServer& server() { return *m_server; }
    const SharedMethodHandlers& methodHandlers() const { return m_methodHandlers; }

    // Where the controls' events and write-backs go (the session by default).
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
    std::deque<Action> m_pending;
    bool m_dispatching = false;
    SharedMethodHandlers m_methodHandlers;
    std::unique_ptr<TorvoServer> m_server;
    std::unique_ptr<ControlBackend> m_sessionBackend;
    ControlBackend* m_backend = nullptr;
    std::map<std::string, QPointer<QQuickItem>> m_globalKeys;
    bool m_closed = false;
};

} // namespace torvo
