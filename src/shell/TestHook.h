#pragma once

#include "Settle.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class QLocalServer;
class QLocalSocket;
class QQuickItem;
class QQuickWindow;

namespace torvo::shell {

// The end-to-end tests' way in: with TORVO_TEST_HOOK set to a socket path (in a folder that
// only this user can enter), the client listens there and takes one JSON object a line,
// answering each in order with one JSON line, {"ok": true, ...} or {"ok": false, "error": ...}:
//
//   {"cmd": "idle"}                      once the content has settled ("settled": false when
//                                        it did not within "timeout" ms, default 10000)
//   {"cmd": "find", "id": ID}            the control's element: x, y, width, height (window
//                                        coordinates), visible (shown and inside the window),
//                                        text (its visible texts),
//                                        errorMessage (of its error box, "" when none)
//   {"cmd": "texts"}                     every visible text in the window, in tree order
//   {"cmd": "click", "id": ID} / {"cmd": "click", "x": X, "y": Y}
//   {"cmd": "type", "id": ID, "text": T} a click on the control, then T key by key
//   {"cmd": "key", "key": NAME, "modifiers": ["shift", "ctrl", "alt", "meta"]}
//   {"cmd": "screenshot", "file": PATH}  the window's picture as a PNG file
//   {"cmd": "window"}                    the window's geometry, state and title
//   {"cmd": "resize", "steps": [[W, H], ...], "interval": MS}
//   {"cmd": "move", "steps": [[X, Y], ...], "interval": MS}
//                                        the window's size (or frame position) changed step by
//                                        step, MS apart (default 16), as a user dragging its
//                                        edge (or title bar) would; answers as "window" does
//   {"cmd": "built", "id": ID}           the elements that exist below the control's element
//                                        (the nearest control elements: its built children),
//                                        "count" and "ids" in tree order
//
// Controls are found through their elements: items that carry a "controlId" property.
class TestHook : public QObject {
    Q_OBJECT
public:
    TestHook(QQuickWindow* window, ActivityCounter activity, QObject* parent = nullptr);
    ~TestHook() override;

    // Listens at `path`; false (with `error`) when the path's folder may be entered by other
    // users or the socket cannot be opened.
    bool listen(const QString& path, QString* error);

    // The hook asked for by TORVO_TEST_HOOK, or null when the variable is not set. A hook that
    // cannot listen is reported on standard error and not created.
    static TestHook* fromEnvironment(QQuickWindow* window, ActivityCounter activity,
                                     QObject* parent);

    // The elements bound to `controlId` under `root`.
    static QList<QQuickItem*> findControlItems(QQuickItem* root, const QString& controlId);

private:
    struct Connection;
    void accepted(QLocalSocket* socket);
    void runNext(const std::shared_ptr<Connection>& connection);
    void answer(Connection& connection, const QJsonObject& reply);
    // Runs one command; calls `reply` once (possibly later).
    void run(const QJsonObject& command, std::function<void(QJsonObject)> reply);

    QJsonObject find(const QString& id) const;
    QJsonObject texts() const;
    QJsonObject click(QPointF at);
    QJsonObject typeText(const QString& text);
    QJsonObject key(const QString& name, const QJsonArray& modifiers);
    QJsonObject screenshot(const QString& file) const;
    QJsonObject windowState() const;
    // Applies the sizes (or positions) one after another, `intervalMs` apart, then replies.
    void drag(bool resize, QList<QPoint> steps, int intervalMs,
              std::function<void(QJsonObject)> reply);
    QJsonObject built(const QString& id) const;
    QQuickItem* controlItem(const QString& id, QString* error) const;

    QPointer<QQuickWindow> window_;
    ActivityCounter activity_;
    QLocalServer* server_ = nullptr;
    ulong timestamp_ = 1;
};

} // namespace torvo::shell
