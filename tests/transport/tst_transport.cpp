// The socket transports against real loopback peers, the frame receiver and the address helpers.

#include "transport/Address.h"
#include "transport/FrameReceiver.h"
#include "transport/TorvoServerProtocol.h"
#include "transport/TorvoWebSocketServerProtocol.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWebSocket>
#include <QWebSocketServer>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

using namespace torvo;

namespace {

// Builds the 4-byte length prefix with the most significant byte first, so 5 gives 00 00 00 05.
QByteArray header(quint32 n) {
    QByteArray h(4, '\0');
    h[0] = char(n >> 24);
    h[1] = char(n >> 16);
    h[2] = char(n >> 8);
    h[3] = char(n);
    return h;
}

// A frame is the prefix for the payload's byte count, followed by the payload itself.
QByteArray frame(const QByteArray& payload) {
    return header(quint32(payload.size())) + payload;
}

// What a transport reported to its session.
struct Session {
    std::vector<std::string> messages;
    int disconnects = 0;
    // An empty string means connect() succeeded and any other text is its error. It stays unset
    // while connect() is pending.
    std::optional<QString> connectResult;

    std::unique_ptr<TorvoServerProtocol> open(const QString& address, std::uint32_t maxFrame = 0) {
        auto t = TorvoServerProtocol::create(
            address, [this] { ++disconnects; },
            [this](std::string_view text) { messages.emplace_back(text); });
        if (maxFrame)
            t->setMaxFrameBytes(maxFrame);
        t->connect([this](const QString& error) { connectResult = error; });
        return t;
    }
    // Waits for the end of connect(); true when it connected.
    bool connected(int timeoutMs = 5000) {
        // qWaitFor runs the event loop until connect() reports or the timeout passes, and a
        // timeout also gives false.
        return QTest::qWaitFor([&] { return connectResult.has_value(); }, timeoutMs) &&
               connectResult->isEmpty();
    }
};

// A peer that accepts one connection on a real socket and records every byte it receives.
template <typename Server, typename Socket> struct Peer {
    Server server;
    Socket* socket = nullptr;
    QByteArray received;

    // Waits up to five seconds for the transport to arrive, then appends everything it sends to
    // received as it becomes readable.
    bool accept() {
        if (!QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 5000))
            return false;
        socket = server.nextPendingConnection();
        // The server is the connection's context object, so the slot is removed together with the
        // peer.
        QObject::connect(socket, &QIODevice::readyRead, &server,
                         [this] { received += socket->readAll(); });
        return true;
    }
    void write(const QByteArray& bytes) {
        socket->write(bytes);
        // flush() pushes the bytes out now instead of waiting for the event loop to write them.
        socket->flush();
    }
    // Writes the pieces so that each tends to arrive as a block of its own.
    void writePieces(const QList<QByteArray>& pieces) {
        for (const QByteArray& piece : pieces) {
            write(piece);
            // The 20 ms pause lets the transport read each piece separately, which exercises its
            // reassembly across reads.
            QTest::qWait(20);
        }
    }
};
using TcpPeer = Peer<QTcpServer, QTcpSocket>;
using LocalPeer = Peer<QLocalServer, QLocalSocket>;

// A transport from `session` to `peer`, listening on loopback; null unless both ends connected.
std::unique_ptr<TorvoServerProtocol> connectToPeer(Session& session, TcpPeer& peer,
                                                   const QString& host = "127.0.0.1") {
    // Listens on a free loopback port. The transport may still be given a host name such as
    // localhost.
    if (!peer.server.listen(QHostAddress::LocalHost))
        return nullptr;
    auto transport = session.open(QString("tcp://%1:%2").arg(host).arg(peer.server.serverPort()));
    // Both sides must succeed: the server must accept, and the transport's connect callback must
    // report success.
    if (!peer.accept() || !session.connected())
        return nullptr;
    return transport;
}

} // namespace

class TransportTest : public QObject {
    Q_OBJECT

private slots:
    void frameReceiverJoinsAndSplitsBlocks_data();
    void frameReceiverJoinsAndSplitsBlocks();
    void frameReceiverLimits();
    void addressHelpers();
    void privateAddresses_data();
    void privateAddresses();
    void locality_data();
    void locality();
    void tcpFramingAgainstRealPeer();
    void unixDomainSocketBothWays();
    void webSocketBothWays();
    void peerEndsAndFailures();
    void badFramesFromPeer();
};

// ---------------------------------------------------------------- frame receiver

