// The page service controls: screen-reader announcements, haptic feedback, shake detection and
// the window drag area.
#include "Fixture.h"
#include "controls/services/SemanticsServiceControl.h"
#include "controls/services/ShakeDetectorControl.h"
#include "controls/services/WindowDragAreaControl.h"

#include <QAccessible>
#include <QQuickItem>
#include <QtQuick/private/qquickaccessibleattached_p.h>

using namespace torvo;
using namespace torvo::testing;

namespace {

// Records method subscriptions besides events.
class MethodBackend : public RecordingBackend {
public:
    // One handler per control id: subscribing again replaces it, unsubscribing erases it. invoke()
    // looks ids up with at(), so invoking an id that is no longer subscribed throws
    // std::out_of_range instead of answering.
    std::map<std::string, MethodHandler> handlers;
    // Ids in the order they were unsubscribed, duplicates kept. semanticsServiceAnnounces expects
    // exactly {"sem"} after the root is deleted.
    std::vector<std::string> unsubscribed;
    void subscribeMethods(const std::string& id, MethodHandler handler) override {
        handlers[id] = std::move(handler);
    }
    void unsubscribeMethods(const std::string& id) override {
        handlers.erase(id);
        unsubscribed.push_back(id);
    }
    // Invokes `method` on `id`; the reply (result, error).
    std::pair<std::optional<std::string>, std::optional<std::string>>
    invoke(const std::string& id, const std::string& method, const StringMap& args) {
        // The result starts as "unanswered", so a handler that never calls its reply callback
        // fails the tests' nullopt comparisons. The callback holds `answer` by reference, so only
        // a reply given before the handler returns is seen.
        std::pair<std::optional<std::string>, std::optional<std::string>> answer{"unanswered", {}};
        handlers.at(id)(method, args, [&](auto result, auto error) { answer = {result, error}; });
        return answer;
    }
};

// Global because QAccessible::installUpdateHandler takes a plain function pointer with no context.
// It is cleared in init() and again before each semantics case.
std::vector<std::pair<QAccessible::Event, QObject*>> s_accessibilityEvents;

// Installed in initTestCase as Qt's accessibility update handler, in place of the default one.
// Only the event type and source object are kept, because the event object itself is not retained.
void recordAccessibility(QAccessibleEvent* event) {
    s_accessibilityEvents.emplace_back(event->type(), event->object());
}

} // namespace

// init() and cleanup() give every test its own Services, backend and window. The window is only
// shown by the test that needs real window states.
class ServicesTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Services> services;
    std::unique_ptr<MethodBackend> backend;
    std::unique_ptr<QQuickWindow> window;
    layout::LayoutBox* root = nullptr;

    // Lays out once in a fixed 300x300 box. The drag area test still gets 50x20, so size comes
    // from the content, not the box.
    ControlItem* mount(const std::string& id) {
        root = new layout::LayoutBox(window->contentItem());
        root->setSize({300, 300});
        ControlItem* item = createControl(*services, nullptr, id, false, std::nullopt, root);
        root->layoutNow();
        return item;
    }

