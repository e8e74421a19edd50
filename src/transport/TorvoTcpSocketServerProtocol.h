#pragma once

#include "transport/FrameReceiver.h"
#include "transport/TorvoServerProtocol.h"

#include <QHostAddress>
#include <QList>
#include <QPointer>

class QIODevice;

namespace torvo {

/// Length-prefixed frames (see FrameReceiver) over TCP ("tcp://host:port") or a Unix-domain
/// socket (any other address is its path).
///
/// A host name is resolved once; its first address decides locality, and connecting tries every
/// address in turn before it fails ("localhost" may give ::1 while the peer listens on
/// 127.0.0.1). A host that cannot be resolved counts as remote.
class TorvoTcpSocketServerProtocol : public TorvoServerProtocol {
    Q_OBJECT
public:
    TorvoTcpSocketServerProtocol(QString address, DisconnectHandler onDisconnect,
                                 MessageHandler onMessage);
    ~TorvoTcpSocketServerProtocol() override;

    void connect(ConnectDone done) override;
    void send(std::string_view text) override;
    void disconnect() override;
    bool isConnected() const override { return connected_; }

private:
    void connectTcp(const QString& host, quint16 port);
    void tryAddress(qsizetype index);
    void connectLocal();
    template <typename Socket> void watchOpenSocket(Socket* socket);
    void onConnected();
    void onReadyRead();
    void endConnection(const QString& why, bool drain);
    void dropSocket();

    ConnectDone done_;
    QList<QHostAddress> addresses_;
    quint16 port_ = 0;
    int lookupId_ = -1;
    QPointer<QIODevice> socket_;
    bool connected_ = false;
    bool started_ = false;
    bool closing_ = false;
    FrameReceiver receiver_;
};

} // namespace torvo
