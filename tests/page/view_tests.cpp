// The page element on a real loopback session: views on the navigator, routes from either side,
// back navigation, the chrome's geometry and the drawers.
#include "LoopbackPeer.h"
#include "app/TorvoApp.h"
#include "controls/scroll/ScrollableControl.h"
#include "factory/ControlItem.h"
#include "page/PageController.h"
#include "page/controls/ChromeControls.h"
#include "page/controls/NotchedBar.h"
#include "page/controls/PageControl.h"
#include "page/controls/ScaffoldBox.h"
#include "page/controls/ViewControl.h"
#include "page/routing/Navigator.h"
#include "protocol/Debug.h"

#include <QQmlEngine>
#include <QQuickWindow>
#include <QtTest>

using namespace torvo;
using testing::LoopbackPeer;
using J = nlohmann::json;

namespace {

// Drives the page element through a real session over a LoopbackPeer. Each test builds a control
// tree as JSON, sends it with registerSession, then looks up the resulting items with findControl
// or findItem and checks their geometry, the events and the prop write-backs the peer recorded.
// init gives every test a fresh peer, engine and 600 x 400 window and waits until the app has
// registered with the peer; cleanup tears them down again. Python-side changes go out through
// peer->send with "updateControlProps" or "addPageControls". The last few tests call static
// helpers (NotchedBar::outline, ScaffoldBox::fabPosition, PageSettings::read) directly, without a
// session.
ControlItem* findControl(QQuickItem* root, const QString& id) {
    if (!root)
        return nullptr;
    // Depth-first, pre-order: the node is tested before its children, and the first match wins.
    // Non-ControlItem nodes are still descended through.
    if (auto* item = qobject_cast<ControlItem*>(root); item && item->controlId() == id)
        return item;
    for (QQuickItem* child : root->childItems())
        if (ControlItem* found = findControl(child, id))
            return found;
    return nullptr;
}

// "<prefix><i>", the ids of generated children.
std::string idOf(const char* prefix, int i) {
    std::string id = prefix;
    id += std::to_string(i);
    return id;
}

// "scroll_to" in a "method" attribute.
std::string scrollTo(const std::string& params) {
    // params is spliced in as raw text, so it must already be valid JSON. For example,
    // scrollTo(R"({"offset": 5000})") gives {"n":"scroll_to","p":{"offset": 5000}}, which is sent
    // as the string value of "method".
    return R"({"n":"scroll_to","p":)" + params + "}";
}

// The item named `name` under `root` (by the item tree: views are not QObject children).
QQuickItem* findItem(QQuickItem* root, const QString& name) {
    if (!root)
        return nullptr;
    // Matches on objectName only, pre-order, and returns the first hit, so the names looked up
    // below are expected to be unique under the given root.
    if (root->objectName() == name)
        return root;
    for (QQuickItem* child : root->childItems())
        if (QQuickItem* found = findItem(child, name))
            return found;
    return nullptr;
}

// Builds one control record keyed the way registerWebClient and addPageControls expect: "i" id,
// "p" parent id, "t" type, "c" child ids, plus "n" when a name is given. For example, control("t",
// "ab", "container", {}, {{"width", "80"}}, "title") gives
// {"i":"t","p":"ab","t":"container","c":[],"n":"title","width":"80"}.
J control(const std::string& id, const std::string& parent, const std::string& type,
          std::vector<std::string> children = {}, J attrs = J::object(),
          std::optional<std::string> name = std::nullopt) {
    J c = {{"i", id}, {"p", parent}, {"t", type}, {"c", children}};
    if (name)
        c["n"] = *name;
    // Attributes are merged last, so an attribute with the same key as i, p, t, c or n replaces
    // it. Attribute values are passed as strings throughout these tests.
    for (auto& [k, v] : attrs.items())
        c[k] = v;
    return c;
}

} // namespace

