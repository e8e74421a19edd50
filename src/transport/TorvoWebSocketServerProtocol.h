#pragma once

#include "transport/TorvoServerProtocol.h"

#include <QPointer>
#include <QUrl>

class QWebSocket;

namespace torvo {

/// Message texts as WebSocket text messages, for "http://" and "https://" page URLs (the endpoint
/// is getWebSocketEndpoint of the page URL). Stream errors of an open channel are only logged;
/// its close ends the connection. Messages over the maximum frame size close the channel.
class TorvoWebSocketServerProtocol : public TorvoServerProtocol {
    Q_OBJECT
public:
    TorvoWebSocketServerProtocol(QString address, DisconnectHandler onDisconnect,
                                 MessageHandler onMessage);
    ~TorvoWebSocketServerProtocol() override;

    const QUrl& url() const { return url_; }

    void connect(ConnectDone done) override;
    void send(std::string_view text) override;
    void disconnect() override;
    bool isConnected() const override { return connected_; }

private:
    void open();
    void dropSocket();

    QUrl url_;
    ConnectDone done_;
    QPointer<QWebSocket> socket_;
    QObject lookupContext_;
    bool connected_ = false;
    bool started_ = false;
    bool closing_ = false;
};

} // namespace torvo
