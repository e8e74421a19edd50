// Controls mounted from a state holding a small tree: geometry, the common
// wrappers, the scope of rebuilds, and events.
#include "ControlsFixture.h"

#include <QQuickItem>
#include <QtQuick/private/qquicktranslate_p.h>
#include <numbers>

using namespace torvo;
using namespace torvo::testing;

// Each private slot is a test; the fixture builds controls from a state and mounts them into the
// test window.
class ControlsTest : public QObject, public ControlsFixture {
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    // With the default gap of 10: "a" at 0, "b" at 100+10 = 110, and the expanding "c" takes the
    // rest of the 400: 400 - 220 = 180.
    void columnGeometryWithExpand() {
        services->put({control("col", "", "column", {"a", "b", "c"}, {{"height", "400"}}),
                       control("a", "col", "container", {}, {{"height", "100"}, {"width", "50"}}),
                       control("b", "col", "container", {}, {{"height", "100"}, {"width", "50"}}),
                       control("c", "col", "container", {}, {{"expand", "1"}, {"width", "50"}})});
        mount("col");
        QCOMPARE(rectOf("col").height(), 400.0);
        QCOMPARE(rectOf("a"), QRectF(0, 0, 50, 100));
        QCOMPARE(rectOf("b"), QRectF(0, 110, 50, 100));
        QCOMPARE(rectOf("c"), QRectF(0, 220, 50, 180));
        // spaceBetween: no gaps, the last child flush with the end.
        services->put({control("col", "", "column", {"a", "b"},
                               {{"height", "400"}, {"alignment", "spaceBetween"}})});
        // Hiding "c" leaves it out of the layout, so only "a" and "b" are spread.
        services->put({control("c", "col", "container", {}, {{"visible", "false"}})});
        settle();
        QCOMPARE(rectOf("b").bottom(), 400.0);
    }

    void containerPaddingMarginAlignment() {
        services->put(
            {control("box", "", "container", {"t"},
                     {{"width", "200"},
                      {"height", "100"},
                      {"padding", "10"},
                      {"margin", R"({"l": 5})"},
                      {"alignment", R"({"x": 1, "y": 1})"},
                      {"bgcolor", "#ff0000"}}),
             control("t", "box", "container", {}, {{"width", "20"}, {"height", "20"}}, "content")});
        mount("box", {400, 400});
        // The stack-like root loosens: the box keeps its own size.
        QCOMPARE(rectOf("box"), QRectF(0, 0, 205, 100));
        // Alignment (1, 1) puts the child at the bottom-right inside the padding: x = 5 + 200 - 10
        // - 20 = 175, y = 100 - 10 - 20 = 70.
        QCOMPARE(rectOf("t"), QRectF(175, 70, 20, 20));
    }

    void rowAndStackAndResponsiveRow() {
        services->put(
            {control("s", "", "stack", {"p", "q"}, {}),
             control("p", "s", "container", {},
                     {{"width", "30"}, {"height", "30"}, {"right", "10"}, {"bottom", "0"}}),
             control("q", "s", "container", {}, {{"width", "100"}, {"height", "50"}})});
        mount("s", {300, 200});
        // The stack takes the size of its non-positioned child "q", 100x50.
        QCOMPARE(rectOf("s").size(), QSizeF(100, 50));
        // "p" is placed from the edges: x = 100 - 10 - 30 = 60, y = 50 - 0 - 30 = 20.
        QCOMPARE(rectOf("p"), QRectF(60, 20, 30, 30));

        // Resetting the fixture lets the second case start from an empty state.
        tearDown();
        setUp();
        // The breakpoint follows the page width (500), while the widths come from the mount bound
        // (400).
        services->setPageWidth(500);
        services->put({control("rr", "", "responsiverow", {"x", "y"}, {{"spacing", "0"}}),
                       control("x", "rr", "container", {},
                               {{"col", R"({"xs": 12, "md": 6})"}, {"height", "10"}}),
                       control("y", "rr", "container", {},
                               {{"col", R"({"xs": 12, "md": 6})"}, {"height", "10"}})});
        mount("rr", {400, 400});
        // Below 768: one child per line.
        QCOMPARE(rectOf("x"), QRectF(0, 0, 400, 10));
        // The second line starts at 20, below the first line's 10 px.
        QCOMPARE(rectOf("y").y(), 20.0);
        services->setPageWidth(800);
        settle();
        // At 800 the "md": 6 share applies: half of 400 each, side by side on one line.
        QCOMPARE(rectOf("x"), QRectF(0, 0, 200, 10));
        QCOMPARE(rectOf("y"), QRectF(200, 0, 200, 10));
    }

