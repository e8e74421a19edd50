// The session controller against a real loopback peer that plays the Python side: registration,
// messages into the store, events and attribute changes out, reconnects and bad input.

#include "ReducerStore.h"
#include "protocol/Debug.h"
#include "session/SecretMask.h"
#include "session/TorvoServer.h"
#include "transport/FrameReceiver.h"

#include <QScopeGuard>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryFile>
#include <QtTest>
#include <memory>
#include <unistd.h>
#include <utility>
#include <vector>

using namespace torvo;

namespace {

// The Python side: listens on loopback, takes the client's frames as JSON and sends frames.
class PythonPeer {
public:
    // Port 0 lets the system choose a free port, and `port()` reports the one actually bound.
    explicit PythonPeer(quint16 port = 0) { listen(port); }
    bool listen(quint16 port) {
        // If the port is taken, listening fails and `port()` then reports 0.
        if (!server_.listen(QHostAddress::LocalHost, port))
            return false;
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            // Each new connection replaces `socket_` and resets the frame receiver. A reconnect
            // therefore starts with an empty frame buffer, and later sends go to the newest
            // socket; `connections` counts every accept.
            while (auto* socket = server_.nextPendingConnection()) {
                ++connections;
                socket_ = socket;
                receiver_.reset();
                // Using `server_` as the context object ties the slot's lifetime to the peer.
                QObject::connect(socket, &QIODevice::readyRead, &server_, [this, socket] {
                    const QByteArray block = socket->readAll();
                    // One read may hold part of a frame or several frames; each complete frame is
                    // parsed and appended to `received`.
                    receiver_.feed(std::string_view(block.constData(), block.size()),
                                   [this](std::string_view text) {
                                       received.push_back(Json::parse(text));
                                       return true;
                                   });
                });
            }
        });
        return true;
    }
    quint16 port() const { return server_.serverPort(); }
    std::string address() const { return "tcp://127.0.0.1:" + std::to_string(port()); }

    void sendRaw(const QByteArray& bytes) {
        // `socket_` is a `QPointer`, so it becomes null once Qt deletes the socket; sending is
        // meant only while a client is connected.
        socket_->write(bytes);
        socket_->flush();
    }
    // `encodeFrame` wraps the text in the transport's framing.
    void send(std::string_view text) { sendRaw(encodeFrame(text)); }
    void sendJson(const Json& json) { send(json.dump()); }
    // `abort` closes the socket at once without flushing, which looks to the client like a dropped
    // peer.
    void drop() { socket_->abort(); }
    QTcpSocket* socket() const { return socket_; }

    // Waits for the next frame from the client and takes it.
    Json next(int timeoutMs = 5000) {
        // `qWaitFor` keeps the event loop running, so socket reads happen while waiting; on
        // timeout a null Json comes back and the caller's comparisons fail instead of hanging.
        if (!QTest::qWaitFor([&] { return !received.empty(); }, timeoutMs))
            return Json();
        // Frames are handed out in arrival order.
        Json first = received.front();
        received.erase(received.begin());
        return first;
    }

    int connections = 0;
    std::vector<Json> received;

private:
    QTcpServer server_;
    QPointer<QTcpSocket> socket_;
    // Frames of up to 1 << 24 bytes (16 MiB) are accepted from the client.
    FrameReceiver receiver_{1u << 24};
};

// Builds a control in wire form, with the extra attributes merged in as top-level keys, since
// every non-reserved key is read as an attribute.
Json control(const char* id, const char* parent, const char* type,
             std::vector<std::string> children = {}, Json attrs = Json::object()) {
    Json c = {{"i", id}, {"p", parent}, {"t", type}, {"c", children}};
    for (auto& [k, v] : attrs.items())
        c[k] = v;
    return c;
}

// A minimal successful registration reply: a page at route "/" with one text child "t1" whose
// value is "a".
Json sessionResponse(const char* sessionId) {
    Json controls = Json::object();
    controls["page"] = control("page", "", "page", {"t1"}, {{"route", "/"}});
    controls["t1"] = control("t1", "page", "text", {}, {{"value", "a"}});
    return {{"action", "registerWebClient"},
            {"payload",
             {{"session", {{"id", sessionId}, {"controls", controls}}},
              {"appInactive", false},
              {"error", nullptr}}}};
}

