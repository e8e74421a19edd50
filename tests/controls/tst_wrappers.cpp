// What the common wrappers draw and move: animated absolute positions, the tooltip
// overlay as shown, and the container's ink ripple.
// (JSON holding "#" is written as plain string literals: moc misreads "#" in raw ones.)
#include "ControlsFixture.h"

#include <QQuickItem>
#include <QTest>

using namespace torvo;
using namespace torvo::testing;

class WrappersTest : public QObject, public ControlsFixture {
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // The shown tooltip of control `id`: its popup and the box of its background.
    QObject* tooltipOf(const std::string& id) {
        QQuickItem* overlay = itemOf(id)->tooltipItem();
        for (QObject* child : overlay ? overlay->children() : QObjectList()) {
            if (child->inherits("QQuickPopup")) {
                return child;
            }
        }
        return nullptr;
    }
    QRectF backgroundOf(QObject* tip) {
        auto* background = tip->property("background").value<QQuickItem*>();
        return background->mapRectToScene(QRectF(QPointF(), background->size()));
    }
    // The first item under `from` whose class name ends with `type`.
    static QQuickItem* findItem(QQuickItem* from, const char* type) {
        if (QString(from->metaObject()->className()).endsWith(type)) {
            return from;
        }
        for (QQuickItem* child : from->childItems()) {
            if (QQuickItem* found = findItem(child, type)) {
                return found;
            }
        }
        return nullptr;
    }
    QColor pixel(QPointF at) {
        settle();
        return window->grabWindow().pixelColor(at.toPoint());
    }

    // "animatePosition" moves every edge that is set, right and bottom too, and reports
    // one "animation_end" per finished move.
    void animatedPositionMovesEveryEdge() {
        auto box = [](const char* right, const char* bottom) {
            return control("c", "s", "container", {},
                           {{"width", "20"},
                            {"height", "20"},
                            {"right", right},
                            {"bottom", bottom},
                            {"animatePosition", "200"},
                            {"onAnimationEnd", "true"}});
        };
        services->put({control("s", "", "stack", {"c"}), box("10", "20")});
        window->show();
        mount("s", {400, 400});
        QCOMPARE(rectOf("c"), QRectF(370, 360, 20, 20));
        QVERIFY(services->recorder.events.empty());

        services->put({box("110", "70")});
        settle();
        QTest::qWait(60);
        settle();
        const QRectF mid = rectOf("c");
        QVERIFY2(mid.x() < 370 && mid.x() > 270, qPrintable(QString::number(mid.x())));
        QVERIFY2(mid.y() < 360 && mid.y() > 310, qPrintable(QString::number(mid.y())));
        QTRY_COMPARE((settle(), rectOf("c")), QRectF(270, 310, 20, 20));
        QTRY_COMPARE(services->recorder.events.size(), std::size_t(1));
        QCOMPARE(services->recorder.events[0].name, std::string("animation_end"));
        QCOMPARE(services->recorder.events[0].data, std::string("position"));

        // A rebuild that does not change the target leaves a running move alone: still
        // one event at the end.
        services->put({box("10", "70")});
        settle();
        services->put({box("10", "70")});
        QTRY_COMPARE((settle(), rectOf("c")), QRectF(370, 310, 20, 20));
        QTRY_COMPARE(services->recorder.events.size(), std::size_t(2));
        QTest::qWait(250);
        QCOMPARE(services->recorder.events.size(), std::size_t(2));
    }

    // A tapped tooltip lies "vertical_offset" from the control's centre, below or above
    // it, its box inset by "margin", at least "height" tall, and painted with the whole
    // decoration (here a gradient and per-corner radii).
    void tooltipGeometryAndDecoration() {
        auto tipped = [](const std::string& tooltip) {
            return control("c", "s", "container", {},
                           {{"left", "100"},
                            {"top", "200"},
                            {"width", "40"},
                            {"height", "20"},
                            {"tooltip", tooltip}});
        };
        const std::string common = "\"message\": \"Hello\", \"trigger_mode\": \"tap\", "
                                   "\"show_duration\": 60000, \"margin\": 10, "
                                   "\"padding\": 6, \"height\": 60, \"vertical_offset\": 30, "
                                   "\"bgcolor\": \"#00ff00\", "
                                   "\"text_style\": {\"size\": 10, \"height\": 3}, ";
        services->put(
            {control("s", "", "stack", {"c"}), tipped("{" + common + "\"prefer_below\": true}")});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        mount("s", {400, 600});
        QObject* tip = tooltipOf("c");
        QVERIFY(tip);
        QVERIFY(!tip->property("visible").toBool());
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(120, 210));
        QTRY_VERIFY(tip->property("visible").toBool());
        QTRY_COMPARE(tip->property("opacity").toReal(), 1.0);
        // Centre 210, 30 below it, then the margin of 10.
        QRectF box = backgroundOf(tip);
        QCOMPARE(box.top(), 250.0);
        QCOMPARE(box.height(), 60.0);
        // One line three times the font size tall.
        QCOMPARE(tip->property("contentItem").value<QQuickItem*>()->implicitHeight(), 30.0);
        QCOMPARE(box.center().x(), 120.0);
        QCOMPARE(pixel(box.center()), QColor(0, 255, 0));
        // Outside the box, inside the margin: nothing drawn.
        QCOMPARE(pixel({box.center().x(), box.top() - 5}), QColor(255, 255, 255));