    void errorsStayInTheirControl() {
        services->put({control("col", "", "column", {"u", "pos", "bad", "ok"}, {}),
                       control("u", "col", "foo"),
                       control("pos", "col", "container", {}, {{"left", "10"}}),
                       control("bad", "col", "container", {}, {{"padding", "{oops"}}),
                       control("ok", "col", "container", {}, {{"height", "10"}})});
        mount("col");
        // Every child is mounted even when it shows an error.
        QVERIFY(itemOf("u") && itemOf("pos") && itemOf("bad") && itemOf("ok"));
        QCOMPARE(itemOf("u")->errorMessage(), QString("Unknown control: foo"));
        QCOMPARE(itemOf("pos")->errorMessage(), QString("Error displaying container"));
        QVERIFY(!itemOf("bad")->errorMessage().isEmpty());
        QVERIFY(itemOf("ok")->errorMessage().isEmpty());
        QVERIFY(rectOf("u").height() > 0); // the red box takes room
        // The same edge under a stack positions the control.
        services->put({control("st", "", "stack", {"pos"}, {}),
                       control("pos", "st", "container", {}, {{"left", "10"}})});
        // Resetting the fixture discards the put above; the stack case is put again with a size.
        tearDown();
        setUp();
        services->put({control("st", "", "stack", {"pos"}, {}),
                       control("pos", "st", "container", {},
                               {{"left", "10"}, {"width", "5"}, {"height", "5"}})});
        mount("st", {100, 100});
        QVERIFY(itemOf("pos")->errorMessage().isEmpty());
        // Inside a stack, "left" places the control at x = 10 with no error.
        QCOMPARE(rectOf("pos").x(), 10.0);
    }

    void wrappers() {
        services->put({control("c", "", "column", {"o", "r", "t"}, {}),
                       control("o", "c", "container", {}, {{"opacity", "0.5"}}),
                       control("r", "c", "container", {}, {{"rotate", "3.14159"}}),
                       control("t", "c", "column", {}, {{"width", "100"}})});
        mount("c");
        QCOMPARE(itemOf("o")->opacity(), 0.5);
        // "rotate" is in radians and is applied as a QQuickRotation in degrees: 3.14159 rad is
        // about 180.
        auto* rotation = itemOf("r")->findChild<QQuickRotation*>();
        QVERIFY(rotation);
        QVERIFY(std::abs(rotation->angle() - 180.0) < 0.01);
        // A control type other than container and image gets exactly its "width".
        QCOMPARE(rectOf("t").width(), 100.0);
        // Animated opacity reaches its value and reports the end.
        services->put(
            {control("o", "c", "container", {},
                     {{"opacity", "0.2"}, {"animateOpacity", "50"}, {"onAnimationEnd", "true"}})});
        // QTRY waits until the 50 ms opacity animation reaches 0.2; its end event carries
        // "opacity" as data.
        QTRY_COMPARE(itemOf("o")->opacity(), 0.2);
        QTRY_COMPARE(services->recorder.events.size(), std::size_t(1));
        QCOMPARE(services->recorder.events[0].name, std::string("animation_end"));
        QCOMPARE(services->recorder.events[0].data, std::string("opacity"));
    }

    void rebuildScopeAndKeyedChildren() {
        services->put({control("g", "", "column", {"p"}, {}),
                       control("p", "g", "column", {"x", "y"}, {}),
                       control("x", "p", "container", {}, {{"height", "10"}}),
                       control("y", "p", "container", {}, {{"height", "20"}})});
        mount("g");
        ControlItem* g = itemOf("g");
        ControlItem* x = itemOf("x");
        ControlItem* y = itemOf("y");
        // buildCount is global to ControlItem, so its difference counts every build caused by the
        // next put.
        const quint64 before = ControlItem::buildCount();
        QSignalSpy grandparentBuilds(g, &ControlItem::built);
        // Only the grandchild "x" changes, from 10 to 15 high.
        services->put({control("x", "p", "container", {}, {{"height", "15"}})});
        // The grandchild alone: its parent uses only which children there are.
        QCOMPARE(ControlItem::buildCount() - before, quint64(1));
        QCOMPARE(grandparentBuilds.count(), 0);
        // Reordering keeps each child's element.
        services->put({control("p", "g", "column", {"y", "x"}, {})});
        settle();
        QCOMPARE(itemOf("x"), x);
        QCOMPARE(itemOf("y"), y);
        // After reordering "y" (20 high) comes first and "x" follows at 20 + 10 = 30.
        QCOMPARE(rectOf("y").y(), 0.0);
        QCOMPARE(rectOf("x").y(), 30.0);
    }

    void clickSendsEvent() {
        services->put(
            {control("b", "", "container", {},
                     {{"width", "50"}, {"height", "50"}, {"onclick", "true"}}),
             control(
                 "d", "", "container", {},
                 {{"width", "50"}, {"height", "50"}, {"onclick", "true"}, {"disabled", "true"}})});
        window->show();
        ControlItem* b = mount("b");
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(25, 25));
        QTRY_COMPARE(services->recorder.events.size(), std::size_t(1));
        QCOMPARE(services->recorder.events[0].id, std::string("b"));
        QCOMPARE(services->recorder.events[0].name, std::string("click"));
        // Deleting "b" removes it from the window so the next click at (25, 25) can only reach
        // "d".
        delete b;
        mount("d");
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(25, 25));
        // After 50 ms the disabled "d" has still sent no click, so only the first event remains.
        QTest::qWait(50);
        QCOMPARE(services->recorder.events.size(), std::size_t(1));
    }
};

QTEST_MAIN(ControlsTest)
#include "tst_controls.moc"
