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

#include <QQmlContext>
#include <QQuickItem>

using namespace torvo;
using namespace torvo::testing;

class ContainersTest : public QObject, public ControlsFixture {
    Q_OBJECT

    // The theme control `id` draws with.
    const Theme* themeOf(const std::string& id) {
        // Returns null when the control has no item or no control object; the tests below
        // dereference the result directly, so they only ask for mounted controls.
        ControlItem* item = itemOf(id);
        return item && item->controlObject() ? item->controlObject()->theme() : nullptr;
    }

private slots:
    // QtTest runs init before and cleanup after each test slot, so every test starts from a
    // freshly set up fixture and nothing mounted by one test reaches the next.
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void themeScopes() {
        // Four siblings cover the cases: a mode alone ("dark"), a theme alone ("tinted"), the
        // "system" mode ("sys") and no theme attributes at all ("plain").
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
        // Only the control that names a mode gets a theme scope; "inner" below it inherits the
        // dark brightness without a scope of its own.
        QVERIFY(itemOf("dark")->themeScope()->dark());
        QCOMPARE(themeOf("inner")->brightness, Brightness::dark);
        QVERIFY(!itemOf("inner")->themeScope());
        // A theme without a mode: on top of the enclosing theme.
        QCOMPARE(themeOf("tinted")->color(ColorRole::primary),
                 std::optional<Color>(Color(0xFFFF0000)));
        // The partial theme only replaces the primary colour, so the brightness still comes from
        // the light enclosing theme.
        QCOMPARE(themeOf("tinted")->brightness, Brightness::light);
        QVERIFY(!itemOf("plain")->themeScope());
        // "system" follows the page's brightness.
        QCOMPARE(themeOf("sys")->brightness, Brightness::light);
        // Only the state source changes here, with no new put, and the compare right after expects
        // the "system" control to already follow the new display brightness.
        services->stateSource.setState(
            services->stateSource.state().copyWith({.displayBrightness = Brightness::dark}));
        QCOMPARE(themeOf("sys")->brightness, Brightness::dark);
        // A bad theme breaks only its own control: the error placeholder with the reason.
        services->put({control("tinted", "col", "container", {}, {{"theme", "{oops"}})});
        QVERIFY(itemOf("tinted")->errorIsPlaceholder());
        QVERIFY(!itemOf("tinted")->errorMessage().isEmpty());
        // The sibling "plain" is unaffected by the broken theme next to it.
        QVERIFY(itemOf("plain")->errorMessage().isEmpty());
        // The page applies its own themes: no scope from the factory.
        services->put({control("page", "", "page", {}, {{"themeMode", "dark"}})});
        // mount returns the root item, so the scope is checked directly on the page.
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
        // The plain-string tooltip takes the defaults: an 800 ms wait and the grey 0x616161 fill;
        // the markup in the message is kept as given.
        QQuickItem* tip = itemOf("a")->tooltipItem();
        QVERIFY(tip);
        QCOMPARE(tip->property("message").toString(), QString("Save <b>now</b>"));
        QCOMPARE(tip->property("waitMs").toInt(), 800);
        QCOMPARE(tip->property("color").value<QColor>(), QColor(0x61, 0x61, 0x61));
        // The tooltip item covers the control, here 40x20.
        QCOMPARE(tip->size(), itemOf("a")->size());
        QQuickItem* badge = itemOf("a")->badgeItem();
        QVERIFY(badge);
        QCOMPARE(badge->property("text").toString(), QString("3"));
        // A badge with text is the large kind.
        QVERIFY(badge->property("large").toBool());

        // The object form overrides each default: the "#00ff00" fill, a 50 ms wait, and "TAP"
        // becomes the lowercase trigger "tap".
        QQuickItem* tip2 = itemOf("b")->tooltipItem();
        QCOMPARE(tip2->property("color").value<QColor>(), QColor(0, 255, 0));
        QCOMPARE(tip2->property("waitMs").toInt(), 50);
        QCOMPARE(tip2->property("trigger").toString(), QString("tap"));
        QQuickItem* badge2 = itemOf("b")->badgeItem();
        // "label_visible": false makes the badge a dot even though it has text.
        QVERIFY(!badge2->property("large").toBool()); // a dot
        QCOMPARE(badge2->property("color").value<QColor>(),
                 QColor(0x21, 0x96, 0xf3)); // Material blue

        // The overlays go with their attributes; malformed JSON is the control's error.
        services->put({control("a", "col", "container", {}, {{"width", "40"}, {"height", "20"}})});
        QVERIFY(!itemOf("a")->tooltipItem());
        QVERIFY(!itemOf("a")->badgeItem());
        // "{" cannot be decoded as a badge, so "b" shows the error placeholder instead of the
        // control.
        services->put({control("b", "col", "container", {}, {{"badge", "{"}})});
        QVERIFY(itemOf("b")->errorIsPlaceholder());
    }

