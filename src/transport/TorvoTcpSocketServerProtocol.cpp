/*
 * Socket transport that carries length-prefixed frames over TCP or a Unix-domain socket. connect
 * checks the address. A TCP host is resolved, directly when it is an address literal, and its
 * addresses are tried one socket at a time; any other address opens a local socket. Once a socket
 * connects, watchOpenSocket routes reads into the FrameReceiver and the socket's end into
 * endConnection, which reports the end at most once. done_ is taken with std::exchange wherever it
 * is reported, so a connect ends once.
 */
#include "transport/TorvoTcpSocketServerProtocol.h"

#include "protocol/Debug.h"
#include "transport/Address.h"

#include <QHostInfo>
#include <QLocalSocket>
#include <QTcpSocket>
#include <QUrl>

namespace torvo {

TorvoTcpSocketServerProtocol::TorvoTcpSocketServerProtocol(QString address,
                                                           DisconnectHandler onDisconnect,
                                                           MessageHandler onMessage)
    : TorvoServerProtocol(std::move(address), std::move(onDisconnect), std::move(onMessage)),
      receiver_(kDefaultMaxFrameBytes) {}

TorvoTcpSocketServerProtocol::~TorvoTcpSocketServerProtocol() {
    if (lookupId_ >= 0)
        QHostInfo::abortHostLookup(lookupId_);
    dropSocket();
}

void TorvoTcpSocketServerProtocol::connect(ConnectDone done) {
    debugLine("Connecting to Socket server " + address_ + "...");
    // started_ is never cleared, so a second connect, even after a disconnect, is refused.
    if (started_) {
        finishConnect(std::move(done), QStringLiteral("Transport already used"));
        return;
    }
    started_ = true;
    done_ = std::move(done);
    // The frame limit is copied here, which is why setMaxFrameBytes counts only from the next
    // connect.
    receiver_.setMaxFrameBytes(maxFrameBytes_);
    if (!address_.startsWith(QStringLiteral("tcp://"))) {
        connectLocal();
        return;
    }
    const QUrl url(address_);
    const int port = url.port();
    if (!url.isValid() || url.host().isEmpty() || port <= 0) {
        finishConnect(std::exchange(done_, {}),
                      QStringLiteral("Invalid server address: ") + address_);
        return;
    }
    connectTcp(url.host(), static_cast<quint16>(port));
}

void TorvoTcpSocketServerProtocol::connectTcp(const QString& host, quint16 port) {
    port_ = port;
    const auto start = [this](QList<QHostAddress> addresses) {
        addresses_ = std::move(addresses);
        // The first address alone decides locality, which picks a 200 ms or 500 ms reconnect
        // delay.
        isLocal_ = isPrivateAddress(addresses_.first());
        defaultReconnectIntervalMs_ = isLocal_ ? 200 : 500;
        tryAddress(0);
    };
    QHostAddress literal;
    // An address literal skips the lookup and is the only address tried.
    if (literal.setAddress(host)) {
        start({literal});
        return;
    }
    // Until the name resolves, the peer counts as remote.
    isLocal_ = false;
    defaultReconnectIntervalMs_ = 500;
    // lookupId_ lets disconnect() and the destructor abort the lookup; the callback clears it once
    // it runs.
    lookupId_ = QHostInfo::lookupHost(host, this, [this, host, start](const QHostInfo& info) {
        lookupId_ = -1;
        if (info.error() != QHostInfo::NoError || info.addresses().isEmpty()) {
            finishConnect(std::exchange(done_, {}), QStringLiteral("Cannot resolve host: ") + host);
            return;
        }
        start(info.addresses());
    });
}

void TorvoTcpSocketServerProtocol::tryAddress(qsizetype index) {
    auto* socket = new QTcpSocket(this);
    socket_ = socket;
    QObject::connect(socket, &QTcpSocket::connected, this, [this, socket] {
        debugLine("Connected to: " + socket->peerAddress().toString() + ":" +
                  QString::number(socket->peerPort()));
        watchOpenSocket(socket);
        onConnected();
    });
    // Before the connection opens, an error moves on to the next address; after the last address,
    // the error of that last attempt is reported.
    QObject::connect(socket, &QTcpSocket::errorOccurred, this, [this, socket, index] {
        // Once the socket is open, errors go to the handler from watchOpenSocket instead.
        if (connected_)
            return;
        const QString error = socket->errorString();
        dropSocket();
        if (index + 1 < addresses_.size()) {
            tryAddress(index + 1);
            return;
        }
        finishConnect(std::exchange(done_, {}), error);
    });
    socket->connectToHost(addresses_[index], port_);
}

void TorvoTcpSocketServerProtocol::connectLocal() {
    // A Unix-domain socket is always on this machine, so it counts as local, with the 200 ms
    // delay.
    isLocal_ = true;
    defaultReconnectIntervalMs_ = 200;
    auto* socket = new QLocalSocket(this);
    socket_ = socket;
    QObject::connect(socket, &QLocalSocket::connected, this, [this, socket] {
        debugLine("Connected to: " + socket->fullServerName());
        watchOpenSocket(socket);
        onConnected();
    });
    QObject::connect(socket, &QLocalSocket::errorOccurred, this, [this, socket] {
        if (connected_)
            return;
        const QString error = socket->errorString();
        dropSocket();
        finishConnect(std::exchange(done_, {}), error);
    });
    socket->connectToServer(address_);
}

// The same wiring serves QTcpSocket and QLocalSocket, whose disconnected and errorOccurred signals
// share names.
template <typename Socket> void TorvoTcpSocketServerProtocol::watchOpenSocket(Socket* socket) {
    QObject::connect(socket, &QIODevice::readyRead, this,
                     &TorvoTcpSocketServerProtocol::onReadyRead);
    QObject::connect(socket, &Socket::disconnected, this,
                     [this] { endConnection(QStringLiteral("Server left."), true); });
    QObject::connect(socket, &Socket::errorOccurred, this, [this, socket] {
        if (connected_)
            endConnection(QStringLiteral("Error: ") + socket->errorString(), true);
    });
}

void TorvoTcpSocketServerProtocol::onConnected() {
    // connected_ is set first so the error handlers of the connect phase stop acting; done itself
    // runs on a later turn of the event loop.
    connected_ = true;
    finishConnect(std::exchange(done_, {}), QString());
    // Data may have arrived along with the connection.
    if (socket_ && socket_->bytesAvailable() > 0)
        onReadyRead();
}

void TorvoTcpSocketServerProtocol::onReadyRead() {
    // closing_ stops delivery once disconnect() has been called, so the drain in endConnection
    // delivers nothing then.
    if (!connected_ || closing_ || !socket_)
        return;
    const QByteArray block = socket_->readAll();
    if (block.isEmpty())
        return;
    if (debugPrinting())
        debugPrint("Received packet: " + std::to_string(block.size()));
    // The handler may disconnect this transport; stop reading the block then.
    const QPointer<QIODevice> socket = socket_;
    // The sink stops the block once the handler has disconnected, started closing, or replaced or
    // dropped the socket, which is checked through the QPointer taken above.
    const auto status =
        receiver_.feed(std::string_view(block.constData(), static_cast<std::size_t>(block.size())),
                       [this, &socket](std::string_view text) {
                           if (debugPrinting())
                               debugPrint("Received message: " + std::to_string(text.size()));
                           onMessage_(text);
                           return connected_ && !closing_ && socket == socket_;
                       });
    // announcedLength() still holds the rejected length, since feed returns before clearing it.
    // There is no drain, because the stream cannot be read past this frame.
    if (status == FrameReceiver::Status::TooLarge) {
        endConnection(QStringLiteral("Frame of %1 bytes is over the maximum of %2 bytes; closing "
                                     "the connection")
                          .arg(receiver_.announcedLength())
                          .arg(receiver_.maxFrameBytes()),
                      false);
    }
}

void TorvoTcpSocketServerProtocol::endConnection(const QString& why, bool drain) {
    if (!connected_)
        return;
    // Messages that came just before the end are still delivered.
    if (drain && socket_ && socket_->bytesAvailable() > 0)
        onReadyRead();
    // The drain may itself have ended the connection, for example on an oversized frame, and the
    // end is reported only once.
    if (!connected_)
        return;
    debugLine(why);
    connected_ = false;
    dropSocket();
    receiver_.reset();
    if (onDisconnect_)
        onDisconnect_();
}

void TorvoTcpSocketServerProtocol::dropSocket() {
    if (!socket_)
        return;
    QIODevice* socket = socket_;
    socket_ = nullptr;
    // Signals are cut before abort so that the abort cannot call back into the handlers;
    // deleteLater defers the deletion to the event loop.
    QObject::disconnect(socket, nullptr, this, nullptr);
    if (auto* tcp = qobject_cast<QTcpSocket*>(socket))
        tcp->abort();
    else if (auto* local = qobject_cast<QLocalSocket*>(socket))
        local->abort();
    socket->deleteLater();
}

void TorvoTcpSocketServerProtocol::send(std::string_view text) {
    if (!connected_ || closing_ || !socket_)
        return;
    // encodeFrame holds the length in 32 bits, so a larger text is dropped with a debug line.
    if (text.size() > UINT32_MAX) {
        debugPrint("Message of " + std::to_string(text.size()) + " bytes is too large to send");
        return;
    }
    if (debugPrinting())
        debugPrint("Sending: " + std::to_string(text.size()));
    socket_->write(encodeFrame(text));
}

void TorvoTcpSocketServerProtocol::disconnect() {
    if (lookupId_ >= 0) {
        QHostInfo::abortHostLookup(lookupId_);
        lookupId_ = -1;
    }
    // A connect step that has not yet passed its callback to finishConnect will never report once
    // done_ is cleared.
    done_ = {};
    closing_ = true;
    // With no open connection, the disconnect handler is not called and any socket is just
    // dropped.
    if (!connected_) {
        dropSocket();
        return;
    }
    // Let the written frames go out, then report the end like any other.
    if (auto* tcp = qobject_cast<QTcpSocket*>(socket_.data()))
        tcp->disconnectFromHost();
    else if (auto* local = qobject_cast<QLocalSocket*>(socket_.data()))
        local->disconnectFromServer();
}

} // namespace torvo
