// Scrolling: the scrollable wrapper of the column view (modes, "scroll_to" by offset, delta and
// key, the write-back of "method", auto-scroll, throttled "onScroll" events) and the lazily built
// list and grid views.
#include "ControlItems.h"
#include "Fixture.h"
#include "controls/scroll/ListViewControl.h"
#include "controls/scroll/ScrollableControl.h"

#include <QQuickItem>
#include <QtQuick/private/qquickflickable_p.h>
#include <nlohmann/json.hpp>

using namespace torvo;
using namespace torvo::testing;

namespace {

// Applies write-backs to the state (as the store does) and records them.
class StoreBackend : public RecordingBackend {
public:
    Services* services = nullptr;
    std::vector<std::pair<std::string, std::map<std::string, std::string>>> updates;
    void updateControlState(const std::string& id,
                            const std::map<std::string, std::string>& props) override {
        updates.emplace_back(id, props);
        ControlPtr old = services->stateSource.state().controls.get(id);
        if (!old) {
            return;
        }
        Control c = *old;
        for (const auto& [k, v] : props) {
            if (v.empty()) {
                c.attrs.erase(k);
            } else {
                c.attrs[k] = v;
            }
        }
        services->put({c});
    }
};

// "<prefix><i>", the ids of generated children.
std::string idOf(const char* prefix, int i) {
    std::string id = prefix;
    id += std::to_string(i);
    return id;
}

std::string scrollTo(const std::string& params) {
    return R"({"n": "scroll_to", "p": )" + params + "}";
}

} // namespace

class ScrollTest : public QObject {
    Q_OBJECT

    std::unique_ptr<Services> services;
    std::unique_ptr<StoreBackend> backend;
    std::unique_ptr<QQuickWindow> window;
    layout::LayoutBox* root = nullptr;