// Every field is a string, as the protocol sends it, and numbers use the ".0" form of
// `numberText`.
RegisterWebClientRequest registration() {
    RegisterWebClientRequest r;
    r.pageName = "";
    r.pageRoute = "/start";
    r.pageWidth = "800.0";
    r.pageHeight = "600.0";
    r.windowWidth = "1024.0";
    r.windowHeight = "768.0";
    r.windowTop = "10.0";
    r.windowLeft = "20.0";
    r.platform = "linux";
    r.platformBrightness = "light";
    r.media = "{}";
    return r;
}

// Uses different marker strings for a missing control and a missing attribute, so failed
// comparisons show which one happened.
std::string attr(TestStore& store, const char* id, const char* name) {
    const ControlPtr c = store.state().controls.get(id);
    return c ? c->attrString(name, "<none>") : "<no control>";
}

// The probe closes when it goes out of scope, leaving a port that nothing listens on, so connects
// to it fail until a peer opens it.
quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}

} // namespace

class SessionTest : public QObject {
    Q_OBJECT

private slots:
    void reconnectDelays();
    void registersAndCarriesMessagesBothWays();
    void dropsBadMessagesAndKeepsTheConnection();
    void reconnectsUntilThePeerListens();
    void reconnectsAfterThePeerDrops();
    void disconnectStopsReconnecting();
    void reconnectTimeoutGivesUp();
    void sessionMayEndInsideAMessage();
    void maskPasswordValuesTable();
    void debugLogHidesPasswordValues();
};

void SessionTest::reconnectDelays() {
    struct Row {
        int previous;
        bool local;
        std::optional<int> appInterval;
        int transportDefault;
        int expected;
    };
    // The columns are: previous delay, whether the address is local, the app's interval, the
    // transport default, and the expected delay. Local addresses retry at a fixed delay, remote
    // ones double from the default, and an app interval replaces both.
    const Row rows[] = {
        {0, true, std::nullopt, 200, 200}, // first failure, local
        {200, true, std::nullopt, 200, 200},
        {0, false, std::nullopt, 500, 500}, // remote: 500, 1000, 2000, ...
        {500, false, std::nullopt, 500, 1000},
        {1000, false, std::nullopt, 500, 2000},
        {0, false, 50, 500, 50}, // the app's interval wins
        {50, true, 50, 200, 50},
        {INT_MAX / 2 + 1, false, std::nullopt, 500, INT_MAX}, // doubling stops at the timer's limit
        {INT_MAX, false, std::nullopt, 500, INT_MAX},
        {0, true, 0, 200, 1},
    };
    for (const Row& r : rows)
        QCOMPARE(nextReconnectDelayMs(r.previous, r.local, r.appInterval, r.transportDefault),
                 r.expected);
}

