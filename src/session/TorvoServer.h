#pragma once

#include "protocol/Messages.h"
#include "session/MethodHandlers.h"
#include "session/TorvoControlBackend.h"
#include "store/Actions.h"
#include "store/AppState.h"
#include "store/Effects.h"

#include <QObject>
#include <QTimer>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace torvo {

class TorvoServerProtocol;

/// How the session reaches the app's store: its present state and its dispatch (synchronous,
/// through the reducer).
struct StoreAccess {
    std::function<const AppState&()> state;
    std::function<void(Action)> dispatch;
};

/// The reconnect delay after a failure: the interval (the app's own, else the transport's
/// default) after the first failure of a series or when the peer is local, else the previous
/// delay doubled. Never more than a timer can wait (INT_MAX ms), never less than 1 ms.
int nextReconnectDelayMs(int previousDelayMs, bool isLocal, std::optional<int> appIntervalMs,
                         int transportDefaultMs);

/// The app's settings of the session.
struct TorvoServerSettings {
    /// Delay between reconnects; none: the transport's default (200 ms local, 500 ms remote
    /// and doubling).
    std::optional<int> reconnectIntervalMs{};
    /// Give up reconnecting after this long; none: reconnect for ever.
    std::optional<int> reconnectTimeoutMs{};
    /// Receives the reconnect-timeout error.
    std::function<void(const std::string& error)> onError{};
    /// Maximum frame size of the transports (0: their default).
    std::uint32_t maxFrameBytes = 0;
};

/// The client's end of the session with the Python side: opens the transport, registers, turns
/// every received message into one store action, reconnects when the connection drops, and
/// carries the controls' events, attribute changes and method handlers.
class TorvoServer : public QObject, public TorvoServerInterface, public TorvoControlBackend {
    Q_OBJECT
public:
    using Settings = TorvoServerSettings;

    static constexpr std::string_view kTimeoutError =
        "Error connecting to a Torvo service in a timely manner.";

    TorvoServer(StoreAccess store, SharedMethodHandlers methodHandlers, Settings settings = {},
                QObject* parent = nullptr);
    ~TorvoServer() override;

    /// The window and page services handed to the reducer with invoked methods.
    void setEffects(WindowInterface* window, PageServicesInterface* pageServices);

    // TorvoServerInterface
    void registerWebClient(const RegisterWebClientRequest& data) override;
    void connect(const std::string& address) override;
    void registerWebClientInternal() override;
    void updateControlState(const std::string& id, const StringMap& props, bool client = true,
                            bool server = true) override;
    void sendPageEvent(const std::string& eventTarget, const std::string& eventName,
                       const std::string& eventData) override;
    MethodHandler methodHandler(const std::string& controlId) const override;

    // TorvoControlBackend
    void triggerControlEvent(const std::string& id, const std::string& eventName,
                             const std::string& eventData = {}) override;
    void subscribeMethods(const std::string& id, MethodHandler handler) override;
    void unsubscribeMethods(const std::string& id) override;

    /// Writes `message` to the current transport; nothing when there is none.
    void send(const Message& message);
    /// Ends the session for good: no reconnect follows, whatever the transport reports.
    void disconnect();

    const std::string& address() const { return address_; }
    bool isConnected() const;
    bool reconnectPending() const { return reconnectTimer_.isActive(); }
    const SharedMethodHandlers& methodHandlers() const { return methodHandlers_; }

private:
    void onMessage(std::string_view text);
    /// A report that the transport of attempt `attempt` failed or ended.
    void onTransportEnded(std::uint64_t attempt);
    void scheduleReconnect();

    StoreAccess store_;
    SharedMethodHandlers methodHandlers_;
    Settings settings_;
    WindowInterface* window_ = nullptr;
    PageServicesInterface* pageServices_ = nullptr;

    std::unique_ptr<TorvoServerProtocol> protocol_;
    std::uint64_t attempt_ = 0; // numbers the transports; only the current one counts
    bool attemptEnded_ = false; // the current transport already reported its end
    bool disconnecting_ = false;
    std::string address_;
    RegisterWebClientRequest registration_;
    std::optional<std::chrono::steady_clock::time_point> reconnectStart_;
    QTimer reconnectTimer_;
};

} // namespace torvo