    void cardAndPlaceholderGeometry() {
        services->put(
            {control("col", "", "column", {"card", "ph", "phc"}, {{"spacing", "0"}}),
             control("card", "col", "card", {"cc"}),
             control("cc", "card", "container", {}, {{"width", "50"}, {"height", "30"}}, "content"),
             control("ph", "col", "placeholder", {}, {{"fallbackHeight", "60"}}),
             control("phc", "col", "placeholder", {"pc"}),
             control("pc", "phc", "container", {}, {{"width", "20"}, {"height", "10"}})});
        // The column is mounted with a 300x400 bound, which the placeholder's width fills below.
        mount("col", {300, 400});
        // A card keeps a margin of 4 around its content.
        QCOMPARE(rectOf("card"), QRectF(0, 0, 58, 38));
        // With spacing 0 the placeholder below starts right at the card's bottom, y = 38.
        QCOMPARE(rectOf("cc"), QRectF(4, 4, 50, 30));
        // Unbounded height: the fallback; bounded width: all of it.
        QCOMPARE(rectOf("ph"), QRectF(0, 38, 300, 60));
        // With a child: the child's size.
        QCOMPARE(rectOf("phc").size(), QSizeF(20, 10));
        // The child's rect coincides with its placeholder's, so it sits at the placeholder's
        // origin at 20x10.
        QCOMPARE(rectOf("pc"), rectOf("phc"));
    }

    void requiredContent() {
        // "m" has a content child but no "shader", "s" has no content at all, and "ok" has both,
        // so only the first two fail.
        services->put({control("col", "", "column", {"m", "s", "ok"}),
                       control("m", "col", "shadermask", {"x"}),
                       control("x", "m", "container", {}, {}, "content"),
                       control("s", "col", "animatedswitcher"),
                       control("ok", "col", "shadermask", {"y"},
                               {{"shader", R"({"type": "linear", "colors": ["white", "black"]})"},
                                {"blendMode", "dstIn"}}),
                       control("y", "ok", "container", {}, {{"height", "10"}}, "content")});
        mount("col");
        // The red error box with exactly these messages and no details.
        QCOMPARE(itemOf("m")->errorMessage(), QString("ShaderMask.shader must be provided"));
        QCOMPARE(itemOf("s")->errorMessage(),
                 QString("AnimatedSwitcher.content must be provided and visible"));
        // Both missing-content failures are the red error box, not the placeholder, and carry no
        // details.
        for (const char* id : {"m", "s"}) {
            QVERIFY(itemOf(id)->errorDetails().isEmpty());
            QVERIFY(!itemOf(id)->errorIsPlaceholder());
        }
        // On failure the details are printed, so a decoding problem in "shader" or "blendMode" is
        // visible in the test log.
        QVERIFY2(itemOf("ok")->errorMessage().isEmpty(), qPrintable(itemOf("ok")->errorDetails()));
        // "dstIn" reaches the control object as the integer 2 in its "blendMode" property.
        QCOMPARE(itemOf("ok")->controlObject()->property("blendMode").toInt(), 2);
        // The content of a working shader mask is mounted.
        QVERIFY(itemOf("y"));
    }