    ControlItem* mount(const std::string& id, QSizeF size) {
        root = new layout::LayoutBox(window->contentItem());
        if (size.height() > 0) {
            root->setSize(size);
        } else {
            root->setWidth(size.width()); // unbounded height
        }
        ControlItem* item = createControl(*services, nullptr, id, false, std::nullopt, root);
        settle();
        return item;
    }
    void settle() {
        for (int i = 0; i < 3; ++i) {
            root->layoutNow();
            QTest::qWait(20);
        }
    }
    ControlItem* itemOf(const std::string& id, QQuickItem* from = nullptr) {
        return findControlItem(from ? from : window->contentItem(), id);
    }
    int countItems(const std::string& prefix, QQuickItem* from = nullptr) {
        int n = 0;
        for (QQuickItem* child : (from ? from : window->contentItem())->childItems()) {
            auto* item = qobject_cast<ControlItem*>(child);
            if (item && item->id().rfind(prefix, 0) == 0) {
                ++n;
            }
            n += countItems(prefix, child);
        }
        return n;
    }
    ScrollableControl* scrollableOf(const std::string& id) {
        ControlItem* item = itemOf(id);
        return item ? qobject_cast<ScrollableControl*>(item->view()) : nullptr;
    }
    // A column "col" of `count` containers "c0".. of height 50, with the given attributes.
    void putColumn(int count, AttrMap attrs) {
        std::vector<std::string> ids;
        std::vector<Control> children;
        for (int i = 0; i < count; ++i) {
            ids.push_back(idOf("c", i));
            AttrMap a{{"height", "50"}, {"width", "100"}};
            if (i == 3) {
                a["key"] = "third";
            }
            children.push_back(control(ids.back(), "col", "container", {}, a));
        }
        attrs.emplace("spacing", "0");
        services->put({control("col", "", "column", ids, attrs)});
        for (const Control& c : children) {
            services->put({c});
        }
    }
    void setAttr(const std::string& id, const std::string& name, const std::string& value) {
        Control c = *services->stateSource.state().controls.get(id);
        c.attrs[name] = value;
        services->put({c});
    }
    std::vector<std::string> eventsNamed(const std::string& name) {
        std::vector<std::string> data;
        for (const Event& e : backend->events) {
            if (e.name == name) {
                data.push_back(e.data);
            }
        }
        return data;
    }

private slots:
    void initTestCase() {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        registerFactoryTypes();
        registerScrollTypes();
    }
    void init() {
        services = std::make_unique<Services>();
        backend = std::make_unique<StoreBackend>();
        backend->services = services.get();
        services->backendPtr = backend.get();
        window = std::make_unique<QQuickWindow>();
        window->resize(800, 600);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() {
        delete root;
        root = nullptr;
        window.reset();
        services.reset();
        backend.reset();
    }

    void withoutModeTheContentIsUnchanged() {
        putColumn(10, {});
        mount("col", {400, 200});
        ScrollableControl* s = scrollableOf("col");
        QVERIFY(s);
        QVERIFY(!s->scrolling());
        QVERIFY(!s->viewport());
        // Laid out as a plain column: the children run past the bottom, nothing scrolls.
        QCOMPARE(itemOf("c9")->mapToScene(QPointF()).y(), 450.0);
        QVERIFY(!s->scrollBar());
    }

    void scrollToOffsetDeltaAndKey() {
        putColumn(10, {{"scroll", "auto"}});
        mount("col", {400, 200});
        ScrollableControl* s = scrollableOf("col");
        QVERIFY(s && s->viewport());
        QVERIFY(s->scrollBar());
        QCOMPARE(s->height(), 200.0);
        QCOMPARE(s->viewport()->property("contentHeight").toReal(), 500.0);
        ScrollController& sc = s->controller();
        QCOMPARE(sc.maxExtent(), 300.0);

        // A negative offset counts from the end; offsets are clamped to the extent.
        setAttr("col", "method", scrollTo(R"({"offset": -1})"));
        QTRY_COMPARE(sc.position(), 300.0);
        // Written back as "" so the same request can come again.
        QTRY_VERIFY(!services->stateSource.state().controls.get("col")->attrs.contains("method"));
        QCOMPARE(backend->updates.back().second.at("method"), "");
        setAttr("col", "method", scrollTo(R"({"offset": 120})"));
        QTRY_COMPARE(sc.position(), 120.0);
        QTRY_VERIFY(!services->stateSource.state().controls.get("col")->attrs.contains("method"));
        setAttr("col", "method", scrollTo(R"({"offset": 120})"));
        QTRY_COMPARE(sc.position(), 120.0);
        setAttr("col", "method", scrollTo(R"({"offset": 5000})"));
        QTRY_COMPARE(sc.position(), 300.0);
        setAttr("col", "method", scrollTo(R"({"delta": -100})"));
        QTRY_COMPARE(sc.position(), 200.0);

        // Animated over the duration.
        setAttr("col", "method", scrollTo(R"({"offset": 0, "duration": 300})"));
        QTest::qWait(60);
        QVERIFY(sc.isAnimating());
        QVERIFY(sc.position() > 0 && sc.position() < 200);
        QTRY_COMPARE(sc.position(), 0.0);

        // A key brings its control to the start of the viewport; an unknown key does nothing.
        setAttr("col", "method", scrollTo(R"({"key": "third"})"));
        QTRY_COMPARE(sc.position(), 150.0);
        setAttr("col", "method", scrollTo(R"({"key": "nobody"})"));
        QTest::qWait(50);
        QCOMPARE(sc.position(), 150.0);

        // Malformed requests are dropped (and still written back).
        setAttr("col", "method", "{oops");
        QTRY_VERIFY(!services->stateSource.state().controls.get("col")->attrs.contains("method"));
        QCOMPARE(sc.position(), 150.0);
    }

    void autoScrollFollowsTheEnd() {
        putColumn(10, {{"scroll", "hidden"}, {"autoscroll", "true"}});
        mount("col", {400, 200});
        ScrollableControl* s = scrollableOf("col");
        QVERIFY(s && s->viewport());
        QVERIFY(!s->scrollBar()); // hidden: no bar
        QTRY_COMPARE_WITH_TIMEOUT(s->controller().position(), 300.0, 3000);
        // A new child extends the content; the next build scrolls to the new end.
        services->put({control("c10", "col", "container", {}, {{"height", "50"}})});
        Control col = *services->stateSource.state().controls.get("col");
        col.childIds.push_back("c10");
        services->put({col});
        QTRY_COMPARE_WITH_TIMEOUT(s->controller().position(), 350.0, 3000);
    }

    void scrollEventsAreThrottledPerKind() {
        putColumn(40, {{"scroll", "always"}, {"onscroll", "true"}, {"onscrollinterval", "100"}});
        mount("col", {400, 200});
        ScrollableControl* s = scrollableOf("col");
        QVERIFY(s && s->viewport());
        auto* flick = qobject_cast<QQuickFlickable*>(s->viewport());
        QVERIFY(flick);
        // Continuous movement for about 300 ms: at most one "update" per 100 ms.
        QElapsedTimer timer;
        timer.start();
        int step = 0;
        while (timer.elapsed() < 300) {
            flick->setContentY(++step * 2);
            QTest::qWait(5);
        }
        int updates = 0;
        for (const std::string& data : eventsNamed("onScroll")) {
            const auto json = nlohmann::json::parse(data);
            QCOMPARE(json["vd"].get<double>(), 200.0);
            QCOMPARE(json["maxse"].get<double>(), 1800.0);
            if (json["t"] == "update") {
                ++updates;
                QVERIFY(json.contains("sd"));
            }
        }
        QVERIFY2(updates >= 2 && updates <= 4, qPrintable(QString::number(updates)));
        // A fling starts and ends a movement; both are reported.
        backend->events.clear();
        flick->flick(0, -3000);
        QTRY_VERIFY_WITH_TIMEOUT(!flick->isMoving(), 5000);
        QStringList kinds;
        for (const std::string& data : eventsNamed("onScroll")) {
            kinds << QString::fromStdString(nlohmann::json::parse(data)["t"].get<std::string>());
        }
        QVERIFY2(kinds.contains("start") && kinds.contains("end"), qPrintable(kinds.join(',')));
    }

    // 10,000 items open with only the ones in view (plus the cache extent) built, and scroll to
    // the end on request.
    void listViewBuildsLazily() {
        std::vector<std::string> ids;
        for (int i = 0; i < 10000; ++i) {
            ids.push_back(idOf("i", i));
        }
        services->put({control("lv", "", "listview", ids, {})});
        for (const std::string& id : ids) {
            services->put({control(id, "lv", "container", {}, {{"height", "40"}})});
        }
        mount("lv", {300, 400});
        QTRY_VERIFY(countItems("i") > 0);
        const int built = countItems("i");
        // 400 px in view and 250 px of cache after it: about 17 items of 40 px.
        QVERIFY2(built >= 10 && built <= 40, qPrintable(QString::number(built)));
        QVERIFY(itemOf("i0"));
        QVERIFY(!itemOf("i9999"));
        QCOMPARE(itemOf("lv")->size(), QSizeF(300, 400));

        setAttr("lv", "method", scrollTo(R"({"offset": -1})"));
        QTRY_VERIFY(itemOf("i9999"));
        ScrollableControl* s = scrollableOf("lv");
        QTRY_COMPARE(s->controller().position(), s->controller().maxExtent());
        QCOMPARE(s->controller().maxExtent(), 10000 * 40.0 - 400);
        QVERIFY(countItems("i") <= 40);
        const QPointF last = itemOf("i9999")->mapToItem(itemOf("lv"), QPointF());
        QCOMPARE(last.y(), 360.0);
    }

    void listViewItemsSpacingAndShrinking() {
        services->put(
            {control("lv", "", "listview", {"a", "b", "h", "c"},
                     {{"spacing", "10"}, {"dividerthickness", "2"}}),
             control("a", "lv", "container", {}, {{"height", "30"}}),
             control("b", "lv", "container", {}, {{"height", "30"}}),
             control("h", "lv", "container", {}, {{"height", "30"}, {"visible", "false"}}),
             control("c", "lv", "container", {}, {{"height", "30"}})});
        mount("lv", {200, 0}); // unbounded height: the list shrinks to its content
        auto* list = qobject_cast<ListViewControl*>(itemOf("lv")->controlObject());
        QVERIFY(list);
        QCOMPARE(list->items()->rowCount(), 3); // the invisible child is no item
        QTRY_COMPARE(itemOf("lv")->height(), 110.0);
        QVERIFY(!itemOf("h"));
        QCOMPARE(itemOf("b")->mapToItem(itemOf("lv"), QPointF()).y(), 40.0);
        QCOMPARE(itemOf("b")->width(), 200.0);

        // An insertion keeps the elements of the other items.
        QPointer<ControlItem> b = itemOf("b");
        services->put(
            {control("n", "lv", "container", {}, {{"height", "30"}}),
             control("lv", "", "listview", {"n", "a", "b", "h", "c"}, {{"spacing", "10"}})});
        QTRY_VERIFY(itemOf("n"));
        QCOMPARE(itemOf("b"), b.data());
        QTRY_COMPARE(itemOf("lv")->height(), 150.0);
    }

    void gridViewRuns() {
        std::vector<std::string> ids;
        for (int i = 0; i < 7; ++i) {
            ids.push_back(idOf("g", i));
            services->put({control(ids.back(), "gv", "container", {}, {})});
        }
        services->put({control("gv", "", "gridview", ids,
                               {{"runscount", "3"},
                                {"spacing", "10"},
                                {"runspacing", "20"},
                                {"childaspectratio", "2"}})});
        mount("gv", {340, 400});
        QTRY_VERIFY(itemOf("g6"));
        // Three runs of (340 - 2 * 20) / 3 = 100 px, 20 px apart; rows 50 + 10 px apart.
        auto at = [&](const char* id) {
            const QRectF r =
                itemOf(id)->mapRectToItem(itemOf("gv"), QRectF(QPointF(), itemOf(id)->size()));
            // Cells are a hair under their exact share.
            return QRect(qRound(r.x()), qRound(r.y()), qRound(r.width()), qRound(r.height()));
        };
        QCOMPARE(at("g0"), QRect(0, 0, 100, 50));
        QCOMPARE(at("g1"), QRect(120, 0, 100, 50));
        QCOMPARE(at("g2"), QRect(240, 0, 100, 50));
        QCOMPARE(at("g4"), QRect(120, 60, 100, 50));

        // A run count not above 0 means the default (1); "maxExtent" fits as many runs as it can.
        auto* grid = qobject_cast<GridViewControl*>(itemOf("gv")->controlObject());
        setAttr("gv", "runscount", "0");
        QCOMPARE(grid->runs(340), 1);
        setAttr("gv", "maxextent", "100");
        QCOMPARE(grid->runs(340), 3);
    }
};

QTEST_MAIN(ScrollTest)
#include "tst_scroll.moc"
