// The box-and-effect controls (card, placeholder, shader mask, animated
// switcher, transparent pointer), the decoration decoded by the value decoders,
// and what the factory adds around every control: theme scopes, tooltips, badges.
// (JSON holding "#" is written as plain string literals: moc misreads "#" in raw ones.)
#include "ControlsFixture.h"
#include "Kit.h"
#include "KitTheme.h"
#include "LoopbackPeer.h"
#include "app/TorvoApp.h"
#include "controls/containers/AnimatedSwitcherControl.h"
#include "controls/containers/ContainerControl.h"
#include "decode/Decoration.h"
#include "theme/Theme.h"

#include <QQuickItem>

using namespace torvo;
using namespace torvo::testing;

class ContainersTest : public QObject, public ControlsFixture {
    Q_OBJECT

    // The theme control `id` draws with.
    const Theme* themeOf(const std::string& id) {
        ControlItem* item = itemOf(id);
        return item && item->controlObject() ? item->controlObject()->theme() : nullptr;
    }

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void themeScopes() {
        services->put({control("col", "", "column", {"dark", "tinted", "sys", "plain"}),
                       control("dark", "col", "column", {"inner"}, {{"themeMode", "DARK"}}),
                       control("inner", "dark", "container", {}, {{"bgcolor", "primary"}}),
                       control("tinted", "col", "container", {},
                               {{"theme", "{\"color_scheme\": {\"primary\": \"#ff0000\"}}"}}),
                       control("sys", "col", "container", {}, {{"themeMode", "system"}}),
                       control("plain", "col", "container")});
        mount("col");
        // "DARK" without a theme: the default dark theme, for the control and below it.
        QVERIFY(itemOf("dark")->themeScope());
        QVERIFY(itemOf("dark")->themeScope()->dark());
        QCOMPARE(themeOf("inner")->brightness, Brightness::dark);
        QVERIFY(!itemOf("inner")->themeScope());
        // A theme without a mode: on top of the enclosing theme.
        QCOMPARE(themeOf("tinted")->color(ColorRole::primary),
                 std::optional<Color>(Color(0xFFFF0000)));
        QCOMPARE(themeOf("tinted")->brightness, Brightness::light);
        QVERIFY(!itemOf("plain")->themeScope());
        // "system" follows the page's brightness.
        QCOMPARE(themeOf("sys")->brightness, Brightness::light);
        services->stateSource.setState(
            services->stateSource.state().copyWith({.displayBrightness = Brightness::dark}));
        QCOMPARE(themeOf("sys")->brightness, Brightness::dark);
        // A bad theme breaks only its own control.
        services->put({control("tinted", "col", "container", {}, {{"theme", "{oops"}})});
        QCOMPARE(itemOf("tinted")->errorMessage(), QString("Error displaying container"));
        QVERIFY(itemOf("plain")->errorMessage().isEmpty());
        // The page applies its own themes: no scope from the factory.
        services->put({control("page", "", "page", {}, {{"themeMode", "dark"}})});
        QVERIFY(!mount("page")->themeScope());
    }