void TransportTest::frameReceiverJoinsAndSplitsBlocks_data() {
    QTest::addColumn<QList<QByteArray>>("blocks");
    QTest::addColumn<QStringList>("expected");
    const QByteArray hello = frame("hello");
    QTest::newRow("two frames in one block")
        << QList<QByteArray>{hello + frame("second")} << QStringList{"hello", "second"};
    QTest::newRow("header split 2 + 2, payload in a third block")
        << QList<QByteArray>{hello.left(2), hello.mid(2, 2), hello.mid(4)} << QStringList{"hello"};
    QTest::newRow("payload split, next frame in the same block")
        << QList<QByteArray>{hello.left(6), hello.mid(6) + frame("x")} << QStringList{"hello", "x"};
    // A zero-length frame is delivered to no one, whether it comes before a payload or ends a
    // block.
    QTest::newRow("zero-length frame skipped")
        << QList<QByteArray>{header(0) + hello, header(0)} << QStringList{"hello"};
    // Feeding the two frames one byte per call checks that state carries across every header and
    // payload boundary.
    QTest::newRow("one byte at a time") << [&] {
        QList<QByteArray> bytes;
        for (char c : frame("ab") + frame("c"))
            bytes << QByteArray(1, c);
        return bytes;
    }() << QStringList{"ab", "c"};
}

void TransportTest::frameReceiverJoinsAndSplitsBlocks() {
    QFETCH(QList<QByteArray>, blocks);
    QFETCH(QStringList, expected);
    // 1024 is the frame size limit, well above every payload in these rows.
    FrameReceiver receiver(1024);
    QStringList got;
    for (const QByteArray& block : blocks) {
        const auto status = receiver.feed(std::string_view(block.constData(), block.size()),
                                          [&](std::string_view text) {
                                              got << QString::fromUtf8(text.data(), text.size());
                                              // Returning true tells the receiver to continue with
                                              // the next frame.
                                              return true;
                                          });
        // Every block reports Ok, even one that holds only part of a header.
        QCOMPARE(status, FrameReceiver::Status::Ok);
    }
    QCOMPARE(got, expected);
    // Every row ends on a frame boundary, so nothing may remain buffered.
    QCOMPARE(receiver.bufferedBytes(), std::size_t(0));
}

void TransportTest::frameReceiverLimits() {
    int delivered = 0;
    const auto count = [&](std::string_view) {
        ++delivered;
        return true;
    };
    FrameReceiver receiver(100);
    // Announcing more than arrives buffers only what came.
    const QByteArray partial = header(100) + QByteArray(10, 'x');
    QCOMPARE(receiver.feed(std::string_view(partial.constData(), partial.size()), count),
             FrameReceiver::Status::Ok);
    QCOMPARE(delivered, 0);
    // Only the 10 payload bytes count as buffered; the 4 header bytes are not included.
    QCOMPARE(receiver.bufferedBytes(), std::size_t(10));
    // reset() discards the partial frame, so the next feed starts at a header.
    receiver.reset();
    // Over the maximum: refused at the header, before any payload is buffered.
    const QByteArray huge = header(64u << 20) + QByteArray(50, 'x');
    QCOMPARE(receiver.feed(std::string_view(huge.constData(), huge.size()), count),
             FrameReceiver::Status::TooLarge);
    // announcedLength still reports the refused length, 64 << 20 = 67108864 bytes.
    QCOMPARE(receiver.announcedLength(), 64u << 20);
    QCOMPARE(receiver.bufferedBytes(), std::size_t(0));
    // A sink that stops leaves the rest of the block unread.
    receiver.reset();
    const QByteArray two = frame("a") + frame("b");
    // The sink refuses the first frame, so feed() returns Stopped without delivering "b".
    QCOMPARE(receiver.feed(std::string_view(two.constData(), two.size()),
                           [&](std::string_view) { return false; }),
             FrameReceiver::Status::Stopped);
    // "é" is two bytes of UTF-8 in the length prefix.
    QCOMPARE(encodeFrame("\xc3\xa9"), QByteArray::fromHex("00000002c3a9"));
}

// ---------------------------------------------------------------- address helpers