    // What a control shows when it cannot show itself: the red error box with the
    // message and details its rule names, or the error placeholder with the reason
    // of an attribute that could not be decoded.
    void errorKinds() {
        // Each child triggers a different error path: an unknown type, an absolute edge outside a
        // stack, malformed padding JSON, malformed rotate JSON, and a responsive row whose child
        // names the unknown breakpoint "huge".
        services->put({control("col", "", "column", {"u", "pos", "bad", "wrap", "rr"}),
                       control("u", "col", "foo"),
                       control("pos", "col", "container", {}, {{"left", "10"}}),
                       control("bad", "col", "container", {}, {{"padding", "{oops"}}),
                       control("wrap", "col", "container", {}, {{"rotate", "[1"}}),
                       control("rr", "col", "responsiverow", {"c1", "c2"}),
                       control("c1", "rr", "container", {}, {{"col", R"({"md": 6})"}}),
                       control("c2", "rr", "container", {}, {{"col", R"({"huge": 6})"}})});
        mount("col");
        struct Row {
            const char* id;
            bool placeholder;
            QString message;
            QString details;
        };
        // The red box cases: each expects the placeholder flag off and the exact message and
        // details.
        const Row rows[] = {
            {"u", false, "Unknown control: foo", ""},
            {"pos", false, "Error displaying container",
             "Control can be positioned absolutely with \"left\", \"top\", \"right\" and "
             "\"bottom\" properties inside Stack control only."},
            {"rr", false, "Error displaying ResponsiveRow", "Unknown breakpoint: huge"},
        };
        for (const Row& r : rows) {
            QCOMPARE(itemOf(r.id)->errorIsPlaceholder(), r.placeholder);
            QCOMPARE(itemOf(r.id)->errorMessage(), r.message);
            QCOMPARE(itemOf(r.id)->errorDetails(), r.details);
        }
        // Attributes that cannot be decoded give the placeholder with the decoder's reason as the
        // message, never the "Error displaying" text and never details.
        for (const char* id : {"bad", "wrap"}) {
            QVERIFY(itemOf(id)->errorIsPlaceholder());
            QVERIFY(!itemOf(id)->errorMessage().startsWith("Error displaying"));
            QVERIFY(itemOf(id)->errorDetails().isEmpty());
        }
        // A bad "col" is the row's error, not its child's; a good value clears it.
        QVERIFY(itemOf("c2")->errorMessage().isEmpty());
        // A plain number is accepted for "col", and re-putting only the child clears the row's
        // error.
        services->put({control("c2", "rr", "container", {}, {{"col", "6"}})});
        QVERIFY(itemOf("rr")->errorMessage().isEmpty());
    }

    // "animate" on a container and "animateSize" on any control move the size over
    // the duration; the container reports one "animation_end".
    void implicitSizeAnimations() {
        services->put({control("col", "", "column", {"c", "t"}, {{"spacing", "0"}}),
                       control("c", "col", "container", {},
                               {{"width", "10"},
                                {"height", "10"},
                                {"bgcolor", "red"},
                                {"animate", "300"},
                                {"onAnimationEnd", "true"}}),
                       control("t", "col", "column", {"tc"}, {{"animateSize", "300"}}),
                       control("tc", "t", "container", {}, {{"width", "10"}, {"height", "10"}})});
        // The window is shown before mounting here, as in the other tests that wait on time-based
        // changes or input.
        window->show();
        mount("col", {400, 400});
        // Only the sizes change: "c" grows from 10 to 110 wide, and "tc" grows from 10 to 90 high,
        // which "t" must follow through its own "animateSize".
        services->put({control("c", "col", "container", {},
                               {{"width", "110"},
                                {"height", "10"},
                                {"bgcolor", "blue"},
                                {"animate", "300"},
                                {"onAnimationEnd", "true"}}),
                       control("tc", "t", "container", {}, {{"width", "10"}, {"height", "90"}})});
        // After settling once, both sizes are between start and end: 10 <= width < 110 and 10 <=
        // height < 90, proving the change is animated rather than applied at once.
        settle();
        const qreal midWidth = rectOf("c").width();
        const qreal midHeight = rectOf("t").height();
        QVERIFY2(midWidth >= 10 && midWidth < 110, qPrintable(QString::number(midWidth)));
        QVERIFY2(midHeight >= 10 && midHeight < 90, qPrintable(QString::number(midHeight)));
        // QTRY polls until the animations finish at the new sizes.
        QTRY_COMPARE(rectOf("c").width(), 110.0);
        QTRY_COMPARE(rectOf("t").height(), 90.0);
        // Only "c" asks for "onAnimationEnd", so exactly one event arrives, its data naming the
        // container animation.
        QTRY_COMPARE(services->recorder.events.size(), std::size_t(1));
        QCOMPARE(services->recorder.events[0].name, std::string("animation_end"));
        QCOMPARE(services->recorder.events[0].data, std::string("container"));
        // After another 100 ms there is still only that one event, so the finished animations
        // report nothing more.
        QTest::qWait(100);
        QCOMPARE(services->recorder.events.size(), std::size_t(1));
    }