    void tooltipsAndBadges() {
        services->put(
            {control("col", "", "column", {"a", "b"}),
             control("a", "col", "container", {},
                     {{"width", "40"},
                      {"height", "20"},
                      {"tooltip", R"("Save <b>now</b>")"},
                      {"badge", R"("3")"}}),
             control("b", "col", "container", {},
                     {{"width", "40"},
                      {"height", "20"},
                      {"tooltip", "{\"message\": \"Hi\", \"bgcolor\": \"#00ff00\", "
                                  "\"wait_duration\": 50, \"trigger_mode\": \"TAP\"}"},
                      {"badge", R"({"text": "9", "label_visible": false, "bgcolor": "blue"})"}})});
        mount("col");
        QQuickItem* tip = itemOf("a")->tooltipItem();
        QVERIFY(tip);
        QCOMPARE(tip->property("message").toString(), QString("Save <b>now</b>"));
        QCOMPARE(tip->property("waitMs").toInt(), 800);
        QCOMPARE(tip->property("color").value<QColor>(), QColor(0x61, 0x61, 0x61));
        QCOMPARE(tip->size(), itemOf("a")->size());
        QQuickItem* badge = itemOf("a")->badgeItem();
        QVERIFY(badge);
        QCOMPARE(badge->property("text").toString(), QString("3"));
        QVERIFY(badge->property("large").toBool());

        QQuickItem* tip2 = itemOf("b")->tooltipItem();
        QCOMPARE(tip2->property("color").value<QColor>(), QColor(0, 255, 0));
        QCOMPARE(tip2->property("waitMs").toInt(), 50);
        QCOMPARE(tip2->property("trigger").toString(), QString("tap"));
        QQuickItem* badge2 = itemOf("b")->badgeItem();
        QVERIFY(!badge2->property("large").toBool()); // a dot
        QCOMPARE(badge2->property("color").value<QColor>(),
                 QColor(0x21, 0x96, 0xf3)); // Material blue

        // The overlays go with their attributes; malformed JSON is the control's error.
        services->put({control("a", "col", "container", {}, {{"width", "40"}, {"height", "20"}})});
        QVERIFY(!itemOf("a")->tooltipItem());
        QVERIFY(!itemOf("a")->badgeItem());
        services->put({control("b", "col", "container", {}, {{"badge", "{"}})});
        QCOMPARE(itemOf("b")->errorMessage(), QString("Error displaying container"));
    }

    void cardAndPlaceholderGeometry() {
        services->put(
            {control("col", "", "column", {"card", "ph", "phc"}, {{"spacing", "0"}}),
             control("card", "col", "card", {"cc"}),
             control("cc", "card", "container", {}, {{"width", "50"}, {"height", "30"}}, "content"),
             control("ph", "col", "placeholder", {}, {{"fallbackHeight", "60"}}),
             control("phc", "col", "placeholder", {"pc"}),
             control("pc", "phc", "container", {}, {{"width", "20"}, {"height", "10"}})});
        mount("col", {300, 400});
        // A card keeps a margin of 4 around its content.
        QCOMPARE(rectOf("card"), QRectF(0, 0, 58, 38));
        QCOMPARE(rectOf("cc"), QRectF(4, 4, 50, 30));
        // Unbounded height: the fallback; bounded width: all of it.
        QCOMPARE(rectOf("ph"), QRectF(0, 38, 300, 60));
        // With a child: the child's size.
        QCOMPARE(rectOf("phc").size(), QSizeF(20, 10));
        QCOMPARE(rectOf("pc"), rectOf("phc"));
    }

    void requiredContent() {
        services->put({control("col", "", "column", {"m", "s", "ok"}),
                       control("m", "col", "shadermask", {"x"}),
                       control("x", "m", "container", {}, {}, "content"),
                       control("s", "col", "animatedswitcher"),
                       control("ok", "col", "shadermask", {"y"},
                               {{"shader", R"({"type": "linear", "colors": ["white", "black"]})"},
                                {"blendMode", "dstIn"}}),
                       control("y", "ok", "container", {}, {{"height", "10"}}, "content")});
        mount("col");
        QCOMPARE(itemOf("m")->errorDetails(), QString("ShaderMask.shader must be provided"));
        QCOMPARE(itemOf("s")->errorDetails(),
                 QString("AnimatedSwitcher.content must be provided and visible"));
        QVERIFY2(itemOf("ok")->errorMessage().isEmpty(), qPrintable(itemOf("ok")->errorDetails()));
        QCOMPARE(itemOf("ok")->controlObject()->property("blendMode").toInt(), 2);
        QVERIFY(itemOf("y"));
    }

    void animatedSwitcherReplacesItsContent() {
        services->put(
            {control("sw", "", "animatedswitcher", {"one"},
                     {{"duration", "200"}, {"reverseDuration", "100"}, {"transition", "SCALE"}}),
             control("one", "sw", "container", {}, {{"width", "10"}, {"height", "10"}},
                     "content")});
        mount("sw");
        auto* content = itemOf("sw")->view()->findChild<SwitcherContent*>();
        QVERIFY(content);
        QPointer<ControlItem> one = itemOf("one");
        QCOMPARE(one->scale(), 1.0); // the first content does not animate in
        services->put(
            {control("sw", "", "animatedswitcher", {"two"},
                     {{"duration", "200"}, {"reverseDuration", "100"}, {"transition", "SCALE"}}),
             control("two", "sw", "container", {}, {{"width", "20"}, {"height", "20"}},
                     "content")});
        QCOMPARE(content->current()->id(), std::string("two"));
        QCOMPARE(content->leaving(), one.data());
        QVERIFY(content->current()->scale() < 1.0);
        // The old content leaves after its reverse duration; the new one ends at full size.
        QTRY_VERIFY(one.isNull());
        QTRY_COMPARE(content->current()->scale(), 1.0);
        QCOMPARE(content->current()->opacity(), 1.0);
    }