void TransportTest::addressHelpers() {
    // The WebSocket endpoint maps https to wss and http to ws, keeps host and port, and appends ws
    // to the path. A missing path is treated as the root.
    QCOMPARE(getWebSocketEndpoint(QUrl("https://h.example:8443/a/b/")),
             QUrl("wss://h.example:8443/a/b/ws"));
    QCOMPARE(getWebSocketEndpoint(QUrl("http://h.example:8550/app/")),
             QUrl("ws://h.example:8550/app/ws"));
    QCOMPARE(getWebSocketEndpoint(QUrl("https://h.example")), QUrl("wss://h.example/ws"));
    QCOMPARE(getWebSocketEndpoint(QUrl("http://[::1]:80/")), QUrl("ws://[::1]:80/ws"));

    // Asset URIs drop the query and join the asset path onto the page path, with or without a
    // leading slash.
    QCOMPARE(getAssetUri(QUrl("http://h:1/app/?q=1"), "/img/a.png"),
             QUrl("http://h:1/app/img/a.png"));
    QCOMPARE(getAssetUri(QUrl("tcp://localhost:5"), "a.png"), QUrl("tcp://localhost:5/a.png"));
    // The base URI keeps only scheme, host and port, dropping user info, path, query and fragment.
    QCOMPARE(getBaseUri(QUrl("https://u@h:9/app/x?q#f")), QUrl("https://h:9"));

    // A root path and a non-HTTP address both have no page name.
    QCOMPARE(getWebPageName(QUrl("http://h/")), QString());
    QCOMPARE(getWebPageName(QUrl("tcp://localhost:5")), QString());
    QCOMPARE(getWebPageName(QUrl("http://h/app/")), QString("app"));
    QCOMPARE(getWebPageName(QUrl("http://h/a/b/c/")), QString("a/b"));
}

void TransportTest::privateAddresses_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("isPrivate");
    // Loopback, 10/8, 172.16/12, 192.168/16, IPv6 loopback and link-local count as private. The
    // 172 rows sit on both sides of the /12 boundary.
    const std::pair<const char*, bool> rows[] = {
        {"127.0.0.1", true},  {"127.8.9.10", true},     {"192.168.1.5", true},
        {"172.16.0.1", true}, {"172.31.255.255", true}, {"172.32.0.1", false},
        {"10.1.2.3", true},   {"203.0.113.7", false},   {"11.0.0.1", false},
        {"::1", true},        {"fe80::1", true},        {"2001:db8::1", false},
    };
    for (const auto& [address, isPrivate] : rows)
        QTest::newRow(address) << QString(address) << isPrivate;
}

void TransportTest::privateAddresses() {
    QFETCH(QString, address);
    QFETCH(bool, isPrivate);
    QCOMPARE(isPrivateAddress(QHostAddress(address)), isPrivate);
}

void TransportTest::locality_data() {
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("isLocal");
    QTest::addColumn<int>("interval");
    // Literal hosts are judged as connect() starts; nothing needs to answer on them.
    QTest::newRow("private LAN") << "tcp://192.168.1.5:9" << true << 200;
    QTest::newRow("public") << "tcp://203.0.113.7:9" << false << 500;
    QTest::newRow("IPv6 loopback") << "tcp://[::1]:9" << true << 200;
}

void TransportTest::locality() {
    QFETCH(QString, address);
    QFETCH(bool, isLocal);
    QFETCH(int, interval);
    Session session;
    auto transport = session.open(address);
    // Locality is known right after open(), before the connection attempt has finished.
    QCOMPARE(transport->isLocalConnection(), isLocal);
    QCOMPARE(transport->defaultReconnectIntervalMs(), interval);
    transport->disconnect();
}

// ---------------------------------------------------------------- real peers

void TransportTest::tcpFramingAgainstRealPeer() {
    TcpPeer peer;
    Session session;
    // A host name is resolved first; loopback counts as local.
    auto transport = connectToPeer(session, peer, "localhost");
    QVERIFY(transport);
    QVERIFY(transport->isConnected());
    QVERIFY(transport->isLocalConnection());
    QCOMPARE(transport->defaultReconnectIntervalMs(), 200);

    const QByteArray hello = frame(R"({"action":"a"})");
    // Two frames in one write, a frame in three pieces, and an empty frame before a real one cover
    // joining, splitting and skipping over a real socket.
    peer.write(frame("one") + frame("two"));
    peer.writePieces({hello.left(2), hello.mid(2, 2), hello.mid(4)});
    peer.write(header(0) + frame("after empty"));
    // Unescaped non-ASCII text arrives as the same characters (UTF-8), not one per byte.
    peer.write(frame(R"({"value":"héllo €"})"));
    // Five messages are expected, because the empty frame is not delivered.
    QVERIFY(QTest::qWaitFor([&] { return session.messages.size() == 5; }, 5000));
    QCOMPARE(session.messages,
             (std::vector<std::string>{"one", "two", R"({"action":"a"})", "after empty",
                                       "{\"value\":\"h\xc3\xa9llo \xe2\x82\xac\"}"}));

    // send() frames by UTF-8 byte count. é is 2 bytes (6 with its header), the empty string is a
    // bare 4-byte header and "ok" is 6, so 16 bytes in all.
    transport->send("\xc3\xa9");
    transport->send("");
    transport->send("ok");
    QVERIFY(QTest::qWaitFor([&] { return peer.received.size() == 16; }, 5000));
    QCOMPARE(peer.received, QByteArray::fromHex("00000002c3a9") + header(0) + frame("ok"));
    // Sending and receiving must not produce any disconnect report.
    QCOMPARE(session.disconnects, 0);
}

