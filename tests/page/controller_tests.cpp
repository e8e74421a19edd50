/*
 * Qt Test suite that drives a PageController over a real, shown QQuickWindow and a Store, with
 * RecordingServer capturing what would go to the Python side instead of sending it. init rebuilds
 * all four objects before each test: the window is shown and exposed first, the store receives a
 * page load, and only then is the controller built from store, server and window. Tests feed the
 * controller through store actions built by registerSession and setPageAttrs, then check the
 * recorded events, the window and the store. The last two tests use ScrollController and Navigator
 * directly, on items inside the same window.
 */
#include "page/PageController.h"
#include "page/routing/Navigator.h"
#include "page/scroll/ScrollController.h"
#include "store/Store.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace torvo;

namespace {

// Records what the reducer and the page send to the Python side.
struct RecordingServer : TorvoServerInterface {
    std::vector<RegisterWebClientRequest> registrations;
    std::vector<std::string> connects;
    // Each page event is kept as its name and data; the target control id is dropped.
    std::vector<std::pair<std::string, std::string>> events;
    void registerWebClient(const RegisterWebClientRequest& data) override {
        registrations.push_back(data);
    }
    void connect(const std::string& address) override { connects.push_back(address); }
    void registerWebClientInternal() override {}
    void updateControlState(const std::string&, const StringMap&, bool, bool) override {}
    void sendPageEvent(const std::string&, const std::string& name,
                       const std::string& data) override {
        events.emplace_back(name, data);
    }
    MethodHandler methodHandler(const std::string&) const override { return {}; }
    // Counts the recorded events of one name, which lets tests check that an event was not sent
    // twice.
    int count(const std::string& name) const {
        return int(std::count_if(events.begin(), events.end(),
                                 [&](const auto& e) { return e.first == name; }));
    }
};

ControlPtr page(AttrMap attrs = {}) {
    return std::make_shared<const Control>("page", "", "page", std::nullopt,
                                           std::vector<std::string>{}, attrs);
}

// The response's session, id "s1", holds only the page control, built with the given attributes;
// the action carries the server pointer with it.
void registerSession(Store& store, RecordingServer& server, AttrMap attrs = {}) {
    RegisterWebClientResponse response;
    SessionPayload session;
    session.id = "s1";
    session.controls.emplace_back("page", page(std::move(attrs)));
    response.session = session;
    store.dispatch(RegisterWebClientAction{response, &server});
}

// All pairs, each an attribute name and a string value, go to the "page" control in one update
// action.
void setPageAttrs(Store& store, std::vector<std::pair<std::string, std::string>> props) {
    UpdateControlPropsPayload payload;
    payload.props.push_back({"page", std::move(props)});
    store.dispatch(UpdateControlPropsAction{payload});
}

} // namespace