    void transparentPointerLetsThePointerThrough() {
        services->put(
            {control("st", "", "stack", {"below", "tp"}),
             control("below", "st", "container", {},
                     {{"width", "100"}, {"height", "100"}, {"onclick", "true"}}),
             control("tp", "st", "transparentpointer", {"above"}),
             control("above", "tp", "container", {},
                     {{"width", "100"}, {"height", "100"}, {"onclick", "true"}}, "content")});
        window->show();
        mount("st", {200, 200});
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(50, 50));
        QTRY_COMPARE(services->recorder.events.size(), std::size_t(2));
        std::set<std::string> targets;
        for (const Event& e : services->recorder.events) {
            QCOMPARE(e.name, std::string("click"));
            targets.insert(e.id);
        }
        QCOMPARE(targets, (std::set<std::string>{"below", "above"}));
    }

    void clickGoesThroughARealSession() {
        LoopbackPeer peer;
        registerAppTypes();
        TorvoApp* app = showTorvoApp(services->qmlEngine, *window,
                                     {.pageUrl = QString::fromStdString(peer.address())});
        TorvoAppServices* session = app->services();
        session->server().registerWebClient(testRegistration());
        session->server().connect(peer.address());
        QVERIFY(!peer.next("registerWebClient").is_null());
        peer.registerSession(
            {{"page", wireControl("page", "", "page", {"b"})},
             {"b", wireControl("b", "page", "container", {},
                               {{"width", "50"}, {"height", "50"}, {"onclick", "true"}})}});
        QTRY_COMPARE(session->state().sessionId, std::string("s1"));
        window->show();
        // The page element renders its children; here the control goes right under the app.
        createControl(*session, session->state().controls.get("page"), "b", false, std::nullopt,
                      app);
        app->layoutNow();
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(25, 25));
        const Json event = peer.next("pageEventFromWeb");
        QCOMPARE(event["payload"]["eventTarget"], "b");
        QCOMPARE(event["payload"]["eventName"], "click");
        QCOMPARE(event["payload"]["eventData"], "");
    }

    void containerDecorationFromTheDecoders() {
        services->put(
            {control("c", "", "container", {},
                     {{"width", "50"},
                      {"height", "50"},
                      {"bgcolor", "primary"},
                      {"borderRadius", R"({"tl": 8, "br": 2})"},
                      {"border", R"({"t": {"w": 2}, "r": {"w": 2}, "b": {"w": 2}, "l": {"w": 2}})"},
                      {"shadow", R"([{"color": "black", "blur_radius": 4}])"},
                      {"padding", R"({"l": 1, "t": 2, "r": 3, "b": 4})"}})});
        mount("c");
        QVERIFY2(itemOf("c")->errorMessage().isEmpty(), qPrintable(itemOf("c")->errorDetails()));
        auto* container = qobject_cast<ContainerControl*>(itemOf("c")->controlObject());
        const auto d = container->property("decoration").value<BoxDecoration>();
        QCOMPARE(d.borderRadius, (BorderRadius{8, 0, 0, 2}));
        // The theme's primary colour, for the fill and for border sides without a colour.
        const Color primary = *themeOf("c")->color(ColorRole::primary);
        QCOMPARE(d.color, std::optional<Color>(primary));
        QCOMPARE(d.border->top.color, primary);
        QCOMPARE(d.shadows->size(), std::size_t(1));
        QCOMPARE(container->property("rightPadding").toReal(), 3.0);
        QVERIFY(container->property("clip").toBool()); // rounded corners clip
    }
};

QTEST_MAIN(ContainersTest)
#include "tst_containers.moc"