    void animatedSwitcherReplacesItsContent() {
        services->put(
            {control("sw", "", "animatedswitcher", {"one"},
                     {{"duration", "200"}, {"reverseDuration", "100"}, {"transition", "SCALE"}}),
             control("one", "sw", "container", {}, {{"width", "10"}, {"height", "10"}},
                     "content")});
        mount("sw");
        // The switcher's view holds a SwitcherContent, which exposes the current and leaving
        // children checked below.
        auto* content = itemOf("sw")->view()->findChild<SwitcherContent*>();
        QVERIFY(content);
        // QPointer lets the test see when the old content is destroyed.
        QPointer<ControlItem> one = itemOf("one");
        QCOMPARE(one->scale(), 1.0); // the first content does not animate in
        // Replacing the content child "one" with "two" starts the SCALE transition.
        services->put(
            {control("sw", "", "animatedswitcher", {"two"},
                     {{"duration", "200"}, {"reverseDuration", "100"}, {"transition", "SCALE"}}),
             control("two", "sw", "container", {}, {{"width", "20"}, {"height", "20"}},
                     "content")});
        // Right after the put "two" is current, "one" is still alive as the leaving item, and
        // "two" starts scaled below 1.
        QCOMPARE(content->current()->id(), std::string("two"));
        QCOMPARE(content->leaving(), one.data());
        QVERIFY(content->current()->scale() < 1.0);
        // The old content leaves after its reverse duration; the new one ends at full size.
        QTRY_VERIFY(one.isNull());
        QTRY_COMPARE(content->current()->scale(), 1.0);
        // The new content also ends fully opaque.
        QCOMPARE(content->current()->opacity(), 1.0);
    }