void SessionTest::registersAndCarriesMessagesBothWays() {
    PythonPeer peer;
    TestStore store;
    // The handler map is shared with the server, so the test can inspect subscriptions directly.
    auto handlers = std::make_shared<MethodHandlers>();
    TorvoServer server(store.access(), handlers);
    // The request is stored now and sent once `connect` has a connection, which makes it the
    // peer's first frame.
    server.registerWebClient(registration());
    server.connect(peer.address());

    Json reg = peer.next();
    QCOMPARE(reg["action"], "registerWebClient");
    const Json expected = {{"pageName", ""},
                           {"pageRoute", "/start"},
                           {"pageWidth", "800.0"},
                           {"pageHeight", "600.0"},
                           {"windowWidth", "1024.0"},
                           {"windowHeight", "768.0"},
                           {"windowTop", "10.0"},
                           {"windowLeft", "20.0"},
                           {"isPWA", "false"},
                           {"isWeb", "false"},
                           {"isDebug", "false"},
                           {"platform", "linux"},
                           {"platformBrightness", "light"},
                           {"media", "{}"},
                           {"sessionId", ""}};
    // Comparing dumped text also checks key order: fields go out in this order, flags are strings,
    // and sessionId is empty before any session exists.
    QCOMPARE(Json(reg["payload"]).dump(), expected.dump());

    peer.sendJson(sessionResponse("s1"));
    // The reply is handled on the event loop, so the test waits for the store to show the session.
    QVERIFY(QTest::qWaitFor([&] { return store.state().sessionId == "s1"; }, 5000));
    QVERIFY(!store.state().isLoading);
    QCOMPARE(attr(store, "t1", "value"), std::string("a"));

    // Unescaped non-ASCII text arrives as the same characters.
    peer.send(
        R"({"action":"updateControlProps","payload":{"props":[{"i":"t1","value":"café ✓"}]}})");
    QVERIFY(QTest::qWaitFor([&] { return attr(store, "t1", "value") != "a"; }, 5000));
    // The escaped bytes are the UTF-8 encoding of the text sent, so the attribute keeps it
    // unchanged.
    QCOMPARE(attr(store, "t1", "value"), std::string("caf\xc3\xa9 \xe2\x9c\x93"));

    // Events and attribute changes out.
    server.triggerControlEvent("t1", "click");
    Json event = peer.next();
    QCOMPARE(
        event.dump(),
        R"({"action":"pageEventFromWeb","payload":{"eventTarget":"t1","eventName":"click","eventData":""}})");
    // The two flags choose between updating the store and telling the server, and names are
    // lowercased either way; here only the store changes.
    server.updateControlState("t1", {{"Value", "x"}}, true, false); // local only
    QCOMPARE(attr(store, "t1", "value"), std::string("x"));
    // Only the server is told: the message carries both attributes, lowercased and ordered by
    // name, while the store keeps "x".
    server.updateControlState("t1", {{"Value", "é"}, {"Other", ""}}, false, true); // server only
    Json update = peer.next();
    QCOMPARE(
        update.dump(),
        R"({"action":"updateControlProps","payload":{"props":[{"i":"t1","other":"","value":"é"}]}})");
    QCOMPARE(attr(store, "t1", "value"), std::string("x"));
    // If the local-only change had sent anything, `peer.next()` above would have returned that
    // frame first.
    QVERIFY(peer.received.empty()); // the local-only change sent nothing

    // A re-registration after "appBecomeActive" carries the store's route and session id.
    peer.send(R"({"action":"appBecomeActive","payload":{}})");
    Json again = peer.next();
    QCOMPARE(again["action"], "registerWebClient");
    QCOMPARE(again["payload"]["pageRoute"], store.state().route);
    QCOMPARE(again["payload"]["sessionId"], "s1");

    // An invoked method reaches the control's handler; its answer goes back as a page event.
    server.subscribeMethods(
        "t1", [](const std::string& name, const StringMap& args, MethodReply reply) {
            reply(name + ":" + (args.count("a") ? args.at("a") : std::string("-")), std::nullopt);
        });
    QVERIFY(handlers->count("t1")); // the shared map holds it
    peer.send(
        R"({"action":"invokeMethod","payload":{"methodId":"m1","methodName":"echo","controlId":"t1","arguments":{"a":"1"}}})");
    // The reply is a pageEventFromWeb whose eventData is the result JSON carried as a string, so
    // it is parsed again before comparing.
    Json result = peer.next();
    QCOMPARE(result["payload"]["eventName"], "invoke_method_result");
    QCOMPARE(Json::parse(result["payload"]["eventData"].get<std::string>()).dump(),
             R"({"method_id":"m1","result":"echo:1","error":null})");
    // Unsubscribing removes the entry from the shared map.
    server.unsubscribeMethods("t1");
    QVERIFY(handlers->empty());
    // Everything above used a single connection.
    QCOMPARE(peer.connections, 1);
}

void SessionTest::dropsBadMessagesAndKeepsTheConnection() {
    PythonPeer peer;
    TestStore store;
    TorvoServer server(store.access(), nullptr);
    server.registerWebClient(registration());
    server.connect(peer.address());
    peer.next();
    peer.sendJson(sessionResponse("s1"));
    QVERIFY(QTest::qWaitFor([&] { return store.state().sessionId == "s1"; }, 5000));

    // Each frame is one case the client must drop: text that is not JSON, an unknown action, a
    // wrong value type, a control missing fields, truncated JSON, and bytes that are not UTF-8.
    const char* bad[] = {
        "not json at all",
        R"({"action":"noSuchAction","payload":{}})",
        R"({"action":"updateControlProps","payload":{"props":[{"i":"t1","value":5}]}})",
        R"({"action":"addPageControls","payload":{"controls":[{"i":"x"}],"trimIDs":[]}})",
        "[1,2",
        "\xff\xfe invalid UTF-8",
    };
    for (const char* text : bad)
        peer.send(text);
    // An empty frame is skipped.
    peer.sendRaw(encodeFrame({})); // empty frame: nothing
    // A valid message after the bad ones must still be applied, which shows the connection
    // survived them.
    peer.send(R"({"action":"updateControlProps","payload":{"props":[{"i":"t1","value":"ok"}]}})");
    QVERIFY(QTest::qWaitFor([&] { return attr(store, "t1", "value") == "ok"; }, 5000));
    // The count stays at two: none of the bad messages added a control.
    QCOMPARE(store.state().controls.size(), std::size_t(2));
    QVERIFY(server.isConnected());
    QCOMPARE(peer.connections, 1);
}