        services->put({tipped("{" + common +
                              "\"prefer_below\": false, \"border_radius\": {\"tl\": 30}, "
                              "\"gradient\": {\"type\": \"linear\", \"colors\": "
                              "[\"#ff0000\", \"#0000ff\"]}}")});
        settle();
        tip = tooltipOf("c");
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(120, 210));
        QTRY_VERIFY(tip->property("visible").toBool());
        QTRY_COMPARE(tip->property("opacity").toReal(), 1.0);
        box = backgroundOf(tip);
        QCOMPARE(box.bottom(), 170.0); // 30 above the centre, less the margin
        const QColor left = pixel({box.left() + 3, box.center().y()});
        const QColor right = pixel({box.right() - 3, box.center().y()});
        QVERIFY2(left.red() > 200 && left.blue() < 60, qPrintable(left.name()));
        QVERIFY2(right.blue() > 200 && right.red() < 60, qPrintable(right.name()));
        // The rounded top-left corner is empty, the square top-right one painted.
        QCOMPARE(pixel(box.topLeft() + QPointF(2, 2)), QColor(255, 255, 255));
        QVERIFY(pixel(box.topRight() + QPointF(-2, 2)).blue() > 200);

        // No room below the window's edge: above, though below is preferred.
        services->put({control("c", "s", "container", {},
                               {{"left", "100"},
                                {"top", "560"},
                                {"width", "40"},
                                {"height", "20"},
                                {"tooltip", "{" + common + "\"prefer_below\": true}"}})});
        settle();
        tip = tooltipOf("c");
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(120, 570));
        QTRY_VERIFY(tip->property("visible").toBool());
        QTRY_COMPARE(tip->property("opacity").toReal(), 1.0);
        QCOMPARE(backgroundOf(tip).bottom(), 530.0);
    }

    // A hover tooltip shows after "wait_duration" and stays "exit_duration" after the
    // pointer leaves; a tap dismisses it while the pointer stays, until it comes back.
    void hoverTooltipLingersAndTapDismisses() {
        services->put({control(
            "c", "", "container", {},
            {{"width", "40"}, {"height", "20"}, {"tooltip", R"({"message": "Hi", "wait_duration": 0,
                                                "exit_duration": 60000})"}})});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        mount("c", {40, 20});
        QObject* tip = tooltipOf("c");
        QTest::mouseMove(window.get(), QPoint(20, 10));
        QTRY_VERIFY(tip->property("visible").toBool());
        QTest::mouseMove(window.get(), QPoint(300, 300));
        QTest::qWait(50);
        QVERIFY(tip->property("visible").toBool());
        QCOMPARE(tip->property("opacity").toReal(), 1.0); // not fading yet

        QTest::mouseMove(window.get(), QPoint(20, 10));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(20, 10));
        QTRY_VERIFY(!tip->property("visible").toBool());
        QTest::qWait(50);
        QVERIFY(!tip->property("visible").toBool());
        QTest::mouseMove(window.get(), QPoint(300, 300));
        QTest::mouseMove(window.get(), QPoint(20, 10));
        QTRY_VERIFY(tip->property("visible").toBool());
    }

    // "ink": pressing draws the ripple from the press point in "inkColor", clipped to the
    // box's rounded shape, and it fades after the release; the tap still reports "click".
    void inkRippleFromThePressPoint() {
        services->put({control("c", "", "container", {},
                               {{"width", "100"},
                                {"height", "100"},
                                {"bgcolor", "#ffffff"},
                                {"borderRadius", "40"},
                                {"ink", "true"},
                                {"inkColor", "#0000ff"},
                                {"onclick", "true"}})});
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        mount("c", {100, 100});
        QCOMPARE(pixel({50, 50}), QColor(255, 255, 255));
        QTest::mousePress(window.get(), Qt::LeftButton, {}, QPoint(30, 60));
        QQuickItem* ripple = findItem(window->contentItem(), "KitRipple");
        QVERIFY(ripple);
        QCOMPARE(ripple->property("center").toPointF(), QPointF(30, 60));
        QTRY_COMPARE(pixel({50, 50}), QColor(0, 0, 255));
        QCOMPARE(pixel({2, 2}), QColor(255, 255, 255)); // outside the rounded corner
        QTest::mouseRelease(window.get(), Qt::LeftButton, {}, QPoint(30, 60));
        QTRY_COMPARE(pixel({50, 50}), QColor(255, 255, 255));
        QCOMPARE(services->recorder.events.size(), std::size_t(1));
        QCOMPARE(services->recorder.events[0].name, std::string("click"));
    }
};

QTEST_MAIN(WrappersTest)
#include "tst_wrappers.moc"
