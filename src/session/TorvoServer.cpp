/*
 * Runs one client session with the Torvo server. It opens a transport, registers the web client
 * once connected, turns incoming messages into store actions, and sends page events and attribute
 * changes. After the transport ends, it reconnects with growing delays. Each connect creates a new
 * transport and a new attempt number; every callback captures that number and ignores itself once
 * a later attempt exists, and attemptEnded_ lets only one end per attempt schedule a reconnect.
 * After disconnect sets disconnecting_, connect, the reconnect timer and transport ends start
 * nothing new.
 */
#include "session/TorvoServer.h"

#include "protocol/Debug.h"
#include "protocol/NumberText.h"
#include "session/SecretMask.h"
#include "transport/TorvoServerProtocol.h"

#include <algorithm>
#include <climits>

namespace torvo {

// The first delay (previous 0 or less), and every delay on a local connection, is the app's
// interval if one is set, else the transport default. Otherwise the previous delay doubles: with a
// 500 ms default on a remote connection, the delays are 500, 1000, 2000, 4000. The arithmetic is
// done in 64 bits so that doubling cannot overflow, and the result is clamped to 1..INT_MAX.
int nextReconnectDelayMs(int previousDelayMs, bool isLocal, std::optional<int> appIntervalMs,
                         int transportDefaultMs) {
    std::int64_t delay;
    if (previousDelayMs <= 0 || isLocal)
        delay = appIntervalMs ? *appIntervalMs : transportDefaultMs;
    else
        delay = std::int64_t(previousDelayMs) * 2;
    return int(std::clamp<std::int64_t>(delay, 1, INT_MAX));
}

TorvoServer::TorvoServer(StoreAccess store, SharedMethodHandlers methodHandlers, Settings settings,
                         QObject* parent)
    : QObject(parent), store_(std::move(store)), methodHandlers_(std::move(methodHandlers)),
      settings_(std::move(settings)) {
    // A null map is replaced by a private one, so methodHandlers_ is never null afterwards.
    if (!methodHandlers_)
        methodHandlers_ = std::make_shared<MethodHandlers>();
    // Single-shot, because scheduleReconnect starts the timer once per ended attempt.
    reconnectTimer_.setSingleShot(true);
    QObject::connect(&reconnectTimer_, &QTimer::timeout, this, [this] {
        if (!disconnecting_)
            connect(address_);
    });
}

TorvoServer::~TorvoServer() {
    // The session may go away from inside one of the transport's callbacks.
    if (protocol_) {
        protocol_->detach();
        protocol_->disconnect();
        protocol_.release()->deleteLater();
    }
}

void TorvoServer::setEffects(WindowInterface* window, PageServicesInterface* pageServices) {
    window_ = window;
    pageServices_ = pageServices;
}

void TorvoServer::registerWebClient(const RegisterWebClientRequest& data) {
    registration_ = data;
    // The client always registers as non-PWA, non-web and non-debug, whatever the caller passed.
    registration_.isPWA = "false";
    registration_.isWeb = "false";
    registration_.isDebug = "false";
}

void TorvoServer::connect(const std::string& address) {
    if (disconnecting_)
        return;
    // Stopping a pending reconnect keeps it from starting a second transport right after this one.
    reconnectTimer_.stop();
    address_ = address;
    debugPrint("Connecting to Torvo server " + address + "...");

    if (protocol_) {
        // A transport is never reused; the old one may still be inside one of its callbacks.
        TorvoServerProtocol* old = protocol_.release();
        old->detach();
        old->disconnect();
        // Parenting the old transport to this object keeps it owned until its deferred deletion
        // runs.
        old->setParent(this);
        old->deleteLater();
    }
    // Messages, connect results and ends from an older transport carry an older number and are
    // ignored.
    const std::uint64_t attempt = ++attempt_;
    attemptEnded_ = false;
    protocol_ = TorvoServerProtocol::create(
        QString::fromStdString(address), [this, attempt] { onTransportEnded(attempt); },
        [this, attempt](std::string_view text) {
            if (attempt == attempt_)
                onMessage(text);
        });
    // A zero maxFrameBytes leaves the transport's own limit in place.
    if (settings_.maxFrameBytes)
        protocol_->setMaxFrameBytes(settings_.maxFrameBytes);
    protocol_->connect([this, attempt](const QString& error) {
        if (attempt != attempt_ || attemptEnded_ || disconnecting_)
            return;
        // A connect error counts as the end of the attempt, so it leads to a reconnect just as a
        // dropped connection does.
        if (!error.isEmpty()) {
            debugPrint("Error connecting to Torvo server: " + error.toStdString());
            onTransportEnded(attempt);
            return;
        }
        registerWebClientInternal();
    });
}

bool TorvoServer::isConnected() const {
    return protocol_ && protocol_->isConnected();
}

void TorvoServer::registerWebClientInternal() {
    debugPrint("registerWebClientInternal");
    const AppState& state = store_.state();
    RegisterWebClientRequest request = registration_;
    if (request.pageRoute.empty())
        request.pageRoute = state.route;
    // The present page size. The page control may carry the page size under "pageWidth" and
    // "pageHeight"; otherwise it is the store's size once one has been measured (the size
    // reducer keeps it current), so that a registration after a reconnect reports the present
    // size rather than the one at start.
    if (state.size.width > 0 || state.size.height > 0) {
        request.pageWidth = numberText(state.size.width);
        request.pageHeight = numberText(state.size.height);
    }
    // Page attributes override the store size. With a stored 800×600 and a page "pagewidth" of
    // "1024", the request carries width "1024" and height "600".
    if (const ControlPtr page = state.controls.get("page")) {
        const std::pair<std::string_view, std::string*> fromPage[] = {
            {"pagewidth", &request.pageWidth},     {"pageheight", &request.pageHeight},
            {"windowleft", &request.windowLeft},   {"windowtop", &request.windowTop},
            {"windowwidth", &request.windowWidth}, {"windowheight", &request.windowHeight},
        };
        for (const auto& [name, field] : fromPage) {
            if (auto value = page->attrString(name))
                *field = std::move(*value);
        }
    }
    request.sessionId = state.sessionId;
    send(Message{MessageAction::registerWebClient, request.toJson()});
    // Later registrations take the store's route.
    registration_.pageRoute.clear();
}

void TorvoServer::send(const Message& message) {
    // Without a transport, the message is dropped.
    if (protocol_)
        protocol_->send(message.toText());
}

void TorvoServer::sendPageEvent(const std::string& eventTarget, const std::string& eventName,
                                const std::string& eventData) {
    send(Message{MessageAction::pageEventFromWeb,
                 PageEventFromWebRequest{eventTarget, eventName, eventData}.toJson()});
}

void TorvoServer::triggerControlEvent(const std::string& id, const std::string& eventName,
                                      const std::string& eventData) {
    sendPageEvent(id, eventName, eventData);
}

void TorvoServer::updateControlState(const std::string& id, const StringMap& props, bool client,
                                     bool server) {
    AttributeChangeSet set{id, {}};
    set.props.reserve(props.size());
    // Names are lower-cased, so "Value" and "value" address the same attribute in the store and on
    // the Python side.
    for (const auto& [name, value] : props)
        set.props.emplace_back(toLower(name), value);
    // The store gets a copy of set first, and only afterwards is set moved into the server
    // message. Swapping these two steps would hand the store an emptied set.
    if (client)
        store_.dispatch(UpdateControlPropsAction{UpdateControlPropsPayload{{set}}});
    if (server)
        send(Message{MessageAction::updateControlProps,
                     UpdateControlPropsRequest{{std::move(set)}}.toJson()});
}

void TorvoServer::subscribeMethods(const std::string& id, MethodHandler handler) {
    (*methodHandlers_)[id] = std::move(handler);
}

void TorvoServer::unsubscribeMethods(const std::string& id) {
    // An unknown id is ignored.
    if (auto it = methodHandlers_->find(id); it != methodHandlers_->end())
        methodHandlers_->erase(it);
}

// Returns a copy of the handler, or an empty MethodHandler when none is registered for the id.
MethodHandler TorvoServer::methodHandler(const std::string& controlId) const {
    if (auto it = methodHandlers_->find(controlId); it != methodHandlers_->end())
        return it->second;
    return {};
}

void TorvoServer::onMessage(std::string_view text) {
    // Masking parses the message, so it runs only while debug output is on. A control counts as a
    // password control by its stored "password" attribute.
    if (debugPrinting()) {
        // Password fields' values stay out of the log.
        debugPrint("WS message: " + maskPasswordValues(text, [this](const std::string& id) {
                       const ControlPtr control = store_.state().controls.get(id);
                       return control && control->attrBool("password", false);
                   }));
    }
    ActionReadResult read = readAction(text, ActionContext{this, window_, pageServices_});
    // A rejected read is logged with its error and dropped. A read that is not rejected may still
    // carry no action, and then nothing is dispatched.
    if (read.rejected()) {
        debugPrint("Message dropped: " + read.error);
        return;
    }
    if (read.action)
        store_.dispatch(std::move(*read.action));
}

void TorvoServer::onTransportEnded(std::uint64_t attempt) {
    // One reconnect per transport, and only for the current one.
    if (attempt != attempt_ || attemptEnded_)
        return;
    // The attempt is marked ended even while disconnecting, so a second end report from the same
    // transport is ignored as well.
    attemptEnded_ = true;
    if (disconnecting_)
        return;
    scheduleReconnect();
}

void TorvoServer::scheduleReconnect() {
    const auto now = std::chrono::steady_clock::now();
    const int previous = store_.state().reconnectDelayMs;
    // The timeout window starts at the first reconnect of a series, recognized by a zero delay in
    // the store, and keeps running across the later doublings.
    if (previous == 0 || !reconnectStart_)
        reconnectStart_ = now;
    const bool local = protocol_ && protocol_->isLocalConnection();
    // With no transport, the default interval is 500 ms.
    const int defaultMs = protocol_ ? protocol_->defaultReconnectIntervalMs() : 500;
    const int delay =
        nextReconnectDelayMs(previous, local, settings_.reconnectIntervalMs, defaultMs);

    // Once reconnecting has lasted the configured timeout, no timer is started. The timeout error
    // is logged and reported through onError, and no further attempt is scheduled.
    if (settings_.reconnectTimeoutMs &&
        now - *reconnectStart_ >= std::chrono::milliseconds(*settings_.reconnectTimeoutMs)) {
        debugPrint(std::string(kTimeoutError));
        if (settings_.onError)
            settings_.onError(std::string(kTimeoutError));
        return;
    }
    // The store keeps the delay, which becomes previousDelayMs for the next computation.
    store_.dispatch(PageReconnectingAction{delay});
    debugPrint("Reconnect in " + std::to_string(delay) + " milliseconds");
    reconnectTimer_.start(delay);
}

void TorvoServer::disconnect() {
    debugPrint("Disconnecting from Torvo server.");
    // disconnecting_ is set before the transport is stopped, so the end the transport reports does
    // not schedule a reconnect.
    disconnecting_ = true;
    reconnectTimer_.stop();
    if (protocol_)
        protocol_->disconnect();
}

} // namespace torvo
