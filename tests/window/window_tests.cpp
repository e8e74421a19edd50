/*
 * Qt Test suite that drives WindowManager against a real, shown QQuickWindow and checks
 * WindowMedia, PageMedia and PlatformBrightness alongside it. Before each test, init builds a
 * fresh window and manager and records the name of every windowEvent into events, and cleanup
 * tears both down. Tests call manager methods, then assert on the window's geometry, flags and
 * visibility and on the recorded event names. QTRY_ macros poll for state that the window system
 * delivers later.
 */
#include "window/PageMedia.h"
#include "window/PlatformBrightness.h"
#include "window/WindowManager.h"
#include "window/WindowMedia.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>

using namespace torvo;

namespace {

// Records every sink call so tests can count and inspect them. pageSizeChanged appends to sizes
// and windows together, so the same index in each belongs to one call.
struct RecordingSink : PageMediaSink {
    QList<QSizeF> sizes;
    QList<std::optional<wm::WindowMediaData>> windows;
    QList<wm::Brightness> brightness;
    QList<wm::PageMediaData> media;
    void pageSizeChanged(const QSizeF& s, const std::optional<wm::WindowMediaData>& w) override {
        sizes << s;
        windows << w;
    }
    void brightnessChanged(wm::Brightness b) override { brightness << b; }
    void mediaChanged(const wm::PageMediaData& m) override { media << m; }
};

} // namespace

