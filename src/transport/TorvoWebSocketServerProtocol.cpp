#include "transport/TorvoWebSocketServerProtocol.h"

#include "protocol/Debug.h"
#include "transport/Address.h"

#include <QWebSocket>

namespace torvo {

TorvoWebSocketServerProtocol::TorvoWebSocketServerProtocol(QString address,
                                                           DisconnectHandler onDisconnect,
                                                           MessageHandler onMessage)
    : TorvoServerProtocol(std::move(address), std::move(onDisconnect), std::move(onMessage)),
      url_(getWebSocketEndpoint(QUrl(address_))) {}

TorvoWebSocketServerProtocol::~TorvoWebSocketServerProtocol() {
    dropSocket();
}

void TorvoWebSocketServerProtocol::connect(ConnectDone done) {
    debugLine("Connecting to WebSocket server " + url_.toString() + "...");
    const QString prefix = QStringLiteral("WebSocket connect error: ");
    // started_ is never cleared, so a second connect is always refused.
    if (started_) {
        finishConnect(std::move(done), prefix + QStringLiteral("transport already used"));
        return;
    }
    started_ = true;
    done_ = std::move(done);
    // The delay stays at 500 ms whatever the host's locality.
    defaultReconnectIntervalMs_ = 500;
    if (!url_.isValid() || url_.host().isEmpty()) {
        finishConnect(std::exchange(done_, {}), prefix + QStringLiteral("invalid URL ") + address_);
        return;
    }
    // The callback is bound to lookupContext_, so it is not called once that object is gone.
    isPrivateHost(url_.host(), &lookupContext_,
                  [this, prefix](bool isPrivate, const QString& error) {
                      // A disconnect() during the lookup sets closing_, so no socket is opened
                      // afterwards.
                      if (closing_)
                          return;
                      // A host that cannot be resolved fails the connect here.
                      if (!error.isEmpty()) {
                          finishConnect(std::exchange(done_, {}), prefix + error);
                          return;
                      }
                      isLocal_ = isPrivate;
                      open();
                  });
}

void TorvoWebSocketServerProtocol::open() {
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    socket_ = socket;
    // Both limits come from maxFrameBytes_, so an oversized incoming message or frame makes the
    // socket close the connection.
    socket->setMaxAllowedIncomingMessageSize(maxFrameBytes_);
    socket->setMaxAllowedIncomingFrameSize(maxFrameBytes_);
    QObject::connect(socket, &QWebSocket::connected, this, [this] {
        connected_ = true;
        finishConnect(std::exchange(done_, {}), QString());
    });
    QObject::connect(socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) {
        if (!connected_ || closing_)
            return;
        // utf8 keeps the bytes alive until onMessage_ returns, as the view is valid only during
        // the call.
        const QByteArray utf8 = text.toUtf8();
        if (debugPrinting())
            debugPrint("Received message: " + std::to_string(utf8.size()));
        onMessage_(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    });
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, this, [](const QByteArray& data) {
        debugPrint("Binary WebSocket message of " + std::to_string(data.size()) + " bytes ignored");
    });
    QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), this,
                     [this, socket] {
                         // After opening, an error is only logged; the end of the connection is
                         // reported from the disconnected handler.
                         if (connected_) {
                             debugLine("WebSocket stream error: " + socket->errorString());
                             return;
                         }
                         const QString error = socket->errorString();
                         dropSocket();
                         finishConnect(std::exchange(done_, {}),
                                       QStringLiteral("WebSocket connect error: ") + error);
                     });
    QObject::connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        if (!connected_)
            return;
        // This close code marks an incoming message that went over the limits set above.
        if (socket->closeCode() == QWebSocketProtocol::CloseCodeTooMuchData)
            debugPrint("Message over the maximum of " + std::to_string(maxFrameBytes_) +
                       " bytes; closing the connection");
        debugPrint("WebSocket stream closed");
        connected_ = false;
        dropSocket();
        if (onDisconnect_)
            onDisconnect_();
    });
    socket->open(url_);
}

void TorvoWebSocketServerProtocol::dropSocket() {
    if (!socket_)
        return;
    QWebSocket* socket = socket_;
    socket_ = nullptr;
    QObject::disconnect(socket, nullptr, this, nullptr);
    // Signals are cut first so that abort cannot reach the handlers.
    socket->abort();
    socket->deleteLater();
}

void TorvoWebSocketServerProtocol::send(std::string_view text) {
    if (!connected_ || closing_ || !socket_)
        return;
    if (debugPrinting())
        debugPrint("Sending: " + std::to_string(text.size()));
    socket_->sendTextMessage(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TorvoWebSocketServerProtocol::disconnect() {
    // Clearing done_ keeps a pending connect from reporting, and closing_ also stops the lookup
    // callback and incoming text.
    done_ = {};
    closing_ = true;
    if (!connected_) {
        dropSocket();
        return;
    }
    // This closes gracefully; the disconnected handler then drops the socket and calls the
    // disconnect handler.
    socket_->close();
}

} // namespace torvo