void TransportTest::unixDomainSocketBothWays() {
    QTemporaryDir dir;
    // The socket file lives in a temporary directory, so it is removed together with the
    // directory.
    const QString path = dir.filePath("ui.sock");
    LocalPeer peer;
    QVERIFY(peer.server.listen(path));
    Session session;
    // A plain path selects the local-socket transport, which counts as local before any connection
    // exists.
    auto transport = session.open(path);
    QVERIFY(transport->isLocalConnection());
    QCOMPARE(transport->defaultReconnectIntervalMs(), 200);
    QVERIFY(peer.accept());
    QVERIFY(session.connected());

    const QByteArray msg = frame("ünïcode");
    // The split falls inside the header, and the last piece also carries the next frame.
    peer.writePieces({msg.left(2), msg.mid(2, 2), msg.mid(4) + frame("next")});
    QVERIFY(QTest::qWaitFor([&] { return session.messages.size() == 2; }, 5000));
    QCOMPARE(session.messages[0], std::string("ünïcode"));
    QCOMPARE(session.messages[1], std::string("next"));
    transport->send("hi");
    QVERIFY(QTest::qWaitFor([&] { return peer.received == frame("hi"); }, 5000));

    // When the peer leaves, the transport reports exactly one disconnect and is no longer
    // connected.
    peer.socket->disconnectFromServer();
    QVERIFY(QTest::qWaitFor([&] { return session.disconnects == 1; }, 5000));
    QVERIFY(!transport->isConnected());
}

void TransportTest::webSocketBothWays() {
    QWebSocketServer server("test", QWebSocketServer::NonSecureMode);
    QVERIFY(server.listen(QHostAddress::LocalHost));
    Session session;
    // An http address selects the WebSocket transport, which connects to the ws endpoint under the
    // page path.
    auto transport = session.open(QString("http://127.0.0.1:%1/app/").arg(server.serverPort()));
    QCOMPARE(static_cast<TorvoWebSocketServerProtocol*>(transport.get())->url(),
             QUrl(QString("ws://127.0.0.1:%1/app/ws").arg(server.serverPort())));
    QVERIFY(QTest::qWaitFor([&] { return server.hasPendingConnections(); }, 5000));
    std::unique_ptr<QWebSocket> peer(server.nextPendingConnection());
    QCOMPARE(peer->requestUrl().path(), QString("/app/ws"));
    QVERIFY(session.connected());
    QVERIFY(transport->isLocalConnection());
    // On loopback a WebSocket counts as local but keeps the 500 ms interval, unlike the TCP and
    // local-socket transports.
    QCOMPARE(transport->defaultReconnectIntervalMs(), 500);

    QStringList fromClient;
    connect(peer.get(), &QWebSocket::textMessageReceived, this,
            [&](const QString& text) { fromClient << text; });
    // WebSocket messages arrive already framed, so no length prefix is involved, and the é still
    // arrives as its two UTF-8 bytes.
    peer->sendTextMessage("{\"v\":\"é\"}");
    peer->sendTextMessage("second");
    transport->send("d\xc3\xa9j\xc3\xa0");
    QVERIFY(QTest::qWaitFor([&] { return session.messages.size() == 2 && fromClient.size() == 1; },
                            5000));
    QCOMPARE(session.messages[0], std::string("{\"v\":\"\xc3\xa9\"}"));
    QCOMPARE(session.messages[1], std::string("second"));
    QCOMPARE(fromClient.first(), QString("déjà"));

    peer->close();
    QVERIFY(QTest::qWaitFor([&] { return session.disconnects == 1; }, 5000));
    // The extra wait shows that closing produces no second disconnect report.
    QTest::qWait(50);
    QCOMPARE(session.disconnects, 1);

    // Nobody listening: connect fails with the WebSocket prefix and no disconnect report.
    const quint16 port = server.serverPort();
    server.close();
    Session refused;
    auto failed = refused.open(QString("http://127.0.0.1:%1/").arg(port));
    QVERIFY(QTest::qWaitFor([&] { return refused.connectResult.has_value(); }, 5000));
    QVERIFY2(refused.connectResult->startsWith("WebSocket connect error: "),
             qPrintable(*refused.connectResult));
    QCOMPARE(refused.disconnects, 0);
}