void SessionTest::reconnectsUntilThePeerListens() {
    // Nothing listens on this port yet, so the connect fails and is retried every 20 ms.
    const quint16 port = freePort();
    TestStore store;
    TorvoServer server(store.access(), nullptr, {.reconnectIntervalMs = 20});
    server.registerWebClient(registration());
    server.connect("tcp://localhost:" + std::to_string(port));
    // The store records the pending retry's delay and stays loading until a session arrives.
    QVERIFY(QTest::qWaitFor([&] { return store.state().reconnectDelayMs == 20; }, 5000));
    QVERIFY(store.state().isLoading);

    // The peer opens the same port, and the next retry reaches it.
    PythonPeer peer(port);
    QCOMPARE(peer.port(), port);
    Json reg = peer.next();
    QCOMPARE(reg["action"], "registerWebClient");
    QCOMPARE(reg["payload"]["pageRoute"], "/start");
    peer.sendJson(sessionResponse("s1"));
    QVERIFY(QTest::qWaitFor([&] { return store.state().sessionId == "s1"; }, 5000));
    // A successful registration clears the recorded reconnect delay.
    QCOMPARE(store.state().reconnectDelayMs, 0);
    QVERIFY(!store.state().isLoading);
}

void SessionTest::reconnectsAfterThePeerDrops() {
    PythonPeer peer;
    TestStore store;
    TorvoServer server(store.access(), nullptr, {.reconnectIntervalMs = 20});
    server.registerWebClient(registration());
    server.connect(peer.address());
    peer.next();
    peer.sendJson(sessionResponse("s1"));
    QVERIFY(QTest::qWaitFor([&] { return store.state().sessionId == "s1"; }, 5000));

    // The window grew meanwhile: a re-registration reports the present page size.
    store.dispatch(PageSizeChangeAction{{1000, 700.5}, std::nullopt, nullptr});
    // The drop makes the client reconnect and register again, with the current page size, the
    // first session id, and the store's route instead of "/start".
    peer.drop();
    Json reg = peer.next();
    QCOMPARE(peer.connections, 2);
    QCOMPARE(reg["payload"]["sessionId"], "s1");
    // Page sizes use the `numberText` form, so 1000 becomes "1000.0"; windowWidth keeps its
    // registered value because only the page size changed.
    QCOMPARE(reg["payload"]["pageWidth"], "1000.0");
    QCOMPARE(reg["payload"]["pageHeight"], "700.5");
    QCOMPARE(reg["payload"]["windowWidth"], "1024.0");
    QCOMPARE(reg["payload"]["pageRoute"], store.state().route); // the start route was used once
    // No session reply has come since the reconnect, so the retry delay is still recorded.
    QCOMPARE(store.state().reconnectDelayMs, 20);

    // A frame over the maximum size also ends the connection, and the session comes back.
    TorvoServer small(store.access(), nullptr, {.reconnectIntervalMs = 20, .maxFrameBytes = 1024});
    PythonPeer peer2;
    small.connect(peer2.address());
    peer2.next();
    // A 2000-byte frame is over the limit, so the client ends the connection and reconnects; the
    // peer then sees a second connection and a new registration.
    peer2.send(std::string(2000, 'x'));
    QVERIFY(QTest::qWaitFor([&] { return peer2.connections == 2; }, 5000));
    QCOMPARE(peer2.next()["action"], "registerWebClient");
}

void SessionTest::disconnectStopsReconnecting() {
    PythonPeer peer;
    TestStore store;
    TorvoServer server(store.access(), nullptr, {.reconnectIntervalMs = 10});
    server.registerWebClient(registration());
    server.connect(peer.address());
    peer.next();
    // After `disconnect` the peer's socket is either already deleted (a null `QPointer`) or
    // unconnected.
    server.disconnect();
    QVERIFY(QTest::qWaitFor(
        [&] {
            return !peer.socket() || peer.socket()->state() == QAbstractSocket::UnconnectedState;
        },
        5000));
    // At a 10 ms interval, 100 ms would allow about ten reconnects; the count staying at 1 shows
    // none were made.
    QTest::qWait(100); // ten reconnect intervals
    QCOMPARE(peer.connections, 1);
    QVERIFY(!server.reconnectPending());
    // `disconnect` also clears the recorded reconnect delay.
    QCOMPARE(store.state().reconnectDelayMs, 0);

    // disconnect() also cancels a reconnect that is already scheduled.
    TestStore store2;
    TorvoServer failing(store2.access(), nullptr, {.reconnectIntervalMs = 10});
    // Nothing listens on this port, so the first connect fails and a retry is scheduled.
    failing.connect("tcp://127.0.0.1:" + std::to_string(freePort()));
    QVERIFY(QTest::qWaitFor([&] { return failing.reconnectPending(); }, 5000));
    failing.disconnect();
    QVERIFY(!failing.reconnectPending());
}