private slots:
    // The software renderer lets the window render without a GPU. Accessibility is switched on
    // once here and stays on for every test.
    void initTestCase() {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        registerFactoryTypes();
        QAccessible::installUpdateHandler(recordAccessibility);
        QAccessible::setActive(true);
    }
    // The backend is wired in before any control is created, so subscriptions made while mounting
    // reach the MethodBackend.
    void init() {
        services = std::make_unique<Services>();
        backend = std::make_unique<MethodBackend>();
        services->backendPtr = backend.get();
        window = std::make_unique<QQuickWindow>();
        window->resize(400, 400);
        s_accessibilityEvents.clear();
    }
    // The root goes first, while services and backend still exist, because deleting it is what
    // unsubscribes the controls. The backend is reset after services, which hold a raw pointer to
    // it.
    void cleanup() {
        delete root;
        root = nullptr;
        window.reset();
        services.reset();
        backend.reset();
    }

    void semanticsServiceAnnounces() {
        services->put({control("sem", "", "semanticsservice")});
        ControlItem* item = mount("sem");
        QVERIFY(backend->handlers.count("sem"));
        auto* sem = qobject_cast<SemanticsServiceControl*>(item->controlObject());
        QVERIFY(sem);

        // One row per method call: arguments, the accessibility event expected on the view, and
        // the flags the control should report afterwards.
        struct Case {
            const char* method;
            StringMap args;
            QAccessible::Event event;
            bool assertive, tooltip;
        };
        const Case cases[] = {
            {"announce_message", {{"message", "Saved"}}, QAccessible::NameChanged, false, false},
            {"announce_message",
             {{"message", "Lost connection"}, {"assertiveness", "assertive"}, {"rtl", "true"}},
             QAccessible::Alert,
             true,
             false},
            {"announce_tooltip", {{"message", "Tip"}}, QAccessible::NameChanged, false, true},
        };
        // Events are cleared per case, so a match can only come from this call.
        for (const Case& c : cases) {
            s_accessibilityEvents.clear();
            const auto answer = backend->invoke("sem", c.method, c.args);
            // Two nullopts mean the handler replied synchronously with success and no result.
            QCOMPARE(answer.first, std::nullopt);
            QCOMPARE(answer.second, std::nullopt);
            QCOMPARE(sem->announcement(), QString::fromStdString(c.args.at("message")));
            QCOMPARE(sem->assertive(), c.assertive);
            QCOMPARE(sem->tooltip(), c.tooltip);
            // The view carries the announcement as its accessible name.
            QObject* accessible =
                qmlAttachedPropertiesObject<QQuickAccessibleAttached>(item->view(), false);
            QVERIFY(accessible);
            QCOMPARE(accessible->property("name").toString(), sem->announcement());
            // Events reach the screen reader only where the platform has accessibility.
            if (QAccessible::isActive()) {
                bool posted = false;
                for (const auto& [type, object] : s_accessibilityEvents) {
                    posted = posted || (type == c.event && object == item->view());
                }
                QVERIFY2(posted, c.method);
            }
        }
        // An unknown method still gets a reply, with the error filled in.
        QVERIFY(backend->invoke("sem", "shout", {}).second.has_value());

        // Deleting the root here, before cleanup(), is what lets the test observe the
        // unsubscription.
        delete root;
        root = nullptr;
        QCOMPARE(backend->unsubscribed, std::vector<std::string>{"sem"});
    }

    void hapticFeedbackIsANoOpThatAnswers() {
        services->put({control("hf", "", "hapticfeedback")});
        mount("hf");
        for (const char* method : {"heavy_impact", "light_impact", "medium_impact", "vibrate"}) {
            const auto answer = backend->invoke("hf", method, {});
            QCOMPARE(answer.first, std::nullopt);
            QCOMPARE(answer.second, std::nullopt);
        }
        // Unknown names are rejected even though every known haptic method is a no-op.
        QVERIFY(backend->invoke("hf", "buzz", {}).second.has_value());
        delete root;
        root = nullptr;
        // The handler is gone once the control is destroyed; only the map is checked here, not the
        // unsubscribe list.
        QVERIFY(!backend->handlers.count("hf"));
    }

    void shakeDetectorRestartsOnChangedSettings() {
        services->put({control("sd", "", "shakedetector", {}, {{"minimumshakecount", "2"}})});
        ControlItem* item = mount("sd");
        auto* control = qobject_cast<ShakeDetectorControl*>(item->controlObject());
        QVERIFY(control && control->detector());
        ShakeDetector* first = control->detector();
        // Strong readings 600 ms apart (outside the slop time): the second one reports.
        const qint64 t0 = QDateTime::currentMSecsSinceEpoch() + 1000;
        // With minimumshakecount 2, the first strong reading only counts and sends nothing.
        first->onReading(0, 0, 40, t0);
        QVERIFY(backend->events.empty());
        first->onReading(0, 0, 40, t0 + 600);
        // The event is sent synchronously inside onReading, so no wait is needed before checking.
        QCOMPARE(backend->events.size(), size_t(1));
        QCOMPARE(backend->events[0].name, "shake");
        QCOMPARE(backend->events[0].data, "");

        // Another attribute changing keeps the detector; a detector setting replaces it.
        services->put({torvo::testing::control("sd", "", "shakedetector", {},
                                               {{"minimumshakecount", "2"}, {"tooltip", "x"}})});
        // Same pointer: the tooltip change did not rebuild the detector.
        QCOMPARE(control->detector(), first);
        services->put(
            {torvo::testing::control("sd", "", "shakedetector", {}, {{"minimumshakecount", "3"}})});
        // The replacement is checked by its count starting again at zero, not by pointer
        // inequality.
        QVERIFY(control->detector() != nullptr);
        QVERIFY(control->detector()->shakeCount() == 0);
    }

    void windowDragAreaNeedsContentAndToggles() {
        services->put({control("wd", "", "windowdragarea")});
        ControlItem* bare = mount("wd");
        // Without content the control reports this error instead of failing to build.
        QCOMPARE(bare->errorMessage(),
                 QString("WindowDragArea.content must be provided and visible"));
        // The fixture is rebuilt mid-test so the second mount starts from fresh services and a
        // fresh window.
        cleanup();
        init();

        // Shown here, unlike in the other tests, because maximizing is checked on the real window
        // state.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        services->put(
            {control("wd", "", "windowdragarea", {"c"}),
             control("c", "wd", "container", {}, {{"width", "50"}, {"height", "20"}}, "content")});
        ControlItem* item = mount("wd");
        QCOMPARE(item->errorMessage(), QString());
        // The item takes its content's 50x20 size, not the 300x300 of the box.
        QCOMPARE(item->size(), QSizeF(50, 20));
        auto* area = qobject_cast<WindowDragAreaControl*>(item->controlObject());
        // Each double click toggles maximized; the second one restores the window.
        area->doubleClicked();
        QTRY_VERIFY(window->windowStates().testFlag(Qt::WindowMaximized));
        area->doubleClicked();
        QTRY_VERIFY(!window->windowStates().testFlag(Qt::WindowMaximized));
        // With maximizable false, a double click changes nothing. Absence cannot be awaited with
        // QTRY, so the test waits a fixed 50 ms.
        services->put({control("wd", "", "windowdragarea", {"c"}, {{"maximizable", "false"}})});
        area->doubleClicked();
        QTest::qWait(50);
        QVERIFY(!window->windowStates().testFlag(Qt::WindowMaximized));
    }
};

QTEST_MAIN(ServicesTest)
#include "tst_services.moc"