// QtTest runs every private slot as a test, calling init before and cleanup after each one.
class ViewTests : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        // Pixels are checked on grabbed frames.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        registerAppTypes();
        // Protocol debug printing is opt-in through the environment, so normal runs stay quiet.
        if (qEnvironmentVariableIsSet("TORVO_TEST_DEBUG"))
            setDebugPrinting(true);
    }

    // The peer is made first because its url goes into the app settings. The window is shown and
    // exposed before the app is put into it.
    void init() {
        peer = std::make_unique<LoopbackPeer>();
        engine = std::make_unique<QQmlEngine>();
        window = std::make_unique<QQuickWindow>();
        // Every expected geometry below is derived from this 600 x 400 size.
        window->resize(600, 400);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        TorvoAppSettings settings;
        settings.pageUrl = peer->url();
        settings.hideLoadingPage = true;
        app = showTorvoApp(*engine, *window, settings);
        // Each test sends its registerSession only after this wait, so the session reaches an app
        // that is already registered.
        QTRY_VERIFY(peer->registered());
    }
    // The app is deleted first, while the window and engine it was shown in still exist; the rest
    // goes in reverse order of creation.
    void cleanup() {
        delete app;
        window.reset();
        engine.reset();
        peer.reset();
    }

    // A page with one view: app bar on top, the padded content column, the navigation bar at
    // the bottom, each where the scaffold puts it.
    void viewGeometry() {
        // The tree maps each id to its record. Parents list children by id in "c", and children
        // point back to them through "p".
        J tree = J::object();
        for (J c :
             {control("page", "", "page", {"v1"}),
              control("v1", "page", "view", {"ab", "c1", "c2", "nb"}, {{"route", "/"}}),
              control("ab", "v1", "appbar", {"t"}),
              control("t", "ab", "container", {}, {{"width", "80"}, {"height", "20"}}, "title"),
              control("c1", "v1", "container", {}, {{"width", "50"}, {"height", "30"}}),
              control("c2", "v1", "container", {}, {{"width", "70"}, {"height", "40"}}),
              control("nb", "v1", "navigationbar", {"d1", "d2"}),
              control("d1", "nb", "navigationbardestination", {}, {{"label", "One"}}),
              control("d2", "nb", "navigationbardestination", {}, {{"label", "Two"}})})
            tree[c["i"].get<std::string>()] = c;
        registerSession(tree);
        QQuickItem* root = window->contentItem();
        ControlItem* view = nullptr;
        // Items are built asynchronously after the message arrives, so QTRY_VERIFY retries until
        // "v1" exists. The doubled parentheses allow the assignment inside the condition.
        QTRY_VERIFY((view = findControl(root, "v1")));
        QTRY_COMPARE(view->size(), QSizeF(600, 400));
        ControlItem *appBar = findControl(root, "ab"), *c1 = findControl(root, "c1"),
                    *c2 = findControl(root, "c2"), *bar = findControl(root, "nb");
        QVERIFY(appBar && c1 && c2 && bar);
        // Maps the item's origin into the content item, so the resulting rectangles are in window
        // coordinates.
        auto rect = [root](QQuickItem* item) {
            return QRectF(item->mapToItem(root, QPointF(0, 0)), item->size());
        };
        // The app bar gets the default 56 height across the full width, since "ab" sets no height.
        QTRY_COMPARE(rect(appBar), QRectF(0, 0, 600, 56));
        QCOMPARE(rect(bar).bottom(), 400.0);
        QCOMPARE(rect(bar).width(), 600.0);
        QVERIFY(rect(bar).height() > 0);
        // Content: padding 10, spacing 10.
        QCOMPARE(rect(c1), QRectF(10, 56 + 10, 50, 30));
        // c2's top is 56 (app bar) + 10 (padding) + 30 (c1) + 10 (spacing) = 106.
        QCOMPARE(rect(c2), QRectF(10, 56 + 10 + 30 + 10, 70, 40));

        // Spacing 0 and a centred column.
        peer->send(
            "updateControlProps",
            {{"props", {{{"i", "v1"}, {"spacing", "0"}, {"horizontalalignment", "center"}}}}});
        // "props" is an array of partial records picked out by "i". With spacing 0 and centring,
        // c2 lands at x = (600 - 70) / 2 = 265 and y = 56 + 10 + 30 = 96.
        QTRY_COMPARE(rect(c2).topLeft(), QPointF((600 - 70) / 2.0, 56 + 10 + 30));
    }

    // Routes from either side produce one "route_change"; a pushed view comes in animated, the
    // back action sends "view_pop" and leaves the views in place until the Python side removes
    // one.
    void routesAndBack() {
        J tree = J::object();
        for (J c : {control("page", "", "page", {"v1"}),
                    control("v1", "page", "view", {}, {{"route", "/"}})})
            tree[c["i"].get<std::string>()] = c;
        registerSession(tree);
        PageControl* page = nullptr;
        // PageControl::of reaches the page from one of its view items; QTRY waits until the view
        // exists.
        QTRY_VERIFY((page = PageControl::of(findControl(window->contentItem(), "v1"))));
        Navigator* navigator = page->navigator();
        QVERIFY(navigator);
        QCOMPARE(navigator->pageCount(), 1);
        QVERIFY(!navigator->transitionRunning()); // the first views come without animation

        // Setting the page's route from the Python side must produce exactly one "route_change"
        // carrying the new route.
        peer->send("updateControlProps", {{"props", {{{"i", "page"}, {"route", "/store"}}}}});
        QTRY_COMPARE(peer->events("route_change", "page"), std::vector<std::string>{"/store"});
        // An empty "trimIDs" removes nothing; the new view "v2" is added as a child of "page".
        peer->send("addPageControls",
                   {{"controls", {control("v2", "page", "view", {}, {{"route", "/store"}})}},
                    {"trimIDs", J::array()}});
        QTRY_COMPARE(navigator->pageCount(), 2);
        // Checked right after the count reaches 2, while the push animation is still running.
        QVERIFY(navigator->transitionRunning());
        QCOMPARE(navigator->topKey(), QString("/store"));
        QTRY_VERIFY(!navigator->transitionRunning());

        // The Alt+Left back shortcut needs the navigator to have focus, because keyClick goes to
        // the window's focused item.
        navigator->forceActiveFocus();
        QTest::keyClick(window.get(), Qt::Key_Left, Qt::AltModifier);
        QTRY_COMPARE(peer->events("view_pop", "page"), std::vector<std::string>{"/store"});
        // Back only reports "view_pop": both views stay, and no extra "route_change" is sent.
        QCOMPARE(navigator->pageCount(), 2);
        QCOMPARE(peer->events("route_change", "page").size(), 1u);

        // The platform's route reaches the Python side once too.
        page->controller()->routeState().setRoute("/cart");
        // The route set on the controller's route state counts as the second "route_change", and
        // it carries "/cart".
        QTRY_COMPARE(peer->events("route_change", "page").size(), 2u);
        QCOMPARE(peer->events("route_change", "page").back(), std::string("/cart"));
    }

    // A drawer opens when its "open" turns true; closing it by a tap outside reports "open" =
    // "false" and "dismiss"; "open" turning false from the Python side closes it silently.
    void drawerOpenReportedBack() {
        J tree = J::object();
        for (J c : {control("page", "", "page", {"v1"}), control("v1", "page", "view", {"d", "c1"}),
                    control("d", "v1", "navigationdrawer", {"dd"}, {}, "start"),
                    control("dd", "d", "navigationdrawerdestination", {}, {{"label", "Home"}}),
                    control("c1", "v1", "container", {}, {{"width", "50"}, {"height", "30"}})})
            tree[c["i"].get<std::string>()] = c;
        registerSession(tree);
        ControlItem* view = nullptr;
        QTRY_VERIFY((view = findControl(window->contentItem(), "v1")));
        // Without an app bar the content starts at the top, inside the padding.
        ControlItem* content = findControl(view, "c1");
        QVERIFY(content);
        // No app bar and the default padding of 10 put c1's origin at (10, 10).
        QTRY_COMPARE(content->mapToScene(QPointF(0, 0)), QPointF(10, 10));
        QQuickItem* host = findItem(view, "startDrawer");
        QVERIFY(host);
        QVERIFY(!host->isVisible());

        peer->send("updateControlProps", {{"props", {{{"i", "d"}, {"open", "true"}}}}});
        QTRY_VERIFY(host->isVisible());
        QQuickItem* panel = findItem(host, "drawerPanel");
        // The panel slides in, so QTRY waits until its x settles at 0.
        QTRY_COMPARE(panel->x(), 0.0);
        QTRY_VERIFY(findControl(panel, "d"));

        // (590, 200) is at the far right of the 600 wide window, away from the panel at x = 0, so
        // the click counts as a tap outside.
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(590, 200));
        QTRY_COMPARE(peer->events("dismiss", "d").size(), 1u);
        const std::vector<J> changes = peer->propChanges("d");
        QVERIFY(!changes.empty());
        // value("open", "") yields "" when the key is missing, which would fail this comparison.
        QCOMPARE(changes.back().value("open", ""), std::string("false"));
        QTRY_VERIFY(!host->isVisible());

        // The drawer is reopened from the Python side to test the silent close that follows.
        peer->send("updateControlProps", {{"props", {{{"i", "d"}, {"open", "true"}}}}});
        QTRY_COMPARE(panel->x(), 0.0);
        peer->send("updateControlProps", {{"props", {{{"i", "d"}, {"open", "false"}}}}});
        QTRY_VERIFY(!host->isVisible());
        // Gives any stray "dismiss" time to arrive before asserting that the count is still 1.
        QTest::qWait(50);
        QCOMPARE(peer->events("dismiss", "d").size(), 1u);
    }

    // Selecting a destination writes back the index and sends "change"; an index out of range
    // selects nothing; a disabled bar reacts to nothing.
    void navigationBarSelection() {
        J tree = J::object();
        for (J c :
             {control("page", "", "page", {"v1"}), control("v1", "page", "view", {"nb"}),
              control("nb", "v1", "navigationbar", {"d0", "d1", "d2"}, {{"selectedindex", "7"}}),
              control("d0", "nb", "navigationbardestination", {}, {{"label", "A"}}),
              control("d1", "nb", "navigationbardestination", {},
                      {{"label", "B"}, {"icon", "home"}}),
              control("d2", "nb", "navigationbardestination", {}, {{"label", "C"}})})
            tree[c["i"].get<std::string>()] = c;
        registerSession(tree);
        ControlItem* bar = nullptr;
        QTRY_VERIFY((bar = findControl(window->contentItem(), "nb")));
        // Index 7 is outside the three destinations, so nothing is selected and the property reads
        // -1.
        QCOMPARE(bar->controlObject()->property("selectedIndex").toInt(), -1);
        QQuickItem* destination = nullptr;
        // Destination delegates are named "destination<i>", so "destination1" is the one labelled
        // "B".
        QTRY_VERIFY((destination = findItem(bar, "destination1")));
        QTRY_VERIFY(destination->width() > 0);
        // Without an app bar the bar still sits at the bottom.
        QTRY_COMPARE(bar->mapToScene(QPointF(0, 0)), QPointF(0, 400 - bar->height()));
        auto click = [&] {
            // Delegates are made anew when the destinations change.
            destination = findItem(bar, "destination1");
            const QPointF at = destination->mapToScene(
                QPointF(destination->width() / 2, destination->height() / 2));
            QTest::mouseClick(window.get(), Qt::LeftButton, {}, at.toPoint());
        };
        click();
        // The "change" event carries the new index as the string "1".
        QTRY_COMPARE(peer->events("change", "nb"), std::vector<std::string>{"1"});
        const J change = peer->propChanges("nb").back();
        // The write-back is accepted under either "selectedindex" or "selectedIndex".
        QCOMPARE(change.value("selectedindex", change.value("selectedIndex", "")),
                 std::string("1"));
        QCOMPARE(bar->controlObject()->property("selectedIndex").toInt(), 1);

        peer->send("updateControlProps", {{"props", {{{"i", "nb"}, {"disabled", "true"}}}}});
        QTRY_VERIFY(bar->controlObject()->property("disabled").toBool());
        click();
        // Waits so that a "change" caused by the click on the disabled bar would have been
        // recorded before the count is checked.
        QTest::qWait(50);
        QCOMPARE(peer->events("change", "nb").size(), 1u);
    }

    // The automatic back button shows on views above the first and pops through the navigator;
    // of two app bars the last one is used.
    void appBarBackButton() {
        J tree = J::object();
        for (J c : {control("page", "", "page", {"v1", "v2"}),
                    control("v1", "page", "view", {"a1"}, {{"route", "/"}}),
                    control("a1", "v1", "appbar"),
                    control("v2", "page", "view", {"a2", "a3"}, {{"route", "/details"}}),
                    control("a2", "v2", "appbar", {}, {{"toolbarheight", "40"}}),
                    control("a3", "v2", "appbar")})
            tree[c["i"].get<std::string>()] = c;
        registerSession(tree);
        ControlItem* top = nullptr;
        QTRY_VERIFY((top = findControl(window->contentItem(), "a3")));
        // Of the two app bars in "v2", only the last one, "a3", becomes an item.
        QVERIFY(!findControl(window->contentItem(), "a2"));
        // The height is 56 rather than a2's 40, so a3's own default height is in effect.
        QTRY_COMPARE(top->height(), 56.0);
        QQuickItem* back = findItem(top, "backButton");
        QVERIFY(back);
        QTRY_VERIFY(back->isVisible());
        ControlItem* first = findControl(window->contentItem(), "a1");
        QVERIFY(first);
        // The first view is at the bottom of the stack, so its back button is hidden.
        QVERIFY(!findItem(first, "backButton")->isVisible());

        const QPointF at = back->mapToScene(QPointF(back->width() / 2, back->height() / 2));
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, at.toPoint());
        // The pop reports the route of the view being left, "/details".
        QTRY_COMPARE(peer->events("view_pop", "page"), std::vector<std::string>{"/details"});
    }

    // The view's content scrolls through the shared scrolling wrapper: "scroll_to" offsets are
    // clamped to the extent and "method" is written back, so the same request works twice;
    // "onScroll" events of the view are throttled per kind.
    void viewScrolls() {
        J tree = J::object();
        std::vector<std::string> ids;
        // Twenty 50 px children give 1000 px of content in a 400 px viewport, so the extent
        // checked below is 600.
        for (int i = 0; i < 20; ++i) {
            ids.push_back(idOf("c", i));
            J c = control(ids.back(), "v1", "container", {}, {{"width", "100"}, {"height", "50"}});
            // Gives c12 a key, so that "scroll_to" can target it by key instead of by offset.
            if (i == 12)
                c["key"] = "twelve";
            tree[ids.back()] = c;
        }
        tree["page"] = control("page", "", "page", {"v1"});
        // Padding and spacing of 0 make the content height exactly 20 * 50.
        tree["v1"] = control("v1", "page", "view", ids,
                             {{"scroll", "auto"},
                              {"padding", "0"},
                              {"spacing", "0"},
                              {"onScroll", "true"},
                              {"onScrollInterval", "100"}});
        registerSession(tree);
        ControlItem* view = nullptr;
        QTRY_VERIFY((view = findControl(window->contentItem(), "v1")));
        // The view's content sits in a ScrollableControl named "viewScrollable"; its controller
        // holds the scroll position and extent.
        auto* scroller = qobject_cast<ScrollableControl*>(findItem(view, "viewScrollable"));
        QVERIFY(scroller);
        QTRY_VERIFY(scroller->viewport());
        ScrollController& sc = scroller->controller();
        QTRY_COMPARE(sc.maxExtent(), 20 * 50 - 400.0);

        auto send = [this](const std::string& method) {
            peer->send("updateControlProps", {{"props", {{{"i", "v1"}, {"method", method}}}}});
        };
        // Counts prop changes that write "method" back as an empty string. The "-" default keeps
        // changes without "method" from counting.
        auto writtenBack = [this] {
            int n = 0;
            for (const J& p : peer->propChanges("v1"))
                n += p.value("method", "-") == "" ? 1 : 0;
            return n;
        };
        // 5000 is clamped to the extent, 600.
        send(scrollTo(R"({"offset": 5000})"));
        QTRY_COMPARE(sc.position(), 600.0);
        QTRY_COMPARE(writtenBack(), 1);
        // The last child's bottom is the viewport's bottom.
        QTRY_COMPARE(findControl(view, "c19")->mapToScene(QPointF(0, 50)).y(), 400.0);
        // The deltas are relative to the current position: 600 - 250 = 350, then 350 - 250 = 100.
        send(scrollTo(R"({"delta": -250})"));
        QTRY_COMPARE(sc.position(), 350.0);
        QTRY_COMPARE(writtenBack(), 2);
        send(scrollTo(R"({"delta": -250})"));
        QTRY_COMPARE(sc.position(), 100.0);
        // An offset of -1 lands at the end, 600.
        send(scrollTo(R"({"offset": -1})"));
        QTRY_COMPARE(sc.position(), 600.0);
        // c12 starts at 12 * 50 = 600, which equals the extent. The request is repeated after
        // returning to 0, so that the key actually moves the view.
        send(scrollTo(R"({"key": "twelve"})"));
        QTRY_COMPARE(sc.position(), 600.0); // c12 starts at 600, the end
        // With a duration the scroll animates, and the animation is observed before the position
        // reaches 0.
        send(scrollTo(R"({"offset": 0, "duration": 300})"));
        QTRY_VERIFY(sc.isAnimating());
        QTRY_COMPARE(sc.position(), 0.0);
        send(scrollTo(R"({"key": "twelve"})"));
        QTRY_COMPARE(sc.position(), 600.0);

        // Continuous movement for about 300 ms: at most one "update" per 100 ms, all for "v1".
        QTest::qWait(150);
        // Only events after this point are checked, because the scroll_to requests above also
        // produced "onScroll" events.
        const size_t before = peer->events("onScroll", "v1").size();
        QElapsedTimer timer;
        timer.start();
        // Moves contentY down by 2 px roughly every 5 ms for 300 ms, starting at 598.
        for (int step = 1; timer.elapsed() < 300; ++step) {
            scroller->viewport()->setProperty("contentY", 600 - step * 2);
            QTest::qWait(5);
        }
        // Leaves time for the last throttled event to be sent.
        QTest::qWait(200);
        const std::vector<std::string> events = peer->events("onScroll", "v1");
        // Every "onScroll" event recorded came from "v1".
        QCOMPARE(peer->events("onScroll").size(), events.size());
        int updates = 0;
        for (size_t i = before; i < events.size(); ++i) {
            const J data = J::parse(events[i]);
            // "vd" must equal the viewport height of 400, and "maxse" the extent of 600.
            QCOMPARE(data["vd"].get<double>(), 400.0);
            QCOMPARE(data["maxse"].get<double>(), 600.0);
            updates += data["t"] == "update" ? 1 : 0;
        }
        // 300 ms at a 100 ms interval gives about three "update" events; the range 2 to 4 absorbs
        // timer jitter.
        QVERIFY2(updates >= 2 && updates <= 4, qPrintable(QString::number(updates)));
    }

    // A column and a row scroll through the same wrapper: "scroll_to" and the write-back of
    // "method" for each, and the row along its own axis.
    void columnAndRowScroll() {
        J tree = J::object();
        std::vector<std::string> columnIds, rowIds;
        // Ten 50 px items in the 200 px column and six 100 px items in the 300 px row both leave
        // an extent of 300.
        for (int i = 0; i < 10; ++i) {
            columnIds.push_back(idOf("k", i));
            tree[columnIds.back()] = control(columnIds.back(), "col", "container", {},
                                             {{"width", "100"}, {"height", "50"}});
        }
        for (int i = 0; i < 6; ++i) {
            rowIds.push_back(idOf("r", i));
            tree[rowIds.back()] = control(rowIds.back(), "row", "container", {},
                                          {{"width", "100"}, {"height", "30"}});
        }
        tree["page"] = control("page", "", "page", {"v1"});
        // A view padding of 0 puts the column at y = 0, which the scene positions below depend on.
        tree["v1"] = control("v1", "page", "view", {"col", "row"}, {{"padding", "0"}});
        tree["col"] = control("col", "v1", "column", columnIds,
                              {{"scroll", "auto"}, {"height", "200"}, {"spacing", "0"}});
        tree["row"] = control("row", "v1", "row", rowIds,
                              {{"scroll", "always"}, {"width", "300"}, {"spacing", "0"}});
        registerSession(tree);
        QQuickItem* root = window->contentItem();
        ControlItem *column = nullptr, *row = nullptr;
        QTRY_VERIFY((column = findControl(root, "col")) && (row = findControl(root, "row")));
        // With a scroll mode set, the control item's view is the shared ScrollableControl wrapper.
        auto* columnScroll = qobject_cast<ScrollableControl*>(column->view());
        auto* rowScroll = qobject_cast<ScrollableControl*>(row->view());
        QVERIFY(columnScroll && rowScroll);
        QTRY_VERIFY(columnScroll->viewport() && rowScroll->viewport());
        QTRY_COMPARE(column->size(), QSizeF(600, 200));
        QTRY_COMPARE(columnScroll->controller().maxExtent(), 300.0);
        QTRY_COMPARE(rowScroll->controller().maxExtent(), 300.0);

        // One message updates both controls, each with its own "method".
        peer->send("updateControlProps",
                   {{"props",
                     {{{"i", "col"}, {"method", scrollTo(R"({"offset": -1})")}},
                      {{"i", "row"}, {"method", scrollTo(R"({"delta": 120})")}}}}});
        // "offset": -1 moves the column to its end, 300; the row moves along x by 120.
        QTRY_COMPARE(columnScroll->controller().position(), 300.0);
        QTRY_COMPARE(rowScroll->controller().position(), 120.0);
        // k6's top is 6 * 50 - 300 = 0; r2's left is 2 * 100 - 120 = 80.
        QTRY_COMPARE(findControl(root, "k6")->mapToScene(QPointF()).y(), 0.0);
        QTRY_COMPARE(findControl(root, "r2")->mapToScene(QPointF()).x(), 80.0);
        for (const char* id : {"col", "row"}) {
            QTRY_VERIFY(!peer->propChanges(id).empty());
            // After each request, "method" is written back as an empty string for that control.
            QCOMPARE(peer->propChanges(id).back().value("method", "-"), std::string());
        }
        // Without a mode a column lays its children out unscrolled.
        peer->send("updateControlProps", {{"props", {{{"i", "col"}, {"scroll", ""}}}}});
        // Clearing "scroll" removes the viewport, so the column is no longer wrapped in a
        // scroller.
        QTRY_VERIFY(!columnScroll->viewport());
        QTRY_COMPARE(findControl(root, "k0")->mapToScene(QPointF()).y(), 0.0);
    }

    // A styled app bar: its height and colour, the title in the title text style and the bar's
    // foreground colour, raised once the content scrolls under it; a floating button docked on
    // a bottom app bar with a circular "shape" cuts a notch into it.
    void styledChrome() {
        J tree = J::object();
        // The view's children in order: the app bar, eight 100 px containers, the bottom app bar
        // and the button.
        std::vector<std::string> ids = {"ab"};
        for (int i = 0; i < 8; ++i) {
            ids.push_back(idOf("c", i));
            tree[ids.back()] =
                control(ids.back(), "v1", "container", {}, {{"width", "100"}, {"height", "100"}});
        }
        ids.insert(ids.end(), {"bab", "fab"});
        tree["page"] = control("page", "", "page", {"v1"});
        tree["v1"] = control("v1", "page", "view", ids,
                             {{"scroll", "auto"},
                              {"padding", "0"},
                              {"spacing", "0"},
                              {"floatingActionButtonLocation", "centerDocked"}});
        tree["ab"] = control("ab", "v1", "appbar", {"t"},
                             {{"bgcolor", "#ff0000"},
                              {"color", "#00ff00"},
                              {"toolbarHeight", "70"},
                              {"elevationOnScroll", "8"},
                              {"titleTextStyle", R"({"size": 30})"}});
        tree["t"] = control("t", "ab", "text", {}, {{"value", "Title"}}, "title");
        tree["bab"] = control("bab", "v1", "bottomappbar", {},
                              {{"shape", "circular"}, {"bgcolor", "#0000ff"}, {"height", "60"}});
        tree["fab"] = control("fab", "v1", "floatingactionbutton", {}, {{"icon", "add"}});
        registerSession(tree);
        QQuickItem* root = window->contentItem();
        ControlItem *appBar = nullptr, *title = nullptr, *bottom = nullptr, *fab = nullptr;
        QTRY_VERIFY((appBar = findControl(root, "ab")) && (title = findControl(root, "t")) &&
                    (bottom = findControl(root, "bab")) && (fab = findControl(root, "fab")));
        auto rect = [root](QQuickItem* item) {
            return QRectF(item->mapToItem(root, QPointF(0, 0)), item->size());
        };
        // "toolbarHeight" 70 sets the bar's height.
        QTRY_COMPARE(rect(appBar), QRectF(0, 0, 600, 70));
        // The bottom bar's height of 60 puts its top at 400 - 60 = 340.
        QTRY_COMPARE(rect(bottom), QRectF(0, 340, 600, 60));
        // The first content item starts right under the 70 px app bar.
        QTRY_COMPARE(findControl(root, "c0")->mapToScene(QPointF()).y(), 70.0);
        // titleTextStyle's size becomes the title's pixel size, and the bar's "color" becomes the
        // title's colour.
        QTRY_COMPARE(title->controlObject()->property("font").value<QFont>().pixelSize(), 30);
        QCOMPARE(title->controlObject()->property("color").value<QColor>(), QColor("#00ff00"));
        // The docked button sits on the bar's top edge, centred.
        QTRY_COMPARE(rect(fab).center(), QPointF(300, 340));

        // Grabs a fresh frame on every call, so QTRY_COMPARE sees the latest rendering.
        auto pixel = [this](int x, int y) { return window->grabWindow().pixelColor(x, y); };
        // (590, 5) lies inside the app bar, away from the title.
        QTRY_COMPARE(pixel(590, 5), QColor(Qt::red));
        QTRY_COMPARE(pixel(100, 380), QColor(Qt::blue));
        // Inside the notch, beside the button: the view shows through.
        const QColor notch = pixel(300 - 31, 342);
        QVERIFY2(notch.red() > 128, qPrintable(notch.name()));
        // 60 px left of the centre is past the notch, so the bar's own blue is drawn there.
        QCOMPARE(pixel(240, 345), QColor(Qt::blue));

        auto* bar = qobject_cast<AppBarControl*>(appBar->controlObject());
        // At position 0 nothing has scrolled under the bar, so it shows no elevation.
        QVERIFY(bar && !bar->scrolledUnder());
        QCOMPARE(appBar->view()->property("shownElevation").toReal(), 0.0);
        peer->send("updateControlProps",
                   {{"props", {{{"i", "v1"}, {"method", scrollTo(R"({"offset": 50})")}}}}});
        QTRY_VERIFY(bar->scrolledUnder());
        // Once content has scrolled under it, the bar shows the elevation from
        // "elevationOnScroll".
        QCOMPARE(appBar->view()->property("shownElevation").toReal(), 8.0);
        peer->send("updateControlProps",
                   {{"props", {{{"i", "v1"}, {"method", scrollTo(R"({"offset": 0})")}}}}});
        QTRY_VERIFY(!bar->scrolledUnder());
    }

    // The outline of a notched bar: a circle or the button's rounded rectangle, widened by the
    // margin, cut from the top edge; no notch without a shape or a button.
    void notchOutline() {
        // The button spans x 172 to 228 and y -28 to 28, so its centre (200, 0) sits on the bar's
        // top edge.
        const QSizeF bar(400, 60);
        const QRectF button(172, -28, 56, 56); // centred on the top edge
        const QPainterPath circular = NotchedBar::outline(bar, "circular", button, 4, 16);
        // Just below the centre of the top edge lies inside the notch, so it is outside the
        // outline.
        QVERIFY(!circular.contains(QPointF(200, 1)));
        QVERIFY(!circular.contains(QPointF(200 - 31, 2))); // within 28 + 4 of the centre
        // 34 px from the centre is beyond 28 + 4, so the bar is solid there.
        QVERIFY(circular.contains(QPointF(200 - 34, 2)));
        // At y = 40 the point is below the notch's depth of 28 + 4, so it is inside the bar.
        QVERIFY(circular.contains(QPointF(200, 40)));
        const QPainterPath automatic = NotchedBar::outline(bar, "auto", button, 4, 16);
        // "auto" follows the button's rectangle: its side at x = 172, widened by 4, reaches 168,
        // so x = 170 is cut away and 166 is not.
        QVERIFY(!automatic.contains(QPointF(172 - 2, 20))); // the rectangle's side, widened
        QVERIFY(automatic.contains(QPointF(172 - 6, 20)));
        // With no shape, or "square", the top edge is not cut.
        for (const char* none : {"", "square"})
            QVERIFY(NotchedBar::outline(bar, none, button, 4, 16).contains(QPointF(200, 1)));
        // An empty button rectangle leaves the circular shape with nothing to cut.
        QVERIFY(NotchedBar::outline(bar, "circular", QRectF(), 4, 16).contains(QPointF(200, 1)));
    }

    // Misuse shows an error box instead of failing: a pagelet without content, a rail under an
    // unbounded height; an attribute that cannot be decoded the error placeholder.
    void chromeErrors() {
        J tree = J::object();
        for (J c : {control("page", "", "page", {"v1"}),
                    control("v1", "page", "view", {"p", "col", "sa"}),
                    control("p", "v1", "pagelet", {}, {{"width", "100"}, {"height", "100"}}),
                    control("sa", "v1", "safearea", {"sac"}, {{"minimum", "{min"}}),
                    control("sac", "sa", "text", {}, {{"value", "x"}}, "content"),
                    control("col", "v1", "column", {"r"}, {{"scroll", "auto"}}),
                    control("r", "col", "navigationrail", {"rd"}),
                    control("rd", "r", "navigationraildestination", {}, {{"label", "A"}})})
            tree[c["i"].get<std::string>()] = c;
        registerSession(tree);
        ControlItem* pagelet = nullptr;
        QTRY_VERIFY((pagelet = findControl(window->contentItem(), "p")));
        // A misuse error is shown in an error box rather than as the placeholder.
        QTRY_COMPARE(pagelet->errorMessage(),
                     QString("Pagelet.content must be provided and visible"));
        QVERIFY(!pagelet->errorIsPlaceholder());
        ControlItem* area = findControl(window->contentItem(), "sa");
        QVERIFY(area);
        // A decoding failure uses the placeholder, and its message quotes the raw text.
        QVERIFY(area->errorIsPlaceholder());
        QCOMPARE(area->errorMessage(), QString("malformed JSON: {min"));
        ControlItem* rail = findControl(window->contentItem(), "r");
        QVERIFY(rail);
        QQuickItem* error = findItem(rail, "railError");
        QVERIFY(error);
        QQuickItem* box = nullptr;
        // The error item loads its box asynchronously, so QTRY waits for its "item" property.
        QTRY_VERIFY((box = error->property("item").value<QQuickItem*>()));
        QCOMPARE(box->property("message").toString(), QString("Error displaying NavigationRail"));
        QVERIFY(box->property("details").toString().startsWith("Control's height is unbounded."));
        // The box takes up real space rather than collapsing to zero size.
        QVERIFY(box->width() > 0 && box->height() > 0);
    }

    // The page's settings: case-insensitive theme mode with the enclosing app's as fallback,
    // the iOS-style design only for adaptive pages on iOS or macOS.
    void pageSettings() {
        // attrs is the page's attributes, context the enclosing app's theme mode, and the rest the
        // expected results.
        struct Case {
            AttrMap attrs;
            std::optional<ThemeMode> context;
            std::optional<ThemeMode> mode;
            PageDesign design;
            std::string platform;
        };
        // "DARK" is matched case-insensitively; "dim" is unknown, so it falls back to the
        // context's light. Only adaptive with iOS gives cupertino, and the platform comes back
        // lowercase; macOS without adaptive stays material.
        const Case cases[] = {
            {{{"thememode", "DARK"}}, std::nullopt, ThemeMode::dark, PageDesign::material, "linux"},
            {{{"thememode", "dim"}},
             ThemeMode::light,
             ThemeMode::light,
             PageDesign::material,
             "linux"},
            {{{"adaptive", "true"}, {"platform", "iOS"}},
             std::nullopt,
             std::nullopt,
             PageDesign::cupertino,
             "ios"},
            {{{"adaptive", "true"}, {"platform", "android"}},
             std::nullopt,
             std::nullopt,
             PageDesign::material,
             "android"},
            {{{"platform", "macos"}}, std::nullopt, std::nullopt, PageDesign::material, "macos"},
        };
        for (const Case& c : cases) {
            // Built directly as a Control, without a session, so only PageSettings::read is
            // exercised.
            const Control page("page", "", "page", std::nullopt, {}, c.attrs);
            const PageSettings s = PageSettings::read(page, c.context);
            QCOMPARE(s.themeMode, c.mode);
            // The enum is compared as int, because QCOMPARE needs a printable type.
            QCOMPARE(int(s.design), int(c.design));
            QCOMPARE(s.platform, c.platform);
        }
    }

    // Floating button locations in a 400 x 300 scaffold with a 56 app bar and an 80 bottom bar,
    // for a 56 x 56 button.
    void floatingButtonLocations() {
        const QSizeF size(400, 300), fab(56, 56);
        struct Case {
            const char* location;
            bool rtl;
            QPointF at;
        };
        // endfloat: x = 400 - 56 - 16 = 328, y = 300 - 80 - 56 - 16 = 148, mirrored to x = 16 in
        // RTL. Centred x = (400 - 56) / 2 = 172. centerdocked puts the centre on the bar's top: y
        // = 220 - 28 = 192. endtop gives 56 - 28 = 28, and endcontained 220 + 12 = 232.
        const Case cases[] = {
            {"endfloat", false, {400 - 56 - 16, 300 - 80 - 56 - 16}},
            {"endfloat", true, {16, 300 - 80 - 56 - 16}},
            {"startfloat", false, {16, 300 - 80 - 56 - 16}},
            {"centerfloat", false, {172, 300 - 80 - 56 - 16}},
            {"centerdocked", false, {172, 300 - 80 - 28}},
            {"endtop", false, {400 - 56 - 16, 56 - 28}},
            {"endcontained", false, {400 - 56 - 16, 220 + 12}},
        };
        // The arguments are the location, a custom offset, the scaffold size, the button size, the
        // app bar height (56), the bottom bar height (80) and the RTL flag.
        for (const Case& c : cases)
            QCOMPARE(ScaffoldBox::fabPosition(c.location, {}, size, fab, 56, 80, c.rtl), c.at);
        // A custom offset from the bottom-right corner.
        QCOMPARE(ScaffoldBox::fabPosition("", {100, 50}, size, fab, 56, 80, false),
                 QPointF(300, 250));
    }

private:
    // Sends the whole tree as session "s1", with an active app and no error.
    void registerSession(const J& controls) {
        peer->send("registerWebClient", {{"session", {{"id", "s1"}, {"controls", controls}}},
                                         {"appInactive", false},
                                         {"error", nullptr}});
    }

    // The window, engine and peer are owned here and reset in cleanup; app is a raw pointer that
    // cleanup deletes explicitly.
    std::unique_ptr<LoopbackPeer> peer;
    std::unique_ptr<QQmlEngine> engine;
    std::unique_ptr<QQuickWindow> window;
    TorvoApp* app = nullptr;
};

// QTEST_MAIN creates the application object and runs the slots. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(ViewTests)
#include "view_tests.moc"