    // Both containers are 100x100 at the stack's origin with "above" on top inside the transparent
    // pointer, so one click at (50, 50) hits both.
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
        // One click event per container; a set is used so the order of the two events does not
        // matter.
        QTRY_COMPARE(services->recorder.events.size(), std::size_t(2));
        std::set<std::string> targets;
        for (const Event& e : services->recorder.events) {
            QCOMPARE(e.name, std::string("click"));
            targets.insert(e.id);
        }
        QCOMPARE(targets, (std::set<std::string>{"below", "above"}));
    }

    void clickGoesThroughARealSession() {
        // LoopbackPeer plays the server side; its address is both the page URL and the address the
        // session connects to.
        LoopbackPeer peer;
        registerAppTypes();
        TorvoApp* app = showTorvoApp(services->qmlEngine, *window,
                                     {.pageUrl = QString::fromStdString(peer.address())});
        TorvoAppServices* session = app->services();
        session->server().registerWebClient(testRegistration());
        session->server().connect(peer.address());
        // next returns the message the app sent under that name; non-null means registration
        // reached the peer.
        QVERIFY(!peer.next("registerWebClient").is_null());
        // The peer answers with a session whose page holds the clickable container "b".
        peer.registerSession(
            {{"page", wireControl("page", "", "page", {"b"})},
             {"b", wireControl("b", "page", "container", {},
                               {{"width", "50"}, {"height", "50"}, {"onclick", "true"}})}});
        // QTRY waits until the session id from the peer's reply is in the app's state.
        QTRY_COMPARE(session->state().sessionId, std::string("s1"));
        window->show();
        // The page element renders its children; here the control goes right under the app.
        createControl(*session, session->state().controls.get("page"), "b", false, std::nullopt,
                      app);
        // Layout runs before the click so "b" has its 50x50 geometry under (25, 25).
        app->layoutNow();
        QTest::mouseClick(window.get(), Qt::LeftButton, {}, QPoint(25, 25));
        // The click reaches the peer as a "pageEventFromWeb" message carrying target "b", name
        // "click" and empty data.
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
        // On failure the details are printed, so a decoder problem shows in the log.
        QVERIFY2(itemOf("c")->errorMessage().isEmpty(), qPrintable(itemOf("c")->errorDetails()));
        auto* container = qobject_cast<ContainerControl*>(itemOf("c")->controlObject());
        const auto d = container->property("decoration").value<BoxDecoration>();
        // Only tl 8 and br 2 are given; the two unspecified corners decode to 0.
        QCOMPARE(d.borderRadius, (BorderRadius{8, 0, 0, 2}));
        // The theme's primary colour, for the fill and for border sides without a colour.
        const Color primary = *themeOf("c")->color(ColorRole::primary);
        QCOMPARE(d.color, std::optional<Color>(primary));
        // Border sides given only a width take the theme's primary colour, like the fill.
        QCOMPARE(d.border->top.color, primary);
        // The one-element shadow list decodes to one shadow.
        QCOMPARE(d.shadows->size(), std::size_t(1));
        // "r" in the padding object becomes the right padding, 3.
        QCOMPARE(container->property("rightPadding").toReal(), 3.0);
        QVERIFY(container->property("clip").toBool()); // rounded corners clip
    }

    // A plain container's view is made in C++; one that needs input, a painted decoration or
    // an animation gets the QML view. Switching keeps the content's element, and both
    // views draw the same box.
    void plainAndFullViewsSwapKeepingContent() {
        const std::map<std::string, std::string, std::less<>> plain{
            {"padding", "5"}, {"bgcolor", "#ff0000"}, {"borderRadius", "4"}};
        services->put(
            {control("c", "", "container", {"t"}, plain),
             control("t", "c", "container", {}, {{"width", "30"}, {"height", "20"}}, "content")});
        mount("c");
        // A view made by QML has a QML context; one made in C++ has none.
        auto madeByQml = [this] { return qmlContext(itemOf("c")->view()) != nullptr; };
        QVERIFY(!madeByQml());
        ControlItem* content = itemOf("t");
        // The content sits inside the 5 px padding at (5, 5).
        QCOMPARE(rectOf("t"), QRectF(5, 5, 30, 20));
        window->show();
        // Each grab settles first so the pixels reflect the latest put.
        auto pixel = [this](int x, int y) {
            settle();
            return window->grabWindow().pixelColor(x, y);
        };
        // (20, 2) lies in the top padding band, away from the 4 px rounded corners, so it shows
        // the red fill.
        const QColor plainFill = pixel(20, 2);
        QCOMPARE(plainFill, QColor(255, 0, 0));

        // Each attribute alone needs the QML view: input ("onclick"), a painted decoration (a
        // red-to-red gradient, so the fill colour stays the same) and an animation.
        for (const auto& [name, value] : std::vector<std::pair<std::string, std::string>>{
                 {"onclick", "true"},
                 {"gradient", "{\"type\": \"linear\", \"colors\": [\"#ff0000\", \"#ff0000\"]}"},
                 {"animate", "300"}}) {
            // A copy of the plain attributes plus exactly one extra attribute, so only that
            // attribute causes the switch.
            auto attrs = plain;
            attrs[name] = value;
            services->put({control("c", "", "container", {"t"}, attrs)});
            settle();
            QVERIFY2(madeByQml(), name.c_str());
            // The same ControlItem address after the swap shows the content's element was kept,
            // not rebuilt.
            QCOMPARE(quintptr(itemOf("t")), quintptr(content));
            QCOMPARE(rectOf("t"), QRectF(5, 5, 30, 20));
            // The pixel matches the C++ view's, so both views draw the same box.
            QCOMPARE(pixel(20, 2), plainFill);
            // Dropping the extra attribute returns to the C++ view, again keeping the content.
            services->put({control("c", "", "container", {"t"}, plain)});
            settle();
            QVERIFY(!madeByQml());
            QCOMPARE(quintptr(itemOf("t")), quintptr(content));
        }
        // Corners: the rounded fill leaves the very corner empty in both views.
        QVERIFY(pixel(0, 0) != plainFill);
    }
};

QTEST_MAIN(ContainersTest)
#include "tst_containers.moc"
