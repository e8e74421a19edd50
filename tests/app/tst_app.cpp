// The app root: services per page URL, the loading page, and nested apps
// reporting to the enclosing session.
#include "LoopbackPeer.h"
#include "app/TorvoApp.h"
#include "app/TorvoAppControl.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>

using namespace torvo;
using namespace torvo::testing;

namespace {
// A loopback port nobody listens on.
quint16 closedPort() {
    // The probe frees the port when it returns, so a later connection to that port is expected to
    // be refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost);
    return probe.serverPort();
}
} // namespace

class AppTest : public QObject {
    Q_OBJECT
private slots:
    // Registers the app's types once, before any case builds a TorvoApp.
    void initTestCase() { registerAppTypes(); }

    void servicesFollowThePageUrl() {
        QQmlEngine engine;
        QQuickWindow window;
        window.resize(300, 200);
        // The app fills the window, so its size must match the 300 by 200 set above.
        TorvoApp* app = showTorvoApp(engine, window, {.pageUrl = "tcp://127.0.0.1:9"});
        QVERIFY(app->services());
        QCOMPARE(app->services()->state().pageUri, std::optional<std::string>("tcp://127.0.0.1:9"));
        QCOMPARE(app->size(), QSizeF(300, 200));
        QVERIFY(app->pageItem());
        // QPointer goes null when the services object is deleted, which is how the replacement
        // below is detected.
        QPointer<TorvoAppServices> first = app->services();
        // The same URL keeps the store and the session.
        app->setPageUrl("tcp://127.0.0.1:9");
        QCOMPARE(app->services(), first.data());
        // A new URL closes the old services and makes new ones.
        app->setPageUrl("tcp://127.0.0.1:10");
        QVERIFY(first.isNull());
        QCOMPARE(app->services()->state().pageUri,
                 std::optional<std::string>("tcp://127.0.0.1:10"));
        // The page item must resolve to the new services, not the deleted ones.
        QCOMPARE(TorvoAppServices::maybeOf(app->pageItem()), app->services());
    }

    void nestedAppReportsErrorsToItsParent() {
        QQmlEngine engine;
        QQuickWindow window;
        TorvoApp* outer = showTorvoApp(engine, window, {.pageUrl = "tcp://127.0.0.1:9"});
        TorvoAppErrorsHandler errors;
        // Parented to the outer app, with no page URL but a control id, so its services link to
        // the outer app's services as their parent.
        auto* inner = new TorvoApp(outer);
        inner->setEngine(&engine);
        inner->setSettings({.pageUrl = "", .controlId = QString("emb"), .errorsHandler = &errors});
        QCOMPARE(inner->services()->parentServices(), outer->services());
        // The handler keeps the message it was given.
        errors.onError("lost");
        QCOMPARE(errors.error(), QString("lost"));
    }

    void nestedAppReportsItsTimeoutAsEventOfItsControl() {
        LoopbackPeer peer;
        QQmlEngine engine;
        QQuickWindow window;
        window.resize(400, 300);
        TorvoApp* outer =
            showTorvoApp(engine, window, {.pageUrl = QString::fromStdString(peer.address())});
        TorvoAppServices* services = outer->services();
        // The page starts the session on its first route.
        services->server().registerWebClient(testRegistration());
        services->server().connect(peer.address());
        QVERIFY(!peer.next("registerWebClient").is_null());
        const std::string unreachable = "tcp://127.0.0.1:" + std::to_string(closedPort());
        // The nested app reconnects every 20 ms and gives up after 300 ms, so its timeout arrives
        // well within the 5000 ms wait of next().
        peer.registerSession({{"page", wireControl("page", "", "page", {"emb"})},
                              {"emb", wireControl("emb", "page", "torvoapp", {},
                                                  {{"url", unreachable},
                                                   {"reconnectIntervalMs", "20"},
                                                   {"reconnectTimeoutMs", "300"}})}});
        QTRY_COMPARE(services->state().sessionId, std::string("s1"));

        // The page element renders its children; here the control goes right under the app.
        ControlItem* emb = createControl(*services, services->state().controls.get("page"), "emb",
                                         false, std::nullopt, outer);
        auto* control = qobject_cast<TorvoAppControl*>(emb->controlObject());
        QVERIFY(control);
        // Polled, because the control's nested app may not exist right after createControl
        // returns.
        QTRY_VERIFY(control->app());
        TorvoAppServices* nested = control->app()->services();
        QCOMPARE(nested->parentServices(), services);
        QCOMPARE(nested->settings().controlId, std::optional<QString>("emb"));
        QCOMPARE(nested->state().pageUri, std::optional<std::string>(unreachable));
        nested->server().connect(unreachable);

        // The nested session's connection timeout reaches the outer peer as an "error" event of
        // control emb, with kTimeoutError as its data.
        const Json event = peer.next("pageEventFromWeb");
        QCOMPARE(event["payload"]["eventTarget"], "emb");
        QCOMPARE(event["payload"]["eventName"], "error");
        QCOMPARE(event["payload"]["eventData"], std::string(TorvoServer::kTimeoutError));
        // After 100 ms more, a zero timeout only looks at what has already arrived, which shows
        // there was no second error event.
        QTest::qWait(100);
        QVERIFY(peer.next("pageEventFromWeb", 0).is_null()); // reported once

        // Another attribute keeps the nested session; a new "url" replaces it.
        QPointer<TorvoAppServices> first = nested;
        // Sends an attribute change as the Python side would, then polls until the outer store
        // holds the new value.
        auto update = [&](const char* name, const std::string& value) {
            peer.sendJson({{"action", "updateControlProps"},
                           {"payload", {{"props", {{{"i", "emb"}, {name, value}}}}}}});
            QTRY_COMPARE(services->state().controls.get("emb")->attrString(name, ""), value);
        };
        update("width", "100");
        QCOMPARE(control->app()->services(), first.data());
        update("url", peer.address());
        QVERIFY(first.isNull());
        QCOMPARE(control->app()->services()->state().pageUri,
                 std::optional<std::string>(peer.address()));
        // The control element is deleted here, before the window and the engine go away at the end
        // of the scope.
        delete emb;
    }

    void loadingPage() {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // An inline QML document that imports the Torvo.App module; an empty base URL is enough
        // here.
        component.setData("import Torvo.App\nLoadingPage { width: 300; height: 200 }", QUrl());
        std::unique_ptr<QObject> page(component.create());
        QVERIFY2(page, qPrintable(component.errorString()));
        auto* errorBox = page->findChild<QQuickItem*>("errorBox");
        QVERIFY(errorBox);
        // Not loading and with a message shows the error box; loading with no message hides it.
        page->setProperty("isLoading", false);
        page->setProperty("message", "Connection failed");
        QVERIFY(errorBox->isVisible());
        page->setProperty("isLoading", true);
        page->setProperty("message", "");
        QVERIFY(!errorBox->isVisible());
    }
};

QTEST_MAIN(AppTest)
#include "tst_app.moc"
