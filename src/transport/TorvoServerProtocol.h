#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>

namespace torvo {

/// A debug line of the transports (printed only when debug printing is on).
void debugLine(const QString& line);

/// One connection to the Python side that carries message texts (UTF-8 JSON) both ways.
/// Created per connection attempt for an address; `create` picks the transport from it.
///
/// Callbacks run on the event loop of the thread that owns the transport. The message handler
/// gets each message as soon as it is complete, in arrival order; the text is valid only during
/// the call. The disconnect handler is called once when an open connection ends (the peer left,
/// a socket error, a frame over the maximum size, or `disconnect()`); a failed `connect()`
/// reports through its own callback instead.
class TorvoServerProtocol : public QObject {
    Q_OBJECT
public:
    using DisconnectHandler = std::function<void()>;
    using MessageHandler = std::function<void(std::string_view text)>;
    /// The end of `connect()`: an empty text on success, else what failed.
    using ConnectDone = std::function<void(const QString& error)>;

    /// Frames (and WebSocket messages) larger than this close the connection. The whole control
    /// tree of a session travels in one message, so this is generous.
    static constexpr std::uint32_t kDefaultMaxFrameBytes = 16u * 1024u * 1024u;

    /// "http://" and "https://" addresses get the WebSocket transport; "tcp://host:port" a TCP
    /// socket; any other address is the path of a Unix-domain socket.
    static std::unique_ptr<TorvoServerProtocol>
    create(const QString& address, DisconnectHandler onDisconnect, MessageHandler onMessage);

    ~TorvoServerProtocol() override;

    const QString& address() const { return address_; }

    /// Opens the connection; `done` is called once, later, on the event loop (never from inside
    /// this call). Call once per transport.
    virtual void connect(ConnectDone done) = 0;
    /// Sends one message text (UTF-8). Nothing happens while not connected.
    virtual void send(std::string_view text) = 0;
    /// Closes the connection or abandons a pending connect. An open connection then reports its
    /// end through the disconnect handler.
    virtual void disconnect() = 0;
    virtual bool isConnected() const = 0;

    /// Whether the peer is on this machine or a private network; known once `connect()` has
    /// resolved the host.
    bool isLocalConnection() const { return isLocal_; }
    /// The reconnect delay to use when the session has none of its own.
    int defaultReconnectIntervalMs() const { return defaultReconnectIntervalMs_; }

    /// Stops every callback of this transport, the pending end of `connect()` included, so that
    /// its owner may go away before the transport does (it is then deleted later).
    void detach();

    std::uint32_t maxFrameBytes() const { return maxFrameBytes_; }
    /// Takes effect for the next connect.
    void setMaxFrameBytes(std::uint32_t bytes) { maxFrameBytes_ = bytes; }

protected:
    TorvoServerProtocol(QString address, DisconnectHandler onDisconnect, MessageHandler onMessage);

    /// Calls `done` on the next turn of the event loop unless this transport is gone by then.
    void finishConnect(ConnectDone done, const QString& error);

    QString address_;
    DisconnectHandler onDisconnect_;
    MessageHandler onMessage_;
    bool detached_ = false;
    bool isLocal_ = false;
    int defaultReconnectIntervalMs_ = 500;
    std::uint32_t maxFrameBytes_ = kDefaultMaxFrameBytes;
};

} // namespace torvo
