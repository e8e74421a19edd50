/*
 * Builds one app's services: a TorvoServer that reads the state and dispatches through the
 * reducer, a backend that forwards control calls to that server, the error wiring, and a first
 * PageLoadAction for the page URL and assets directory. dispatch queues actions so nested calls
 * run in order. close ends the session once and detaches the backend and the error connections.
 */
#include "TorvoAppServices.h"

#include "TorvoApp.h"
#include "store/Reducer.h"

#include <QQuickItem>

namespace torvo {

namespace {
// The controls' backend over the session controller.
class SessionBackend : public ControlBackend {
public:
    // Holds a reference. m_sessionBackend is declared after m_server, so it is destroyed first and
    // the reference never outlives the server.
    explicit SessionBackend(TorvoServer& server) : m_server(server) {}
    void triggerControlEvent(const std::string& id, const std::string& eventName,
                             const std::string& eventData) override {
        m_server.triggerControlEvent(id, eventName, eventData);
    }
    void updateControlState(const std::string& id,
                            const std::map<std::string, std::string>& props) override {
        // Copies the ordered map into the session's StringMap.
        m_server.updateControlState(id, StringMap(props.begin(), props.end()));
    }
    void subscribeMethods(const std::string& id, MethodHandler handler) override {
        m_server.subscribeMethods(id, std::move(handler));
    }
    void unsubscribeMethods(const std::string& id) override { m_server.unsubscribeMethods(id); }

private:
    TorvoServer& m_server;
};
} // namespace

TorvoAppServices::TorvoAppServices(TorvoAppSettings settings, TorvoAppServices* parent,
                                   QQmlEngine* engine)
    : m_settings(std::move(settings)), m_parent(parent), m_engine(engine),
      m_methodHandlers(std::make_shared<MethodHandlers>()) {
    TorvoServerSettings serverSettings;
    serverSettings.reconnectIntervalMs = m_settings.reconnectIntervalMs;
    serverSettings.reconnectTimeoutMs = m_settings.reconnectTimeoutMs;
    serverSettings.onError = [this](const std::string& error) {
        if (m_settings.errorsHandler) {
            m_settings.errorsHandler->onError(QString::fromStdString(error));
        }
    };
    // The lambdas capture this. m_source is declared before m_server, so it already exists when
    // the server is built.
    m_server = std::make_unique<TorvoServer>(
        StoreAccess{[this]() -> const AppState& { return m_source.state(); },
                    [this](Action action) { dispatch(std::move(action)); }},
        m_methodHandlers, serverSettings);
    m_sessionBackend = std::make_unique<SessionBackend>(*m_server);
    m_backend = m_sessionBackend.get();
    // Reporting to the parent needs a handler, an embedding control id and parent services; with a
    // handler alone, errors go to this app's own "page".
    if (m_settings.errorsHandler && m_settings.controlId && m_parent) {
        // A nested app reports its errors as events of its embedding control.
        connect(m_settings.errorsHandler, &TorvoAppErrorsHandler::errorReported, this,
                [this](const QString& error) {
                    // The parent is held by QPointer and may be gone or closed; the error is then
                    // dropped.
                    if (m_parent && !m_parent->isClosed()) {
                        m_parent->server().sendPageEvent(m_settings.controlId->toStdString(),
                                                         "error", error.toStdString());
                    }
                });
    } else if (m_settings.errorsHandler) {
        connect(m_settings.errorsHandler, &TorvoAppErrorsHandler::errorReported, this,
                [this](const QString& error) {
                    // Errors are sent only once the state says the session is registered.
                    if (m_source.state().isRegistered) {
                        m_server->sendPageEvent("page", "error", error.toStdString());
                    }
                });
    }
    dispatch(PageLoadAction{m_settings.pageUrl.toStdString(), m_settings.assetsDir.toStdString()});
}

TorvoAppServices::~TorvoAppServices() {
    close();
}

// Example: while action A's new state is being set, code reached from setState dispatches B. B is
// queued, the inner call returns, and the loop reduces B right after A.
void TorvoAppServices::dispatch(Action action) {
    m_pending.push_back(std::move(action));
    if (m_dispatching) {
        return;
    }
    m_dispatching = true;
    while (!m_pending.empty()) {
        Action next = std::move(m_pending.front());
        m_pending.pop_front();
        m_source.setState(appReducer(m_source.state(), next));
    }
    m_dispatching = false;
}

// Repeated calls do nothing. Afterwards backend() returns null, and only this object's connections
// to the handler are removed.
void TorvoAppServices::close() {
    if (m_closed) {
        return;
    }
    m_closed = true;
    m_server->disconnect();
    m_backend = nullptr;
    if (m_settings.errorsHandler) {
        disconnect(m_settings.errorsHandler, nullptr, this, nullptr);
    }
}

// Apps that are not built yet have no services; they are skipped and the search goes on upward.
TorvoAppServices* TorvoAppServices::maybeOf(const QQuickItem* item) {
    for (const QQuickItem* it = item; it; it = it->parentItem()) {
        if (auto* app = qobject_cast<const TorvoApp*>(it)) {
            if (app->services()) {
                return app->services();
            }
        }
    }
    return nullptr;
}

} // namespace torvo
