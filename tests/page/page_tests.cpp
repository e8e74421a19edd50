/*
 * Qt Test suite for page pieces that can be checked in isolation: route state and parsing,
 * building the view list from store controls, keyboard payloads, lifecycle steps, scroll requests
 * and throttling, locale choice, drawer sync decisions and window attribute updates. Most tests
 * feed pure functions rows of a case table and compare the results. The two window tests use a
 * WindowManager and read its log through setWindowLogSink. The sink lambda captures a local
 * QStringList by reference, so each of these tests clears the sink before that list goes out of
 * scope.
 */
#include "page/PageLocale.h"
#include "page/input/PageInput.h"
#include "page/routing/RouteState.h"
#include "page/routing/RoutesViewModel.h"
#include "page/scroll/ScrollLogic.h"
#include "page/views/DrawerSync.h"
#include "page/window/PageWindowUpdate.h"
#include "window/WindowLog.h"
#include "window/WindowManager.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using namespace torvo;

namespace {
// PageWindowUpdate takes attributes read from a page control, so the helper wraps the raw map in
// one.
PageWindowAttributes attrs(const AttrMap& map) {
    return PageWindowAttributes::read(Control("page", "", "page", std::nullopt, {}, map));
}

ControlPtr control(std::string id, std::string parent, std::string type,
                   std::vector<std::string> children = {}, AttrMap attrs = {}) {
    // Parent and children are given independently; nothing checks that they agree.
    return std::make_shared<const Control>(id, parent, type, std::nullopt, children, attrs);
}

AppState stateWith(std::vector<ControlPtr> controls) {
    AppState state = AppState::initial();
    for (auto& c : controls)
        state.controls = state.controls.set(c->id, c);
    return state;
}
} // namespace