void SessionTest::reconnectTimeoutGivesUp() {
    TestStore store;
    std::vector<std::string> errors;
    // With 10 ms retries against a closed port, the 60 ms timeout expires after a few attempts.
    TorvoServer server(store.access(), nullptr,
                       {.reconnectIntervalMs = 10,
                        .reconnectTimeoutMs = 60,
                        .onError = [&](const std::string& e) { errors.push_back(e); }});
    server.connect("tcp://127.0.0.1:" + std::to_string(freePort()));
    QVERIFY(QTest::qWaitFor([&] { return !errors.empty(); }, 5000));
    // `onError` receives exactly `kTimeoutError`, and only once.
    QCOMPARE(errors, std::vector<std::string>{std::string(TorvoServer::kTimeoutError)});
    QVERIFY(!server.reconnectPending());
    // Waiting longer shows no further error, since no retry remains scheduled.
    QTest::qWait(50);
    QCOMPARE(errors.size(), std::size_t(1));
}

void SessionTest::sessionMayEndInsideAMessage() {
    // The app root can go away while its session handles a message: the rest of the block and
    // the transport's later reports must not reach the destroyed session.
    PythonPeer peer;
    TestStore store;
    std::unique_ptr<TorvoServer> server;
    StoreAccess access = store.access();
    // Destroys the server from inside its own handling of sessionCrashed, after the store has
    // taken the action.
    access.dispatch = [&](Action action) {
        const bool crashed = std::holds_alternative<SessionCrashedAction>(action);
        store.dispatch(action);
        if (crashed)
            server.reset();
    };
    server = std::make_unique<TorvoServer>(access, nullptr);
    server->connect(peer.address());
    peer.next();
    peer.sendJson(sessionResponse("s1"));
    QVERIFY(QTest::qWaitFor([&] { return store.state().sessionId == "s1"; }, 5000));
    // Both frames are written in one block, so the update follows the crash within the same read.
    peer.sendRaw(
        encodeFrame(R"({"action":"sessionCrashed","payload":{"message":"boom"}})") +
        encodeFrame(
            R"({"action":"updateControlProps","payload":{"props":[{"i":"t1","value":"late"}]}})"));
    // The late update must be dropped: the value stays "a", and the crash message is kept as the
    // store's error.
    QVERIFY(QTest::qWaitFor([&] { return !server; }, 5000));
    // Destroying the server closes its connection.
    QVERIFY(QTest::qWaitFor(
        [&] { return peer.socket()->state() == QAbstractSocket::UnconnectedState; }, 5000));
    QCOMPARE(store.state().error, std::string("boom"));
    QCOMPARE(attr(store, "t1", "value"), std::string("a"));
}

