#pragma once
// The Python side of a session for tests of the app root and the controls: a
// real TCP server on loopback that takes the client's frames as JSON and sends
// frames back, and the registration answer with a control tree.

#include "decode/Result.h"
#include "protocol/Messages.h"
#include "transport/FrameReceiver.h"

#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <vector>

namespace torvo::testing {

class LoopbackPeer {
public:
    LoopbackPeer() {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection()) {
                m_socket = socket;
                m_receiver.reset();
                QObject::connect(socket, &QIODevice::readyRead, &m_server, [this, socket] {
                    const QByteArray block = socket->readAll();
                    m_receiver.feed(std::string_view(block.constData(), block.size()),
                                    [this](std::string_view text) {
                                        received.push_back(Json::parse(text));
                                        return true;
                                    });
                });
            }
        });
    }
    std::string address() const {
        return "tcp://127.0.0.1:" + std::to_string(m_server.serverPort());
    }
    void sendJson(const Json& json) {
        m_socket->write(encodeFrame(json.dump()));
        m_socket->flush();
    }
    // Waits for the next frame whose "action" is `action` and takes it (null on timeout).
    Json next(const std::string& action, int timeoutMs = 5000) {
        Json found;
        [[maybe_unused]] const bool arrived = QTest::qWaitFor(
            [&] {
                for (auto it = received.begin(); it != received.end(); ++it) {
                    if ((*it)["action"] == action) {
                        found = *it;
                        received.erase(it);
                        return true;
                    }
                }
                return false;
            },
            timeoutMs);
        return found;
    }
    // Answers the registration with `controls` ({"id": control JSON, ...}).
    void registerSession(const Json& controls) {
        sendJson({{"action", "registerWebClient"},
                  {"payload",
                   {{"session", {{"id", "s1"}, {"controls", controls}}},
                    {"appInactive", false},
                    {"error", nullptr}}}});
    }

    std::vector<Json> received;

private:
    QTcpServer m_server;
    QPointer<QTcpSocket> m_socket;
    FrameReceiver m_receiver{1u << 24};
};

// A control in the wire form.
inline Json wireControl(const char* id, const char* parent, const char* type,
                        std::vector<std::string> children = {}, Json attrs = Json::object()) {
    Json c = {{"i", id}, {"p", parent}, {"t", type}, {"c", children}};
    for (auto& [k, v] : attrs.items()) {
        c[k] = v;
    }
    return c;
}

// The registration the page sends on its first route.
inline RegisterWebClientRequest testRegistration() {
    RegisterWebClientRequest r;
    r.pageName = "";
    r.pageRoute = "/";
    r.pageWidth = "800.0";
    r.pageHeight = "600.0";
    r.windowWidth = "800.0";
    r.windowHeight = "600.0";
    r.windowTop = "0.0";
    r.windowLeft = "0.0";
    r.platform = "linux";
    r.platformBrightness = "light";
    r.media = "{}";
    return r;
}

} // namespace torvo::testing
