/*
 * The constructor listens on a free localhost port and accepts connections. The most recently
 * accepted socket is the one send writes to, and every socket's bytes are fed through read into
 * one shared buffer. read cuts complete frames out of that buffer and appends their parsed JSON to
 * received. events, propChanges and registered scan received from the start on each call.
 */
#pragma once
// The Python side of a session for tests: a real loopback TCP server speaking the client's
// framing (4-byte big-endian length, UTF-8 JSON), recording what the client sends.

#include <QTcpServer>
#include <QTcpSocket>
#include <QtEndian>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace torvo::testing {

class LoopbackPeer : public QObject {
public:
    using Json = nlohmann::json;

    LoopbackPeer() {
        // With no port given, listen lets the system pick a free one, which url later reports
        // through serverPort.
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection()) {
                // A later connection replaces this pointer, so send only reaches the newest
                // client.
                m_socket = s;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { read(s); });
            }
        });
    }

    QString url() const { return QStringLiteral("tcp://127.0.0.1:%1").arg(m_server.serverPort()); }

    void send(const std::string& action, const Json& payload) {
        const std::string text = Json{{"action", action}, {"payload", payload}}.dump();
        // The frame is a 4-byte length header followed by the JSON text; for a 20-byte text the
        // header bytes are 00 00 00 14. Nothing is written until a client has connected.
        QByteArray frame(4, '\0');
        qToBigEndian<quint32>(quint32(text.size()), frame.data());
        frame.append(text.data(), qsizetype(text.size()));
        if (m_socket)
            m_socket->write(frame);
    }

    // Messages received, in order.
    std::vector<Json> received;

    // The page events named `name` received so far (their "eventData").
    std::vector<std::string> events(const std::string& name, const std::string& target = "") const {
        std::vector<std::string> out;
        for (const Json& m : received)
            if (m.value("action", "") == "pageEventFromWeb" &&
                m["payload"].value("eventName", "") == name &&
                (target.empty() || m["payload"].value("eventTarget", "") == target))
                out.push_back(m["payload"].value("eventData", ""));
        return out;
    }
    // The attribute changes the client sent for control `id`, in order.
    std::vector<Json> propChanges(const std::string& id) const {
        std::vector<Json> out;
        for (const Json& m : received)
            if (m.value("action", "") == "updateControlProps")
                for (const Json& p : m["payload"]["props"])
                    if (p.value("i", "") == id)
                        out.push_back(p);
        return out;
    }
    bool registered() const {
        for (const Json& m : received)
            if (m.value("action", "") == "registerWebClient")
                return true;
        return false;
    }

private:
    void read(QTcpSocket* s) {
        m_buffer += s->readAll();
        while (m_buffer.size() >= 4) {
            const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
            // An incomplete frame stays in the buffer until more bytes arrive; for example, 10
            // buffered bytes announcing a length of 20 wait for 14 more.
            if (quint32(m_buffer.size()) < 4 + length)
                break;
            const QByteArray payload = m_buffer.mid(4, length);
            m_buffer.remove(0, 4 + length);
            // With exceptions turned off, malformed JSON is recorded as a discarded value instead
            // of throwing.
            received.push_back(Json::parse(payload.toStdString(), nullptr, false));
        }
    }

    QTcpServer m_server;
    QTcpSocket* m_socket = nullptr;
    QByteArray m_buffer;
};

} // namespace torvo::testing