void SessionTest::maskPasswordValuesTable() {
    // "pw" is a password field in the store, "name" is not.
    auto isPassword = [](const std::string& id) { return id == "pw"; };
    struct Row {
        const char* message;
        const char* expected; // nullptr: unchanged
    };
    // Each row pairs an incoming message with its expected masked form, in which masked values
    // become "***".
    const Row rows[] = {
        // a value set on a known password field
        {R"({"action":"updateControlProps","payload":{"props":[{"i":"pw","value":"s3cret"}]}})",
         R"({"action":"updateControlProps","payload":{"props":[{"i":"pw","value":"***"}]}})"},
        // other controls and other attributes stay
        {R"({"action":"updateControlProps","payload":{"props":[{"i":"name","value":"bob"},{"i":"pw","label":"PIN"}]}})",
         nullptr},
        // the message itself makes the field a password field (any case), or no longer one
        {R"({"action":"updateControlProps","payload":{"props":[{"i":"name","Password":"TRUE","Value":"x"}]}})",
         R"({"action":"updateControlProps","payload":{"props":[{"i":"name","Password":"TRUE","Value":"***"}]}})"},
        {R"({"action":"updateControlProps","payload":{"props":[{"i":"pw","password":"false","value":"shown"}]}})",
         nullptr},
        // new controls, the session's tree and batches
        {R"({"action":"addPageControls","payload":{"controls":[{"i":"n1","p":"page","t":"textfield","c":[],"password":"true","value":"abc"}],"trimIDs":[]}})",
         R"({"action":"addPageControls","payload":{"controls":[{"i":"n1","p":"page","t":"textfield","c":[],"password":"true","value":"***"}],"trimIDs":[]}})"},
        {R"({"action":"registerWebClient","payload":{"session":{"id":"s","controls":{"pw":{"i":"pw","p":"page","t":"textfield","c":[],"value":"abc"}}}}})",
         R"({"action":"registerWebClient","payload":{"session":{"id":"s","controls":{"pw":{"i":"pw","p":"page","t":"textfield","c":[],"value":"***"}}}}})"},
        {R"({"action":"pageControlsBatch","payload":[{"action":"updateControlProps","payload":{"props":[{"i":"pw","value":"abc"}]}}]})",
         R"({"action":"pageControlsBatch","payload":[{"action":"updateControlProps","payload":{"props":[{"i":"pw","value":"***"}]}}]})"},
        // an empty value hides nothing; text that is not JSON is shown as it came
        {R"({"action":"updateControlProps","payload":{"props":[{"i":"pw","value":""}]}})", nullptr},
        {R"({"action": "updateControlProps", "payload": {"props": [{"i": "pw", "value": "ab)",
         nullptr},
    };
    for (const Row& r : rows) {
        // A null `expected` means the output must equal the input exactly.
        const std::string masked = maskPasswordValues(r.message, isPassword);
        if (r.expected)
            QCOMPARE(masked, std::string(r.expected));
        else
            QCOMPARE(masked, std::string(r.message));
    }
}

void SessionTest::debugLogHidesPasswordValues() {
    // Standard error goes to a file while the session runs with debug printing on.
    QTemporaryFile log;
    QVERIFY(log.open());
    // Flushes pending output to the real stderr before descriptor 2 is pointed at the log file.
    std::fflush(stderr);
    // Keeps a duplicate of the original stderr so it can be restored.
    const int savedStderr = ::dup(2);
    ::dup2(log.handle(), 2);
    setDebugPrinting(true);
    bool restored = false;
    // `restore` runs only once: `std::exchange` sets the flag and returns its old value, so the
    // explicit call and the scope guard do not both restore.
    auto restore = [&] {
        if (std::exchange(restored, true))
            return;
        setDebugPrinting(false);
        std::fflush(stderr);
        ::dup2(savedStderr, 2);
        ::close(savedStderr);
    };
    // The guard restores stderr even if a `QVERIFY` returns early.
    auto guard = qScopeGuard(restore);

    PythonPeer peer;
    TestStore store;
    TorvoServer server(store.access(), std::make_shared<MethodHandlers>());
    server.registerWebClient(registration());
    server.connect(peer.address());
    QCOMPARE(peer.next()["action"], "registerWebClient");
    Json response = sessionResponse("s1");
    // Adds a password field "pw" with a secret value to the registration reply.
    response["payload"]["session"]["controls"]["page"]["c"] = {"t1", "pw"};
    response["payload"]["session"]["controls"]["pw"] =
        control("pw", "page", "textfield", {}, {{"password", "true"}, {"value", "first-secret"}});
    peer.sendJson(response);
    // The second value relies on the store knowing that "pw" is a password field.
    peer.send(
        R"({"action":"updateControlProps","payload":{"props":[{"i":"pw","value":"second-secret"},{"i":"t1","value":"plain"}]}})");
    QVERIFY(QTest::qWaitFor([&] { return attr(store, "pw", "value") == "second-secret"; }, 5000));
    // Stderr is restored before reading, so all output has been flushed to the log.
    restore();

    QFile printedFile(log.fileName());
    QVERIFY(printedFile.open(QIODevice::ReadOnly));
    const QByteArray printed = printedFile.readAll();
    QVERIFY2(printed.contains("WS message: "), printed.constData());
    // Exactly two values are masked, one in the registration reply and one in the update, while
    // t1's "plain" is printed as sent.
    QCOMPARE(printed.count("\"value\":\"***\""), 2);
    QVERIFY(printed.contains("plain"));
    QVERIFY(!printed.contains("first-secret"));
    QVERIFY(!printed.contains("second-secret"));
}

QTEST_GUILESS_MAIN(SessionTest)
#include "tst_session.moc"
