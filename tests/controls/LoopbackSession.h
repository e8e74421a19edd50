#pragma once
// A real session for control tests: a loopback peer plays the Python side (it sends the
// control tree and records every message the client sends back) and the app services of the
// client connect to it. Controls are mounted in a window and driven with real input events.

#include "ControlItems.h"
#include "app/TorvoAppServices.h"
#include "factory/ControlItem.h"
#include "layout/LayoutBox.h"
#include "transport/FrameReceiver.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtPlugin>
#include <QtQml/qqmlextensionplugin.h>
#include <QtTest>
#include <memory>

// The views draw with the kit (a program imports its static plugin once; the page layer does
// for the client).
Q_IMPORT_QML_PLUGIN(Torvo_KitPlugin)

namespace torvo::testing {

class LoopbackPeer {
public:
    LoopbackPeer() {
        server_.listen(QHostAddress::LocalHost);
        QObject::connect(&server_, &QTcpServer::newConnection, &server_, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket_ = socket;
                QObject::connect(socket, &QIODevice::readyRead, &server_, [this, socket] {
                    const QByteArray block = socket->readAll();
                    receiver_.feed(std::string_view(block.constData(), block.size()),
                                   [this](std::string_view text) {
                                       received.push_back(Json::parse(text));
                                       return true;
                                   });
                });
            }
        });
    }
    std::string address() const {
        return "tcp://127.0.0.1:" + std::to_string(server_.serverPort());
    }
    void sendJson(const Json& json) {
        socket_->write(encodeFrame(json.dump()));
        socket_->flush();
    }
    // Waits for the next message from the client and takes it; null when none came.
    Json next(int timeoutMs = 5000) {
        if (!QTest::qWaitFor([&] { return !received.empty(); }, timeoutMs)) {
            return Json();
        }
        Json first = received.front();
        received.erase(received.begin());
        return first;
    }
    // Lets the client's pending messages arrive, then takes all of them.
    std::vector<Json> drain(int waitMs = 100) {
        QTest::qWait(waitMs);
        return std::exchange(received, {});
    }

    std::vector<Json> received;

private:
    QTcpServer server_;
    QPointer<QTcpSocket> socket_;
    FrameReceiver receiver_{1u << 24};
};

// A control record as the Python side sends it.
inline Json wireControl(const char* id, const char* parent, const char* type,
                        std::vector<std::string> children = {}, Json attrs = Json::object(),
                        const char* name = nullptr) {
    Json c = {{"i", id}, {"p", parent}, {"t", type}, {"c", children}};
    if (name) {
        c["n"] = name;
    }
    for (auto& [k, v] : attrs.items()) {
        c[k] = v;
    }
    return c;
}

// "click" and the like, as the peer receives them: "event:<target>:<name>:<data>"; attribute
// changes as "props:<id>:<name>=<value>".
inline std::string describe(const Json& message) {
    const std::string action = message.value("action", "");
    const Json& payload = message["payload"];
    if (action == "pageEventFromWeb") {
        return "event:" + payload["eventTarget"].get<std::string>() + ":" +
               payload["eventName"].get<std::string>() + ":" +
               payload["eventData"].get<std::string>();
    }
    if (action == "updateControlProps") {
        std::string out = "props";
        for (const Json& props : payload["props"]) {
            out += ":" + props["i"].get<std::string>();
            for (auto& [k, v] : props.items()) {
                if (k != "i") {
                    out += ":" + k + "=" + v.get<std::string>();
                }
            }
        }
        return out;
    }
    return action;
}

class LoopbackSession {
public:
    // Connects to the peer and has it answer with the given controls (a list of wire records;
    // "page" is added when absent), then shows a window to mount controls in.
    explicit LoopbackSession(std::initializer_list<Json> controls, QSizeF size = {600, 400}) {
        registerFactoryTypes();
        TorvoAppSettings settings;
        settings.pageUrl = QString::fromStdString(peer.address());
        services = std::make_unique<TorvoAppServices>(settings, nullptr, &engine);
        RegisterWebClientRequest registration;
        registration.pageRoute = "/";
        registration.platform = "linux";
        services->server().registerWebClient(registration);
        services->server().connect(peer.address());
        const Json reg = peer.next();
        QTEST_ASSERT(reg.value("action", "") == "registerWebClient");
        Json map = Json::object();
        std::vector<std::string> top;
        for (const Json& c : controls) {
            map[c["i"].get<std::string>()] = c;
            if (c["p"] == "page") {
                top.push_back(c["i"].get<std::string>());
            }
        }
        if (!map.contains("page")) {
            map["page"] = wireControl("page", "", "page", top);
        }
        peer.sendJson({{"action", "registerWebClient"},
                       {"payload",
                        {{"session", {{"id", "s1"}, {"controls", map}}},
                         {"appInactive", false},
                         {"error", nullptr}}}});
        QTEST_ASSERT(QTest::qWaitFor([&] { return !!services->state().controls.get("page"); }));
        window = std::make_unique<QQuickWindow>();
        window->resize(int(size.width()), int(size.height()));
        root = new layout::LayoutBox(window->contentItem());
        root->setSize(size);
        window->show();
        window->requestActivate();
        QTEST_ASSERT(QTest::qWaitForWindowActive(window.get()));
    }
    ~LoopbackSession() {
        window.reset();
        services.reset();
    }

    ControlItem* mount(const std::string& id) {
        const ControlPtr c = services->state().controls.get(id);
        ControlItem* item = createControl(*services, services->state().controls.get(c->parentId),
                                          id, false, std::nullopt, root);
        settle();
        return item;
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            root->layoutNow();
            QCoreApplication::processEvents();
        }
    }
    // The Python side changes attributes; waits until the store has them.
    void setProps(const char* id, Json props) {
        props["i"] = id;
        const ControlPtr before = services->state().controls.get(id);
        peer.sendJson({{"action", "updateControlProps"}, {"payload", {{"props", {props}}}}});
        QTEST_ASSERT(QTest::qWaitFor([&] { return services->state().controls.get(id) != before; }));
        settle();
    }
    std::string attr(const char* id, const char* name) {
        const ControlPtr c = services->state().controls.get(id);
        return c ? c->attrString(name, "<none>") : "<no control>";
    }
    // The element of `id`, searched through the visual tree.
    ControlItem* itemOf(const std::string& id, QQuickItem* from = nullptr) {
        return findControlItem(from ? from : window->contentItem(), id);
    }
    QPoint centerOf(const std::string& id) {
        ControlItem* item = itemOf(id);
        return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // Types `text` key by key into the focused item.
    void type(const QString& text) {
        for (QChar c : text) {
            QTest::keyClick(window.get(), c.toLatin1());
        }
    }
    void click(const std::string& id) {
        QTest::mouseClick(window.get(), Qt::LeftButton, Qt::NoModifier, centerOf(id));
    }
    // Messages the peer received, described.
    QStringList messages(int waitMs = 150) {
        QStringList out;
        for (const Json& m : peer.drain(waitMs)) {
            out << QString::fromStdString(describe(m));
        }
        return out;
    }

    QQmlEngine engine;
    LoopbackPeer peer;
    std::unique_ptr<TorvoAppServices> services;
    std::unique_ptr<QQuickWindow> window;
    layout::LayoutBox* root = nullptr;
};

} // namespace torvo::testing