class WindowTests : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test slot. Waiting for exposure means state and geometry requests act on a
    // mapped window. The manager is created only after that, and events is cleared before
    // connecting so each test starts with an empty list.
    void init() {
        window = std::make_unique<QQuickWindow>();
        window->resize(640, 480);
        window->setFramePosition({100, 50});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        manager = std::make_unique<WindowManager>(window.get());
        events.clear();
        connect(manager.get(), &WindowManager::windowEvent, this,
                [this](const QString& n) { events << n; });
    }
    // The manager, built from the window, is destroyed first so it never outlives it.
    void cleanup() {
        manager.reset();
        window.reset();
    }

    // A missing dimension keeps its current value: from 640x480, setting only the width to 800
    // gives 800x480.
    void sizeKeepsTheMissingDimension() {
        manager->setSize(800.0, std::nullopt);
        QCOMPARE(window->size(), QSize(800, 480));
        manager->setSize(std::nullopt, 300.0);
        QCOMPARE(window->size(), QSize(800, 300));
        // Values that are not finite never reach the window's integer geometry.
        manager->setSize(qInf(), qQNaN());
        QCOMPARE(window->size(), QSize(800, 300));
    }

    // A missing minimum height becomes 0, and a missing maximum height becomes 16777215, Qt's
    // largest window size. setResizable(false) pins both limits to the current size.
    // setResizable(true) brings back the earlier 200x0 minimum.
    void sizeLimitsFillInTheMissingValues() {
        manager->setMinimumSize(200.0, std::nullopt);
        QCOMPARE(window->minimumSize(), QSize(200, 0));
        manager->setMaximumSize(1000.0, std::nullopt);
        QCOMPARE(window->maximumSize().width(), 1000);
        QCOMPARE(window->maximumSize().height(), 16777215);
        manager->setResizable(false);
        QCOMPARE(window->minimumSize(), window->size());
        QCOMPARE(window->maximumSize(), window->size());
        // Asked for from the Python side, the size changes and stays fixed.
        manager->setSize(700.0, 500.0);
        QCOMPARE(window->size(), QSize(700, 500));
        QCOMPARE(window->minimumSize(), QSize(700, 500));
        QCOMPARE(window->maximumSize(), QSize(700, 500));
        manager->setResizable(true);
        QCOMPARE(window->minimumSize(), QSize(200, 0));
    }

    // State changes arrive asynchronously, so each check polls with QTRY_ until the manager and
    // the event list catch up.
    void statesAndGuards() {
        manager->maximize();
        QTRY_VERIFY(manager->isMaximized());
        QTRY_VERIFY(events.contains("maximize"));
        events.clear();
        manager->maximize(); // already maximized: nothing happens
        // A short wait gives any stray event time to arrive before asserting that none did.
        QTest::qWait(20);
        QVERIFY(!events.contains("maximize"));

        manager->unmaximize();
        QTRY_VERIFY(events.contains("unmaximize"));
        manager->setFullScreen(true);
        QTRY_VERIFY(manager->isFullScreen());
        QTRY_VERIFY(events.contains("enter-full-screen"));
        manager->setFullScreen(false);
        QTRY_VERIFY(events.contains("leave-full-screen"));

        manager->minimize();
        QTRY_VERIFY(manager->isMinimized());
        QTRY_VERIFY(events.contains("minimize"));
        manager->focus(); // a minimized window is not focused, and stays minimized
        QVERIFY(manager->isMinimized());
        manager->restore();
        QTRY_VERIFY(!manager->isMinimized());
        QTRY_VERIFY(events.contains("restore"));

        // The snapshot is taken after restore, so both state flags are false and the size and
        // position match the window.
        const wm::WindowMediaData data = manager->mediaData();
        QCOMPARE(data.isMinimized, false);
        QCOMPARE(data.isMaximized, false);
        QCOMPARE(data.width, window->width());
        QCOMPARE(data.left, window->framePosition().x());
    }

    void flagsTitleAndVisibility() {
        manager->setTitle("Hello");
        QCOMPARE(window->title(), "Hello");
        manager->setAlwaysOnTop(true);
        QVERIFY(window->flags().testFlag(Qt::WindowStaysOnTopHint));
        manager->setMaximizable(false);
        QVERIFY(!window->flags().testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(window->flags().testFlag(Qt::WindowMinimizeButtonHint));
        manager->setFrameless();
        manager->setTitleBarVisibility(false, false);
        QVERIFY(window->flags().testFlag(Qt::FramelessWindowHint)); // frameless stays
        manager->setOpacity(0.5);
        QCOMPARE(window->opacity(), 0.5);
        manager->hide();
        QVERIFY(!window->isVisible());
        manager->show();
        QVERIFY(window->isVisible());
        // A default-constructed manager has no window, and setTitle on it throws WindowError.
        QVERIFY_THROWS_EXCEPTION(WindowError, WindowManager().setTitle("x"));
    }

    // With preventClose set, close emits exactly one "close" event but leaves the window shown.
    // Clearing it lets close hide the window.
    void preventCloseKeepsTheWindowAndReportsClose() {
        manager->setPreventClose(true);
        manager->close();
        QVERIFY(window->isVisible());
        QCOMPARE(events.count("close"), 1);
        manager->setPreventClose(false);
        manager->close();
        QVERIFY(!window->isVisible());
    }

    void positionAndCenter() {
        // Starting from frame position (100, 50), the missing first value keeps y at 50 and 300
        // becomes x.
        manager->setPosition(std::nullopt, 300.0);
        QTRY_COMPARE(window->framePosition(), QPoint(300, 50));
        manager->center();
        const QRect area = window->screen()->availableGeometry();
        QTRY_COMPARE(window->frameGeometry().center(), area.center());
        // (-1, -1) aligns the frame to the top-left corner of the screen's available area.
        manager->setAlignment(-1, -1);
        QTRY_COMPARE(window->framePosition(), area.topLeft());
    }

    // A burst of size changes reaches the store as one "resized"; the continuous "resize" and
    // "move" never do.
    void windowMediaSendsSettledEvents() {
        QStringList dispatched;
        QList<wm::WindowMediaData> data;
        WindowMedia media(manager.get(), [&](const QString& name, const wm::WindowMediaData& d) {
            dispatched << name;
            data << d;
        });
        // Ten quick resizes, 500 to 590 wide. The single settled "resized" must carry the last
        // width, 590.
        for (int i = 0; i < 10; ++i)
            window->resize(500 + i * 10, 400);
        window->setFramePosition({20, 30});
        QTRY_VERIFY(events.contains("resize"));
        QTRY_COMPARE(dispatched.count("resized"), 1);
        QTRY_COMPARE(dispatched.count("moved"), 1);
        // Waiting past settleMs shows that no second "resized" arrives late.
        QTest::qWait(WindowManager::settleMs + 50);
        QCOMPARE(dispatched.count("resized"), 1);
        QVERIFY(!dispatched.contains("resize"));
        QVERIFY(!dispatched.contains("move"));
        QCOMPARE(data[dispatched.indexOf("resized")].width, 590.0);
    }

    // The store is not registered (first field false), so the size goes to the sink at once with
    // no window data. Neither brightness nor media is reported for this update.
    void pageMediaReportsSizeAtOnceUntilRegistered() {
        RecordingSink sink;
        PageMedia media(&sink, manager.get());
        media.update({QSizeF(640, 480), wm::Brightness::light, {}}, {false, QSizeF(0, 0), {}, {}});
        QCOMPARE(sink.sizes, QList<QSizeF>{QSizeF(640, 480)});
        QVERIFY(!sink.windows[0].has_value());
        QVERIFY(sink.brightness.isEmpty());
        QVERIFY(sink.media.isEmpty());
    }

    // The store is registered, so the ten updates (700 to 790 wide) produce no immediate call.
    // After the debounce, one call carries the last size, 790x480.
    void pageMediaDebouncesSizeOnceRegistered() {
        RecordingSink sink;
        PageMedia media(&sink, manager.get());
        const PageMediaState store{true, QSizeF(640, 480), wm::Brightness::light, {}};
        for (int w = 700; w < 800; w += 10)
            media.update({QSizeF(w, 480), wm::Brightness::light, {}}, store);
        QVERIFY(sink.sizes.isEmpty());
        QTRY_COMPARE(sink.sizes.size(), 1);
        QCOMPARE(sink.sizes[0], QSizeF(790, 480));
        QVERIFY(sink.windows[0].has_value()); // window data read when the timer fired
        // Waiting past sizeDebounceMs confirms that the burst produced only one call.
        QTest::qWait(PageMedia::sizeDebounceMs + 50);
        QCOMPARE(sink.sizes.size(), 1);
    }

    // An injected clock makes the throttle deterministic, and no manager is passed. Dark differs
    // from the store's light, so it is reported at once. The insets change at 1000 is sent, the
    // one at 1050 is dropped, and the one at 1051 passes, so a change is sent only once more than
    // 50 ms have elapsed.
    void pageMediaThrottlesInsetsAndReportsBrightness() {
        RecordingSink sink;
        qint64 now = 1000;
        PageMedia media(&sink, nullptr, [&] { return now; });
        PageMediaState store{false, QSizeF(10, 10), wm::Brightness::light, {}};
        wm::PageMediaData changed;
        changed.viewInsets.bottom = 20;
        media.update({QSizeF(10, 10), wm::Brightness::dark, changed}, store);
        QCOMPARE(sink.brightness, QList<wm::Brightness>{wm::Brightness::dark});
        QCOMPARE(sink.media.size(), 1);
        now += 50; // within the throttle: dropped
        changed.viewInsets.bottom = 30;
        media.update({QSizeF(10, 10), wm::Brightness::light, changed}, store);
        QCOMPARE(sink.media.size(), 1);
        now += 1;
        media.update({QSizeF(10, 10), wm::Brightness::light, changed}, store);
        QCOMPARE(sink.media.size(), 2);
        QCOMPARE(sink.media[1].viewInsets.bottom, 30.0);
    }

    // 1 maps to dark and 2 to light. 0 yields no value, so the caller can tell that no preference
    // was given.
    void colorSchemeOfTheDesktopPortal() {
        QCOMPARE(PlatformBrightness::fromColorScheme(1), wm::Brightness::dark);
        QCOMPARE(PlatformBrightness::fromColorScheme(2), wm::Brightness::light);
        QVERIFY(!PlatformBrightness::fromColorScheme(0).has_value());
    }

private:
    // Recreated for every test by init and released in cleanup.
    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<WindowManager> manager;
    // Names of windowEvent signals emitted during the current test, in order.
    QStringList events;
};

// QTEST_MAIN creates the application and runs each private slot in turn. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(WindowTests)
#include "window_tests.moc"