void TransportTest::peerEndsAndFailures() {
    // Nobody listening: connect() fails, and only through its own callback.
    quint16 closedPort;
    {
        // Listening and then destroying the server leaves a loopback port on which nothing
        // listens.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        closedPort = probe.serverPort();
    }
    Session refused;
    auto failed = refused.open(QString("tcp://127.0.0.1:%1").arg(closedPort));
    QVERIFY(QTest::qWaitFor([&] { return refused.connectResult.has_value(); }, 5000));
    QVERIFY(!refused.connectResult->isEmpty());
    QCOMPARE(refused.disconnects, 0);

    Session unresolved;
    // Names under .invalid never resolve, so the connect error names the host.
    auto lost = unresolved.open("tcp://no-such-host.invalid:80");
    QVERIFY(QTest::qWaitFor([&] { return unresolved.connectResult.has_value(); }, 10000));
    QCOMPARE(*unresolved.connectResult, QString("Cannot resolve host: no-such-host.invalid"));
    // An unresolved host is not treated as local.
    QVERIFY(!lost->isLocalConnection());

    // The peer sends a last frame and leaves: the frame arrives, then one end report.
    TcpPeer peer;
    Session session;
    auto transport = connectToPeer(session, peer);
    QVERIFY(transport);
    peer.write(frame("last words"));
    // The last frame must be delivered before the single disconnect report.
    peer.socket->disconnectFromHost();
    QVERIFY(QTest::qWaitFor([&] { return session.disconnects == 1; }, 5000));
    QCOMPARE(session.messages, std::vector<std::string>{"last words"});
    QTest::qWait(50);
    QCOMPARE(session.disconnects, 1);
    transport->send("into the void"); // no socket any more: nothing happens

    // Our own disconnect() ends the connection once, and the peer sees it close.
    TcpPeer peer2;
    Session own;
    auto ours = connectToPeer(own, peer2);
    QVERIFY(ours);
    ours->send("bye");
    // Calling disconnect() right after send() still lets the peer receive the whole frame before
    // the connection closes.
    ours->disconnect();
    QVERIFY(QTest::qWaitFor([&] { return own.disconnects == 1; }, 5000));
    QVERIFY(QTest::qWaitFor(
        [&] { return peer2.socket->state() == QAbstractSocket::UnconnectedState; }, 5000));
    QCOMPARE(peer2.received, frame("bye"));
}

void TransportTest::badFramesFromPeer() {
    TcpPeer peer;
    Session session;
    auto transport = connectToPeer(session, peer);
    QVERIFY(transport);

    // A length that is never completed: nothing is delivered and the connection stays.
    peer.write(header(1000) + QByteArray(10, 'x'));
    // 50 ms gives the transport time to read the partial frame, which it must hold while waiting
    // for the rest.
    QTest::qWait(50);
    QVERIFY(session.messages.empty());
    QVERIFY(transport->isConnected());
    QCOMPARE(session.disconnects, 0);

    // 64 MiB announced: over the maximum, so the connection closes at once.
    TcpPeer peer2;
    Session big;
    auto bigTransport = connectToPeer(big, peer2);
    QVERIFY(bigTransport);
    // The frame before the oversized header is still delivered, and then the transport closes the
    // connection.
    peer2.write(frame("fine") + header(64u << 20) + QByteArray(4096, 'x'));
    QVERIFY(QTest::qWaitFor([&] { return big.disconnects == 1; }, 5000));
    QCOMPARE(big.messages, std::vector<std::string>{"fine"});
    QVERIFY(!bigTransport->isConnected());
    QVERIFY(QTest::qWaitFor(
        [&] { return peer2.socket->state() == QAbstractSocket::UnconnectedState; }, 5000));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, which is enough for sockets and the
// event loop.
QTEST_GUILESS_MAIN(TransportTest)
#include "tst_transport.moc"