class ControllerTests : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // The registration test expects the geometry set here, 640 by 480 with the frame at 40,
        // 30, so the window is shown and exposed before the controller is built.
        window = std::make_unique<QQuickWindow>();
        window->resize(640, 480);
        window->setFramePosition({40, 30});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        store = std::make_unique<Store>();
        store->dispatch(PageLoadAction{"tcp://localhost:8550", ""});
        server = std::make_unique<RecordingServer>();
        controller = std::make_unique<PageController>(*store, server.get(), window.get());
    }
    void cleanup() {
        // The controller is destroyed first because it was built from the store and the window;
        // the server is replaced in the next init.
        controller.reset();
        store.reset();
        window.reset();
    }

    // The platform's first route registers the client with the real window geometry.
    void registrationCarriesTheWindowGeometry() {
        controller->start();
        QCOMPARE(server->registrations.size(), 1u);
        const RegisterWebClientRequest& r = server->registrations[0];
        QCOMPARE(r.pageRoute, "/");
        // Sizes are sent as text with one decimal, so a width of 640 becomes "640.0".
        QCOMPARE(r.pageWidth, "640.0");
        QCOMPARE(r.pageHeight, "480.0");
        QCOMPARE(r.windowWidth, "640.0");
        QCOMPARE(r.windowLeft, "40.0");
        QCOMPARE(server->connects.size(), 1u);
        QVERIFY(store->state().isRegistered);
    }

    // A route set by the Python side comes back once as "route_change"; back sends "view_pop".
    void routesFromThePythonSide() {
        controller->start();
        registerSession(*store, *server);
        setPageAttrs(*store, {{"route", "/store"}});
        QCOMPARE(controller->routeState().route(), "/store");
        QCOMPARE(server->count("route_change"), 1);
        // Sending the same route again, with another attribute changed, does not repeat
        // route_change.
        setPageAttrs(*store, {{"route", "/store"}, {"title", "x"}});
        QCOMPARE(server->count("route_change"), 1);
        // A route changed on the platform side is reported too, bringing the count to 2.
        controller->routeState().setRoute("/cart"); // from the platform
        QCOMPARE(server->count("route_change"), 2);
        controller->popRoute("/cart");
        QCOMPARE(server->events.back(),
                 std::make_pair(std::string("view_pop"), std::string("/cart")));
    }

    // Window attributes change the real window; window events come back as "window_event".
    void windowAttributesAndEvents() {
        controller->start();
        registerSession(*store, *server);
        setPageAttrs(*store, {{"windowwidth", "800"}, {"windowheight", "500"}, {"title", "Hello"}});
        QCOMPARE(window->size(), QSize(800, 500));
        QCOMPARE(window->title(), "Hello");
        // QTRY keeps polling because the window event is not recorded at the moment the attributes
        // are applied.
        QTRY_VERIFY(server->count("window_event") >= 1); // "resized" once the size settles
        QTRY_COMPARE(server->count("resized"), 1);       // the page size, 250 ms after the change
        // The store's page control ends up with the window width written back in the same
        // one-decimal form.
        QCOMPARE(store->state().controls.get("page")->attrString("windowwidth").value_or(""),
                 "800.0");

        setPageAttrs(*store, {{"windowmaximized", "true"}});
        QTRY_VERIFY(controller->windowManager().isMaximized());
        QTRY_VERIFY(
            std::count(server->events.begin(), server->events.end(),
                       std::make_pair(std::string("window_event"), std::string("maximize"))));
    }

    void keyboardEventsOnceAsked() {
        controller->start();
        registerSession(*store, *server);
        QTest::keyClick(window.get(), Qt::Key_A, Qt::ShiftModifier);
        // Before onkeyboardevent is set, key presses send nothing.
        QCOMPARE(server->count("keyboard_event"), 0);
        setPageAttrs(*store, {{"onkeyboardevent", "true"}});
        QTest::keyPress(window.get(), Qt::Key_Shift);
        // A modifier key pressed on its own does not produce an event.
        QCOMPARE(server->count("keyboard_event"), 0);
        QTest::keyClick(window.get(), Qt::Key_A, Qt::ShiftModifier);
        QCOMPARE(server->count("keyboard_event"), 1);
        QVERIFY(server->events.back().second.find(R"("key":"A","shift":true)") !=
                std::string::npos);
    }

    // "scroll_to" on a real Flickable: offsets from the end, clamping, animation, notifications.
    void scrollRequestsOnAFlickable() {
        QQmlEngine engine;
        QQmlComponent component(&engine);
        // A 400-pixel-high view over 2000 pixels of content gives a maximum extent of 2000 - 400 =
        // 1600.
        component.setData(
            "import QtQuick\nFlickable { width: 200; height: 400; contentHeight: 2000 }", QUrl());
        std::unique_ptr<QQuickItem> flickable(qobject_cast<QQuickItem*>(component.create()));
        QVERIFY2(flickable, qPrintable(component.errorString()));
        flickable->setParentItem(window->contentItem());
        std::vector<std::string> events;
        ScrollController scroll;
        scroll.setFlickable(flickable.get());
        scroll.setNotify([&](const std::string& json) { events.push_back(json); }, 0);
        QCOMPARE(scroll.maxExtent(), 1600.0);

        // Each request is parsed, turned into a target from the current position and extents, then
        // applied with its duration; the dereference assumes the JSON parses.
        auto run = [&scroll](const char* json) {
            const ScrollRequest r = *ScrollRequest::fromJson(json);
            scroll.moveTo(r.target(scroll.position(), scroll.minExtent(), scroll.maxExtent()),
                          r.durationMs, QEasingCurve::InOutCubic);
        };
        // Offset -1 counts from the end and lands on the maximum, 1600.
        run(R"({"n":"scroll_to","p":{"offset":-1}})");
        QCOMPARE(scroll.position(), 1600.0);
        // A delta moves relative to the current position: 1600 - 100 = 1500.
        run(R"({"n":"scroll_to","p":{"delta":-100}})");
        QCOMPARE(scroll.position(), 1500.0);
        // Offsets past the end are clamped to 1600.
        run(R"({"n":"scroll_to","p":{"offset":99999}})");
        QCOMPARE(scroll.position(), 1600.0);
        run(R"({"n":"scroll_to","p":{"offset":0,"duration":300}})");
        // With a 300 ms duration the move starts an animation, so right after the call the
        // position is still above 0.
        QVERIFY(scroll.position() > 0); // animating, not jumped
        QTRY_COMPARE(scroll.position(), 0.0);
        QVERIFY(!events.empty());
        // Notifications are JSON texts whose "t" field names the kind; the first one is an update.
        QVERIFY(events.front().find(R"("t":"update")") != std::string::npos);
    }

    // Pages are kept by key; the first set appears at once, later pushes and pops are animated;
    // the back action reports the top page and leaves the stack alone.
    void navigatorKeepsPagesByKey() {
        Navigator navigator(window->contentItem());
        navigator.setSize({640, 480});
        int created = 0;
        // The factory counts creations, so the test can check that pages are reused by key rather
        // than rebuilt.
        navigator.setPageFactory([&](const NavigatorPage&, QQuickItem* parent) {
            ++created;
            return new QQuickItem(parent);
        });
        QStringList popped;
        navigator.setPopHandler([&](const QString& key) { popped << key; });
        // This first set uses a zero-duration fade, so no transition is left running.
        navigator.setPages({{"/", "v1", true, 0, false}});
        QVERIFY(!navigator.transitionRunning());
        QPointer<QQuickItem> first = navigator.pageItem("/");
        navigator.pop(); // the only page cannot be popped
        QVERIFY(popped.isEmpty());

        // Keeping "/" and adding "/store" reuses the existing "/" item, creates only one new page,
        // then animates the push.
        navigator.setPages({{"/", "v1", false, 300, false}, {"/store", "v2", false, 300, false}});
        QCOMPARE(created, 2);
        QCOMPARE(navigator.pageItem("/"), first.data());
        QVERIFY(navigator.transitionRunning());
        QTRY_VERIFY(!navigator.transitionRunning());
        // After the push the covered page is hidden and the new top page sits at x 0.
        QVERIFY(!first->isVisible());
        QCOMPARE(navigator.pageItem("/store")->x(), 0.0);

        QTest::keyClick(window.get(), Qt::Key_Left, Qt::AltModifier);
        navigator.forceActiveFocus();
        QTest::keyClick(window.get(), Qt::Key_Back);
        // Exactly one pop is reported across the two key clicks.
        QCOMPARE(popped, QStringList{"/store"});
        QCOMPARE(navigator.pageCount(), 2);

        QPointer<QQuickItem> second = navigator.pageItem("/store");
        // Dropping "/store" animates the pop: its item still exists and "/" is visible again until
        // the transition ends and the item is deleted, with no new page created.
        navigator.setPages({{"/", "v1", false, 300, false}});
        QVERIFY(second);
        QVERIFY(first->isVisible());
        QTRY_VERIFY(!second);
        QCOMPARE(created, 2);
    }

private:
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<Store> store;
    std::unique_ptr<RecordingServer> server;
    std::unique_ptr<PageController> controller;
};

QTEST_MAIN(ControllerTests)
#include "controller_tests.moc"
