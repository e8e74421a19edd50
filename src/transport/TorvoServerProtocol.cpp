/*
 * Base of the transports. create picks the WebSocket transport for http and https addresses and
 * the socket transport for every other address, and both share the handlers and flags kept here.
 * finishConnect posts the end of a connect to the event loop, and detach silences every later
 * callback.
 */
#include "transport/TorvoServerProtocol.h"

#include "protocol/Debug.h"
#include "transport/TorvoTcpSocketServerProtocol.h"
#include "transport/TorvoWebSocketServerProtocol.h"

#include <QMetaObject>

namespace torvo {

void debugLine(const QString& line) {
    if (debugPrinting())
        debugPrint(line.toStdString());
}

TorvoServerProtocol::TorvoServerProtocol(QString address, DisconnectHandler onDisconnect,
                                         MessageHandler onMessage)
    : address_(std::move(address)), onDisconnect_(std::move(onDisconnect)),
      onMessage_(std::move(onMessage)) {}

TorvoServerProtocol::~TorvoServerProtocol() = default;

std::unique_ptr<TorvoServerProtocol> TorvoServerProtocol::create(const QString& address,
                                                                 DisconnectHandler onDisconnect,
                                                                 MessageHandler onMessage) {
    if (address.startsWith(QStringLiteral("http://")) ||
        address.startsWith(QStringLiteral("https://")))
        return std::make_unique<TorvoWebSocketServerProtocol>(address, std::move(onDisconnect),
                                                              std::move(onMessage));
    return std::make_unique<TorvoTcpSocketServerProtocol>(address, std::move(onDisconnect),
                                                          std::move(onMessage));
}

void TorvoServerProtocol::finishConnect(ConnectDone done, const QString& error) {
    // The call is queued with this transport as its context, so it never runs inside connect() and
    // is dropped if the transport is deleted first; detached_ covers a transport that still lives.
    QMetaObject::invokeMethod(
        this,
        [this, done = std::move(done), error] {
            if (!detached_ && done)
                done(error);
        },
        Qt::QueuedConnection);
}

void TorvoServerProtocol::detach() {
    detached_ = true;
    onDisconnect_ = {};
    // This is a no-op rather than an empty function because the transports call onMessage_ without
    // checking it, while they check onDisconnect_ first.
    onMessage_ = [](std::string_view) {};
}

} // namespace torvo
