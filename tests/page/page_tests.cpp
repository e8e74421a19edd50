#include "page/routing/RouteState.h"
#include "page/window/PageWindowUpdate.h"
#include "window/WindowLog.h"
#include "window/WindowManager.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

using namespace torvo;

namespace {
using Attrs = std::map<std::string, std::string>;
PageWindowAttributes attrs(const Attrs& map) {
    return PageWindowAttributes::read([&](std::string_view name) -> std::optional<std::string> {
        auto it = map.find(std::string(name));
        if (it == map.end())
            return std::nullopt;
        return it->second;
    });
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
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy[1][0].toString(), "/store");
    }

    void routeParserRoundTrips() {
        for (const QString route : {"/", "/store/item?id=3#top", "/a%20b"}) {
            QCOMPARE(RouteParser::parse(RouteParser::restore(route)), route);
        }
    }

    void windowUpdateAppliesChangedAttributesOnly() {
        QQuickWindow window;
        window.resize(640, 480);
        window.setTitle("before");
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList log;
        setWindowLogSink([&](const QString& line) { log << line; });
        WindowManager manager(&window);
        PageWindowUpdate update(&manager);

        update.update(attrs({}));
        QCOMPARE(window.title(), ""); // the title is applied at the first update, even when ""
        QVERIFY(!log.contains("minimizeWindow()"));

        log.clear();
        update.update(attrs({{"windowwidth", "800"}}));
        QCOMPARE(window.size(), QSize(800, 480)); // the missing height is kept
        QVERIFY(log.contains("setWindowSize: 800, null"));
        log.clear();
        update.update(attrs({{"windowwidth", "800"}}));
        QVERIFY(!log.join("\n").contains("setWindowSize"));

        // A size set while full screen waits until full screen is off.
        update.update(attrs({{"windowwidth", "700"}, {"windowfullscreen", "true"}}));
        QTRY_VERIFY(manager.isFullScreen());
        QVERIFY(!log.contains("setWindowSize: 700, null"));
        update.update(attrs({{"windowwidth", "700"}, {"windowfullscreen", "false"}}));
        QTRY_VERIFY(!manager.isFullScreen());
        QVERIFY(log.contains("setWindowSize: 700, null"));

        // "windowMinimized" false restores only when "windowMaximized" is false too.
        update.update(attrs({{"windowminimized", "true"}}));
        QTRY_VERIFY(manager.isMinimized());
        update.update(attrs({{"windowminimized", "false"}}));
        QTest::qWait(20);
        QVERIFY(manager.isMinimized());
        update.update(attrs({{"windowminimized", "true"}}));
        update.update(attrs({{"windowminimized", "false"}, {"windowmaximized", "false"}}));
        QTRY_VERIFY(!manager.isMinimized());

        // "windowClose" closes once per new token.
        log.clear();
        update.update(attrs({{"windowclose", "1"}}));
        update.update(attrs({{"windowclose", "1"}}));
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
        update.update(attrs({{"title", "App"}}));
        QCOMPARE(window.title(), "App");
        setWindowLogSink({});
    }
};

QTEST_MAIN(PageTests)
#include "page_tests.moc"