class PageTests : public QObject {
    Q_OBJECT
private slots:
    void routeStateNotifiesRealChangesOnly() {
        RouteState state;
        QSignalSpy spy(&state, &RouteState::routeChanged);
        QCOMPARE(state.route(), "");
        state.setRoute("/");
        state.setRoute("/");
        state.setRoute("/store");
        // Only real changes signal: "" to "/" and "/" to "/store", so the repeated "/" adds
        // nothing.
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy[1][0].toString(), "/store");
    }

    void routeParserRoundTrips() {
        for (const QString route : {"/", "/store/item?id=3#top", "/a%20b"}) {
            // restore followed by parse gives the route back unchanged, including a query, a
            // fragment and a percent escape.
            QCOMPARE(RouteParser::parse(RouteParser::restore(route)), route);
        }
    }

    void routesViewModelSortsViewsAndOverlays() {
        AppState state = stateWith({
            control("page", "", "page", {"v1", "off", "v2", "v3", "off2"}),
            control("v1", "page", "view", {}, {{"route", "/"}}),
            control("v2", "page", "view", {}, {{"visible", "false"}, {"route", "/hidden"}}),
            control("v3", "page", "view"),
            control("off", "page", "offstage", {"snack", "gone"}),
            control("snack", "off", "snackbar"),
            control("gone", "off", "dialog", {}, {{"visible", "False"}}),
            control("off2", "page", "offstage", {"other"}),
            control("other", "off2", "dialog"),
        });
        // From the table, v2 is dropped as invisible, so the views are v1 and v3 in child order.
        // Only the first offstage control's children are taken, and "gone" is dropped because its
        // visible value "False" still reads as false, leaving just the snackbar.
        const RoutesViewModel model = RoutesViewModel::fromState(state);
        QCOMPARE(model.views.size(), 2u);
        QCOMPARE(model.views[0]->id, "v1");
        QCOMPARE(model.views[1]->id, "v3");
        QCOMPARE(model.offstageControls.size(), 1u);
        QCOMPARE(model.offstageControls[0]->id, "snack");
        // Building twice from the same state gives equal models.
        QVERIFY(model == RoutesViewModel::fromState(state));

        // The first set of views comes without animation, later ones over 300 ms.
        std::optional<QString> routesKey;
        // routesKey starts empty; the first call fills it, and the page checked comes with a
        // zero-duration fade.
        auto pages = navigatorPages(model.views, routesKey);
        QCOMPARE(pages.size(), 2u);
        QCOMPARE(pages[0].key, "/");
        QCOMPARE(pages[1].key, "v3"); // no route: keyed by id
        QVERIFY(pages[0].fadeTransition && pages[0].durationMs == 0);
        QVERIFY(routesKey.has_value());
        state.controls =
            state.controls.set("v3", control("v3", "page", "view", {},
                                             {{"route", "/store"}, {"fullscreendialog", "true"}}));
        // With routesKey now set, the changed v3 is keyed by its new route and gets a 300 ms
        // non-fade transition, plus the full-screen dialog flag from its attribute.
        pages = navigatorPages(RoutesViewModel::fromState(state).views, routesKey);
        QCOMPARE(pages[1].key, "/store");
        QVERIFY(!pages[1].fadeTransition);
        QCOMPARE(pages[1].durationMs, 300);
        QVERIFY(pages[1].fullscreenDialog);
    }

    void keyboardEventsLeaveOutModifierKeys() {
        // Shift or Control pressed alone gives no payload, and neither does any release.
        QVERIFY(!keyboardEventData(Qt::Key_Shift, Qt::ShiftModifier, true));
        QVERIFY(!keyboardEventData(Qt::Key_Control, Qt::ControlModifier, true));
        QVERIFY(!keyboardEventData(Qt::Key_A, Qt::NoModifier, false)); // releases do not count
        // The payload lists key, shift, ctrl, alt and meta in that order, and Escape is named
        // "Esc".
        QCOMPARE(keyboardEventData(Qt::Key_A, Qt::ShiftModifier, true).value(),
                 R"({"key":"A","shift":true,"ctrl":false,"alt":false,"meta":false})");
        QCOMPARE(
            keyboardEventData(Qt::Key_Escape, Qt::ControlModifier | Qt::AltModifier, true).value(),
            R"({"key":"Esc","shift":false,"ctrl":true,"alt":true,"meta":false})");
    }

    void lifecycleTransitionsStepThroughStates() {
        using S = LifecycleState;
        // Each step between the two states is listed: Resumed to Hidden passes through inactive,
        // Paused to Resumed goes restart, show, resume, and equal states give an empty list.
        QCOMPARE(lifecycleTransitions(S::Resumed, S::Inactive), QStringList{"inactive"});
        QCOMPARE(lifecycleTransitions(S::Resumed, S::Hidden), (QStringList{"inactive", "hide"}));
        QCOMPARE(lifecycleTransitions(S::Paused, S::Resumed),
                 (QStringList{"restart", "show", "resume"}));
        QCOMPARE(lifecycleTransitions(S::Inactive, S::Detached),
                 (QStringList{"hide", "pause", "detach"}));
        QVERIFY(lifecycleTransitions(S::Hidden, S::Hidden).isEmpty());
    }

    void scrollRequests() {
        // Rejected: text that is not JSON, a name other than scroll_to, and an empty payload.
        QVERIFY(!ScrollRequest::fromJson("not json"));
        QVERIFY(!ScrollRequest::fromJson(R"({"n":"jump","p":{"offset":1}})"));
        QVERIFY(!ScrollRequest::fromJson(R"({"n":"scroll_to","p":{}})"));
        struct Case {
            const char* json;
            double current, expected;
        };
        // Extent 0..1000: negative offsets count from the end; everything is clamped.
        const Case cases[] = {
            {R"({"n":"scroll_to","p":{"offset":-1}})", 200, 1000},
            {R"({"n":"scroll_to","p":{"offset":-101}})", 200, 900},
            {R"({"n":"scroll_to","p":{"offset":5000}})", 200, 1000},
            {R"({"n":"scroll_to","p":{"offset":-5000}})", 200, 0},
            {R"({"n":"scroll_to","p":{"delta":50}})", 200, 250},
            {R"({"n":"scroll_to","p":{"delta":-500}})", 200, 0},
            {R"({"n":"scroll_to","p":{"offset":10,"delta":50}})", 200, 10},
        };
        // Reading the rows, a negative offset o lands at 1000 + 1 + o, so -101 gives 900, and a
        // delta adds to the current 200. An offset wins over a delta. Every result is clamped to
        // 0..1000, so -5000 gives 0 and delta -500 gives 0.
        for (const Case& c : cases) {
            auto request = ScrollRequest::fromJson(c.json);
            QVERIFY2(request.has_value(), c.json);
            QCOMPARE(request->target(c.current, 0, 1000), c.expected);
        }
        auto animated = ScrollRequest::fromJson(
            R"({"n":"scroll_to","p":{"offset":0,"duration":300,"curve":"easeOut"}})");
        // Duration and curve name are kept as given.
        QCOMPARE(animated->durationMs, 300);
        QCOMPARE(animated->curve, "easeOut");
        auto byKey = ScrollRequest::fromJson(R"({"n":"scroll_to","p":{"key":"item5"}})");
        // A key alone is enough for a valid request.
        QCOMPARE(byKey->key.value(), "item5");
    }

    void scrollModesAndThrottle() {
        // In adaptive mode the thumb is always shown when the second argument is false, and not
        // when it is true; hidden mode hides the bar.
        QVERIFY(scrollBarLook(ScrollMode::adaptive, false).thumbAlwaysShown);
        QVERIFY(!scrollBarLook(ScrollMode::adaptive, true).thumbAlwaysShown);
        QVERIFY(scrollBarLook(ScrollMode::hidden, false).hidden);

        ScrollThrottle throttle(100);
        QVERIFY(throttle.accept("start", 0));
        QVERIFY(throttle.accept("update", 0));
        // With a 100 ms interval, a second update at 100 is refused and one at 101 accepted, so a
        // repeat of a kind needs strictly more than 100 ms after the first update at 0.
        QVERIFY(!throttle.accept("update", 100));
        QVERIFY(throttle.accept("end", 100)); // other kinds are throttled on their own
        QVERIFY(throttle.accept("update", 101));

        ScrollEventData update;
        update.kind = "update";
        update.pixels = 10;
        update.maxExtent = 500;
        update.viewport = 300;
        update.scrollDelta = 5;
        // Event data is written with short keys and every number with one decimal; minse stays 0.0
        // because it was not set.
        QCOMPARE(update.toJson(),
                 R"({"t":"update","p":10.0,"minse":0.0,"maxse":500.0,"vd":300.0,"sd":5.0})");
    }

    // The page locale: the configured locale, else the system's, matched to the supported ones
    // by language and country, then language, then country, else the first supported one.
    void pageLocaleResolution() {
        // Builds a Locale from a language code and an optional country code.
        auto locale = [](const char* language, std::optional<std::string> country = {}) {
            Locale l;
            l.languageCode = language;
            l.countryCode = std::move(country);
            return l;
        };
        const std::vector<Locale> supported = {locale("de", "DE"), locale("en", "US"),
                                               locale("fr", "CA")};
        struct Case {
            std::optional<Locale> current;
            QLocale system;
            QString expected;
        };
        const Case cases[] = {
            {locale("de", "DE"), QLocale("en_US"), "de_DE"},
            {locale("de", "AT"), QLocale("en_US"), "de_DE"}, // same language
            {std::nullopt, QLocale("fr_CA"), "fr_CA"},       // the system's, exactly
            {std::nullopt, QLocale("es_US"), "en_US"},       // same country
            {std::nullopt, QLocale("ja_JP"), "de_DE"},       // else the first
            {locale("es", "ES"), QLocale("fr_CA"), "de_DE"}, // the configured one wins
        };
        for (const Case& c : cases) {
            const LocaleConfiguration config{supported, c.current};
            // Reading the rows, a configured de_AT matches de_DE by language, a system es_US
            // matches en_US by country, and ja_JP matches nothing and falls to the first, de_DE. A
            // configured es_ES, though unmatched, still decides, giving the first supported locale
            // rather than the system's fr_CA.
            QCOMPARE(resolvePageLocale(config, c.system).name(), c.expected);
        }
        // Without a configuration the only supported locale is en-US.
        QCOMPARE(resolvePageLocale(std::nullopt, QLocale("de_DE")).name(), QString("en_US"));
    }

    void drawerSynchronisation() {
        struct Case {
            const char* what;
            DrawerSyncInput in;
            DrawerSyncActions expected;
        };
        const Case cases[] = {
            {"opened from Python",
             {true, false, false, true, false},
             {false, true, false, false, true}},
            {"opening closes the other drawer",
             {true, false, false, true, true},
             {true, true, false, false, true}},
            {"closed by the user",
             {true, false, true, true, false},
             {false, false, true, false, false}},
            {"closed from Python",
             {true, true, true, false, false},
             {false, false, false, true, false}},
            {"stays open", {true, true, true, true, false}, {}},
            {"stays closed", {true, false, false, false, false}, {}},
        };
        // Rows are compared whole with ==; an expected value of {} is a default-constructed
        // DrawerSyncActions.
        for (const Case& c : cases)
            QVERIFY2(syncDrawer(c.in) == c.expected, c.what);
        // checkedIndex keeps an index only inside 0..count-1; an index equal to the count, a
        // negative one or none gives nothing.
        QCOMPARE(checkedIndex(2, 3), 2);
        QVERIFY(!checkedIndex(3, 3));
        QVERIFY(!checkedIndex(-1, 3));
        QVERIFY(!checkedIndex(std::nullopt, 3));
    }

    void windowUpdateAppliesChangedAttributesOnly() {
        QQuickWindow window;
        window.resize(640, 480);
        window.setTitle("before");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList log;
        // The sink collects every window log line into log; it is cleared at the end because the
        // lambda refers to this local list.
        setWindowLogSink([&](const QString& line) { log << line; });
        WindowManager manager(&window);
        PageWindowUpdate update(&manager);

        // An empty attribute set still applies the title on the first update and does not
        // minimize.
        update.update(attrs({}));
        QCOMPARE(window.title(), ""); // the title is applied at the first update, even when ""
        QVERIFY(!log.contains("minimizeWindow()"));

        log.clear();
        update.update(attrs({{"windowwidth", "800"}}));
        QCOMPARE(window.size(), QSize(800, 480)); // the missing height is kept
        // Only the width was given, so the log shows null for the height and the window keeps 480.
        QVERIFY(log.contains("setWindowSize: 800, null"));
        log.clear();
        update.update(attrs({{"windowwidth", "800"}}));
        // Repeating the same width does not set the size again.
        QVERIFY(!log.join("\n").contains("setWindowSize"));

        // A size set while full screen waits until full screen is off.
        update.update(attrs({{"windowwidth", "700"}, {"windowfullscreen", "true"}}));
        // QTRY polls because the manager does not report full screen right after the update.
        QTRY_VERIFY(manager.isFullScreen());
        QVERIFY(!log.contains("setWindowSize: 700, null"));
        update.update(attrs({{"windowwidth", "700"}, {"windowfullscreen", "false"}}));
        QTRY_VERIFY(!manager.isFullScreen());
        // Once full screen is off, the deferred width of 700 is applied.
        QVERIFY(log.contains("setWindowSize: 700, null"));

        // "windowMinimized" false restores only when "windowMaximized" is false too.
        update.update(attrs({{"windowminimized", "true"}}));
        QTRY_VERIFY(manager.isMinimized());
        update.update(attrs({{"windowminimized", "false"}}));
        // The short wait gives a restore time to happen, showing that none does.
        QTest::qWait(20);
        QVERIFY(manager.isMinimized());
        update.update(attrs({{"windowminimized", "true"}}));
        // Minimizing again and then clearing both flags together does restore.
        update.update(attrs({{"windowminimized", "false"}, {"windowmaximized", "false"}}));
        QTRY_VERIFY(!manager.isMinimized());

        // "windowClose" closes once per new token.
        log.clear();
        update.update(attrs({{"windowclose", "1"}}));
        update.update(attrs({{"windowclose", "1"}}));
        // The same token twice closes only once.
        QCOMPARE(log.count("closeWindow()"), 1);
        update.update(attrs({{"windowclose", "2"}}));
        QCOMPARE(log.count("closeWindow()"), 2);
        setWindowLogSink({});
    }

    void failedWindowStepIsRetriedAtTheNextUpdate() {
        QStringList log;
        setWindowLogSink([&](const QString& line) { log << line; });
        WindowManager manager; // no window yet: every operation fails
        PageWindowUpdate update(&manager);
        update.update(attrs({{"title", "App"}}));
        QVERIFY(log.contains("ERROR updating window: no window"));
        QQuickWindow window;
        manager.setWindow(&window);
        // Once the manager has a window, the failed title step is retried even though the
        // attributes did not change.
        update.update(attrs({{"title", "App"}}));
        QCOMPARE(window.title(), "App");
        setWindowLogSink({});
    }
};

QTEST_MAIN(PageTests)
#include "page_tests.moc"
