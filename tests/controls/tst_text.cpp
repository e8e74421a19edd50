// Text and icon controls: style resolution, geometry, spans and their events, selection
// events, icons.
#include "controls/text/IconControl.h"
#include "controls/text/TextControl.h"
#include "elements/IconItem.h"
#include "elements/TextSpans.h"
#include "tst_text_fixture.h"

#include <QAccessible>
#include <QQmlContext>
#include <QStyleHints>
#include <nlohmann/json.hpp>

// Links the statically built QML plugin so its module is importable by the QML views created in
// these tests.
Q_IMPORT_QML_PLUGIN(Torvo_KitPlugin)

using namespace torvo;
using namespace torvo::testing;

// Each test gets a fresh DisplayScene from init(), holding the services, window and recorded
// events. Mounted controls are found by id through it.
class TextTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DisplayScene> scene;

    // Returns the TextControl behind a mounted item, looked up through the scene.
    TextControl* text(ControlItem* item) { return scene->object<TextControl>(item); }
    // Expected colors come from the light default theme, so color rows only hold while the scene
    // renders with that brightness.
    static QColor themeColor(SchemeRole role) {
        return defaultTheme(Brightness::light).color(role).toQColor();
    }

private slots:
    void initTestCase() {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        registerFactoryTypes();
    }
    void init() {
        // Views must lay out without QML binding loops.
        QTest::failOnWarning(QRegularExpression("[Bb]inding loop"));
        scene = std::make_unique<DisplayScene>();
    }
    void cleanup() { scene.reset(); }

    // Each row gives raw attributes and the font size, weight and color the control should resolve
    // from them.
    void styles_data() {
        QTest::addColumn<QVariantMap>("attrs");
        QTest::addColumn<int>("pixelSize");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QColor>("color");
        const QColor onSurface = themeColor(SchemeRole::OnSurface);
        const QColor primary = themeColor(SchemeRole::Primary);
        // The theme's body text when nothing is set.
        QTest::newRow("default") << QVariantMap{} << 14 << 400 << onSurface;
        QTest::newRow("size weight")
            << QVariantMap{{"size", "30"}, {"weight", "w300"}} << 30 << 300 << onSurface;
        // A theme style name given as the plain "style" value resolves to that theme style.
        QTest::newRow("theme name in style")
            << QVariantMap{{"style", "TitleLarge"}} << 22 << 400 << onSurface;
        // The style object wins over the theme style field by field.
        QTest::newRow("theme style under style")
            << QVariantMap{{"theme_style", "titleMedium"},
                           {"style", R"({"size": 18, "color": "primary"})"}}
            << 18 << 500 << primary;
        // No variation axes in the text engine: the "wght" axis picks the weight.
        QTest::newRow("wght axis only")
            << QVariantMap{{"weight", "w550"}} << 14 << 550 << onSurface;
        // A malformed style object is dropped without an error, and the plain "color" attribute
        // still applies.
        QTest::newRow("bad style ignored")
            << QVariantMap{{"style", "{nope"}, {"color", "red"}} << 14 << 400 << QColor(0xF44336);
    }
    void styles() {
        QFETCH(QVariantMap, attrs);
        QFETCH(int, pixelSize);
        QFETCH(int, weight);
        QFETCH(QColor, color);
        AttrMap map{{"value", "Hello"}};
        for (auto it = attrs.begin(); it != attrs.end(); ++it) {
            // Only keys are lowercased; values such as "TitleLarge" reach the control unchanged.
            map[it.key().toLower().toStdString()] = it.value().toString().toStdString();
        }
        scene->services.put({control("t", "", "text", {}, map)});
        ControlItem* item = scene->mount("t");
        // An empty error message shows every row, including the malformed style, built normally.
        QVERIFY(item->errorMessage().isEmpty());
        TextControl* t = text(item);
        const QFont font = t->property("font").value<QFont>();
        QCOMPARE(font.pixelSize(), pixelSize);
        // In Qt 6, QFont::Weight values follow the CSS 100 to 900 scale, so 550 and 300 compare
        // directly as integers.
        QCOMPARE(int(font.weight()), weight);
        QCOMPARE(t->property("color").value<QColor>(), color);
        // The item must be at least as tall as one line of the resolved pixel size.
        QVERIFY(item->height() >= pixelSize);
    }

    void wrappingAndLineLimits() {
        const std::string value(60, 'x');
        const std::string words = "one two three four five six seven eight nine ten eleven";
        scene->services.put(
            {control("col", "", "column", {"wrap", "nowrap", "two"}, {{"width", "120"}}),
             control("wrap", "col", "text", {}, {{"value", words}}),
             control("nowrap", "col", "text", {}, {{"value", words}, {"nowrap", "true"}}),
             control("two", "col", "text", {},
                     {{"value", words}, {"maxlines", "2"}, {"overflow", "ellipsis"}})});
        // All three texts share the 120 px column width. Only "nowrap" keeps its eleven words on
        // one line.
        scene->mount("col", {120, 500});
        auto height = [&](const char* id) { return scene->byId(id)->height(); };
        // The unwrapped text's height is taken as one line.
        const qreal line = height("nowrap");
        QVERIFY(line > 10);
        // Eleven words in 120 px wrap to more than three lines.
        QVERIFY2(height("wrap") > 3 * line, qPrintable(QString::number(height("wrap"))));
        // maxlines 2 clamps the height to exactly two lines, with the overflow elided.
        QCOMPARE(height("two"), 2 * line);
    }

    // A plain text is a text item made in C++; one that fades out where it overflows takes
    // the QML view. Both measure alike and are static texts to accessibility, named by their
    // text or label.
    void plainAndFullViewsAgree() {
        const std::string words = "one two three four five six seven eight nine ten eleven";
        scene->services.put(
            {control("col", "", "column", {"plain", "labelled", "fading"}, {{"width", "120"}}),
             control("plain", "col", "text", {}, {{"value", words}, {"size", "18"}}),
             control("labelled", "col", "text", {},
                     {{"value", words}, {"size", "18"}, {"semanticslabel", "Count"}}),
             control("fading", "col", "text", {},
                     {{"value", words}, {"size", "18"}, {"overflow", "fade"}})});
        scene->mount("col", {120, 500}, true);
        // A C++-made item has no QML context; the fading text's QML view does.
        QVERIFY(!qmlContext(scene->byId("plain")->view()));
        QVERIFY(qmlContext(scene->byId("fading")->view()));
        // Same value and size must give the same geometry, whichever view is used.
        QCOMPARE(scene->byId("plain")->size(), scene->byId("fading")->size());
        QAccessible::setActive(true);
        // The static texts of the window's accessibility tree, by name.
        QStringList names;
        // Depth-first walk of the window's accessibility tree, collecting the names of static text
        // nodes.
        std::vector<QAccessibleInterface*> stack{
            QAccessible::queryAccessibleInterface(scene->window.get())};
        while (!stack.empty()) {
            QAccessibleInterface* node = stack.back();
            stack.pop_back();
            if (node->role() == QAccessible::StaticText) {
                names << node->text(QAccessible::Name);
            }
            for (int i = 0; i < node->childCount(); ++i) {
                stack.push_back(node->child(i));
            }
        }
        // Switched back off so later tests run with accessibility inactive.
        QAccessible::setActive(false);
        // Sorting removes any dependence on walk order. "Count" sorts first because uppercase
        // letters come before lowercase ones.
        names.sort();
        // The labelled text is named by its label rather than its value, so the words appear
        // twice: once from the plain text and once from the fading one.
        QCOMPARE(names, (QStringList{"Count", QString::fromStdString(words),
                                     QString::fromStdString(words)}));
    }

    void backgroundFadeAndElision() {
        scene->services.put(
            {control("col", "", "column", {"bg", "fade", "fits", "cut", "sel"}, {{"width", "300"}}),
             control("bg", "col", "text", {},
                     {{"value", "Hi"}, {"size", "30"}, {"bgcolor", "#ff0000"}, {"width", "300"}}),
             control("fade", "col", "text", {},
                     {{"value", std::string(80, 'x')}, {"nowrap", "true"}, {"overflow", "fade"}}),
             control("fits", "col", "text", {}, {{"value", "short"}, {"overflow", "fade"}}),
             control("cut", "col", "text", {},
                     {{"value", "one two three four five six seven eight nine ten eleven twelve "
                                "thirteen fourteen fifteen sixteen seventeen eighteen"},
                      {"maxlines", "1"},
                      {"overflow", "ellipsis"}}),
             control("sel", "col", "text", {},
                     {{"value", "selectable"}, {"selectable", "true"}, {"bgcolor", "#00ff00"}})});
        // The scene is grabbed as an image below, so pixel colors can be checked.
        scene->mount("col", {300, 500}, true);
        // The background lies behind the text's run only, not across the box.
        ControlItem* bg = scene->byId("bg");
        // The box is the full 300 px from the width attribute, wider than "Hi" at 30 px.
        QCOMPARE(bg->width(), 300.0);
        // QTRY re-evaluates the whole expression on each retry, so the lambda grabs a new image
        // until rendering catches up.
        QTRY_VERIFY([&] {
            const QImage shot = scene->grab();
            auto at = [&](qreal x, qreal y) {
                return shot.pixelColor(bg->mapToScene(QPointF(x, y)).toPoint());
            };
            // Red at x=1 inside the run of "Hi", white at x=290 past it: the background covers the
            // text, not the box.
            return at(1, bg->height() / 2) == QColor(Qt::red) &&
                   at(290, bg->height() / 2) == QColor(Qt::white);
        }());
        // Fading only where the text overflows.
        auto fading = [&](const char* id) {
            // "fading" is read from the QML view's content item, which only texts with overflow
            // "fade" have.
            return scene->byId(id)
                ->view()
                ->property("content")
                .value<QQuickItem*>()
                ->property("fading")
                .toBool();
        };
        // 80 unwrapped characters overflow the column, so the fade is on; "short" fits and has
        // none.
        QVERIFY(fading("fade"));
        QVERIFY(!fading("fits"));
        // The elided line keeps one line's height, the selectable text shows its background as
        // rich text.
        QVERIFY(scene->byId("cut")->height() < 30);
        // A selectable text puts its background into the rich text, so it is checked there rather
        // than in pixels.
        QVERIFY(text(scene->byId("sel"))
                    ->property("richText")
                    .toString()
                    .contains("background-color:#ff00ff00"));

        // A background given later to a shown text that wraps lies behind every line.
        const std::string words = "Hi there, hi there, hi there, hi there, hi there";
        // The text is replaced without a background, and the same `bg` item is reused for the
        // checks below.
        scene->services.put({control("bg", "col", "text", {}, {{"value", words}, {"size", "30"}})});
        auto leftEdge = [&](qreal y) {
            return scene->grab().pixelColor(bg->mapToScene(QPointF(1, y)).toPoint());
        };
        // More than 60 px at size 30 means the words wrapped onto at least a second line.
        QTRY_VERIFY(bg->height() > 60);
        // Before any background is set, the left edge of the last line is white.
        QCOMPARE(leftEdge(bg->height() - 10), QColor(Qt::white));
        scene->services.put({control("bg", "col", "text", {},
                                     {{"value", words}, {"size", "30"}, {"bgcolor", "#ff0000"}})});
        // Once the background arrives, both the first and the last line are red at their left
        // edge.
        QTRY_COMPARE(leftEdge(10), QColor(Qt::red));
        QCOMPARE(leftEdge(bg->height() - 10), QColor(Qt::red));
    }

    void spansSendEventsAndFollowTheTree() {
        scene->services.put(
            {control("t", "", "text", {"a", "b", "x"}, {{"value", ""}, {"size", "40"}}),
             control("a", "t", "textspan", {}, {{"text", "CLICK"}, {"onclick", "true"}}),
             control("b", "t", "textspan", {"c"}, {{"text", " "}}),
             control("c", "b", "textspan", {},
                     {{"text", "LINK"}, {"url", "https://example.org/"}, {"urltarget", "_blank"}}),
             control("x", "t", "container")}); // not a span: skipped
        // "x" sits among the children but, not being a span, adds nothing to the text.
        ControlItem* item = scene->mount("t", {600, 500}, true);
        TextControl* t = text(item);
        // Having span children switches the text to rich rendering even though its own value is
        // empty.
        QVERIFY(t->property("rich").toBool());
        // Span "a" is marked in the rich text by its id, which is how a click is traced back to
        // it.
        QVERIFY(t->spans()->richText().contains("span:a"));
        // The spans take the theme's on-surface color by default.
        QCOMPARE(t->property("color").value<QColor>(), themeColor(SchemeRole::OnSurface));

        // 15 px from the left at mid-height lands inside "CLICK", which is drawn at size 40.
        const QPointF at = item->mapToScene(QPointF(15, item->height() / 2));
        QTest::mouseClick(scene->window.get(), Qt::LeftButton, {}, at.toPoint());
        QTRY_COMPARE(scene->events().size(), std::size_t(1));
        QCOMPARE(scene->events()[0].id, std::string("a"));
        QCOMPARE(scene->events()[0].name, std::string("click"));
        QCOMPARE(scene->events()[0].data, std::string());

        // The link span opens its address and sends nothing (no "onClick").
        const QPointF link = item->mapToScene(QPointF(item->width() - 15, item->height() / 2));
        // The right edge at mid-height lands inside "LINK", the last run of the text.
        QTest::mouseClick(scene->window.get(), Qt::LeftButton, {}, link.toPoint());
        // Opened addresses are recorded with their target, and nothing goes out as an event.
        QTRY_COMPARE(scene->opened.size(), std::size_t(1));
        QCOMPARE(scene->opened[0], std::pair(QString("https://example.org/"), QString("_blank")));
        // Still the one click event from span "a".
        QCOMPARE(scene->events().size(), std::size_t(1));

        // A change two levels down rebuilds the text.
        scene->services.put({control("c", "b", "textspan", {}, {{"text", "CHANGED"}})});
        // "c" sits under "b", which sits under "t". Changing "c" alone still rebuilds the text of
        // "t".
        QTRY_VERIFY(t->spans()->richText().contains("CHANGED"));

        // A disabled text gives spans that send nothing.
        scene->services.put({control("t", "", "text", {"a"},
                                     {{"value", ""}, {"size", "40"}, {"disabled", "true"}})});
        // The rebuilt text keeps only span "a", with the text disabled.
        scene->settle();
        // The same point as the first click, which still lands on "CLICK".
        QTest::mouseClick(scene->window.get(), Qt::LeftButton, {}, at.toPoint());
        QTest::qWait(50);
        // Still the single event from before: a disabled text's spans send nothing.
        QCOMPARE(scene->events().size(), std::size_t(1));
    }

    void selectionEvents() {
        scene->services.put(
            {control("t", "", "text", {},
                     {{"value", "Hello world"}, {"selectable", "true"}, {"size", "30"}})});
        ControlItem* item = scene->mount("t", {600, 500}, true);
        QQuickItem* editor = DisplayScene::find(item, "QQuickTextEdit");
        QVERIFY(editor);
        // A selection made through the editor's own method carries cause "unknown", as the checks
        // below show.
        QMetaObject::invokeMethod(editor, "select", Q_ARG(int, 0), Q_ARG(int, 5));
        QTRY_COMPARE(scene->events().size(), std::size_t(1));
        auto data = nlohmann::json::parse(scene->events()[0].data);
        QCOMPARE(scene->events()[0].name, std::string("selection_change"));
        QCOMPARE(data["text"], "Hello world");
        QCOMPARE(data["start"], 0);
        QCOMPARE(data["end"], 5);
        QCOMPARE(data["cause"], "unknown");
        QCOMPARE(data["collapsed"], false);

        // A tap sends the event with empty data (and collapses the selection: a second event).
        scene->events().clear();
        // (60, 15) lies inside "Hello world" at size 30, so the click lands on the text.
        QTest::mouseClick(scene->window.get(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(60, 15)).toPoint());
        // Waits for the event with empty data. Every other event the tap produced must report
        // cause "tap".
        QTRY_VERIFY(std::any_of(scene->events().begin(), scene->events().end(),
                                [](const Event& e) { return e.data.empty(); }));
        for (const Event& e : scene->events()) {
            if (!e.data.empty()) {
                QCOMPARE(nlohmann::json::parse(e.data)["cause"], "tap");
            }
        }
    }

    void selectionAffinity() {
        scene->services.put(
            {control("t", "", "text", {},
                     {{"value", "Hello world"}, {"selectable", "true"}, {"size", "30"}})});
        ControlItem* item = scene->mount("t", {600, 500}, true);
        QQuickItem* editor = DisplayScene::find(item, "QQuickTextEdit");
        QRectF caret;
        // positionToRectangle(5) gives the caret between the "o" and the space. Its x is the
        // boundary that the drags below land on either side of.
        QMetaObject::invokeMethod(editor, "positionToRectangle", Q_RETURN_ARG(QRectF, caret),
                                  Q_ARG(int, 5));
        const qreal y = caret.center().y();
        // A drag ending on the trailing half of the "o" puts the end after it: upstream; on
        // the leading half of the space: downstream.
        for (const auto& [dx, affinity] :
             {std::pair(-3.0, "upstream"), std::pair(3.0, "downstream")}) {
            scene->events().clear();
            // Waiting past the double-click interval keeps the next press from being taken as a
            // double click on the previous release.
            QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
            const QPoint from = editor->mapToScene(QPointF(1, y)).toPoint();
            // With dx of -3 the drag ends 3 px before the boundary, in the trailing half of "o";
            // with +3 it ends 3 px after, in the leading half of the space.
            const QPoint to = editor->mapToScene(QPointF(caret.x() + dx, y)).toPoint();
            QTest::mousePress(scene->window.get(), Qt::LeftButton, {}, from);
            // A move halfway along makes the gesture a drag rather than a plain press and release.
            QTest::mouseMove(scene->window.get(), (from + to) / 2);
            QTest::mouseMove(scene->window.get(), to);
            QTest::mouseRelease(scene->window.get(), Qt::LeftButton, {}, to);
            QTRY_VERIFY(!scene->events().empty());
            const Event& last = scene->events().back();
            QVERIFY(!last.data.empty());
            auto data = nlohmann::json::parse(last.data);
            // Both drags end at offset 5. Only the affinity tells which side of the boundary was
            // hit.
            QCOMPARE(data["extent_offset"], 5);
            QCOMPARE(data["affinity"], affinity);
            QCOMPARE(data["cause"], "drag");
        }
    }

    void selectionData() {
        struct Case {
            int start, end;
            bool collapsed, valid, normalized;
        };
        // Case {3,1} is reversed, so it is not normalized; {-1,2} has a negative start, so it is
        // not valid; {2,2} is collapsed.
        for (const Case& c : {Case{3, 1, false, true, false}, Case{-1, 2, false, false, true},
                              Case{2, 2, true, true, true}}) {
            // ordered_json keeps the key order as emitted, so the order check below is meaningful.
            // With an empty last argument, cause comes out as "unknown".
            auto j = nlohmann::ordered_json::parse(
                TextControl::selectionJson("abc", c.start, c.end, c.start, c.end, ""));
            QCOMPARE(j["collapsed"], c.collapsed);
            QCOMPARE(j["valid"], c.valid);
            QCOMPARE(j["normalized"], c.normalized);
            QCOMPARE(j["cause"], "unknown");
            std::vector<std::string> keys;
            for (auto& [k, v] : j.items()) {
                keys.push_back(k);
            }
            // The key order is fixed, and it is the same for valid, reversed and collapsed
            // selections.
            QCOMPARE(keys, (std::vector<std::string>{"text", "start", "end", "base_offset",
                                                     "extent_offset", "affinity", "directional",
                                                     "collapsed", "valid", "normalized", "cause"}));
        }
    }

    void icons() {
        scene->services.put({control("row", "", "row", {"i", "u"}, {}),
                             control("i", "row", "icon", {},
                                     {{"name", "Settings"}, {"size", "32"}, {"color", "#ff0000"}}),
                             control("u", "row", "icon", {}, {{"name", "settings_bold"}})});
        scene->mount("row", {600, 500}, true);
        ControlItem* icon = scene->byId("i");
        ControlItem* unknown = scene->byId("u");
        QVERIFY(icon && unknown);
        // The size attribute sets both dimensions, giving 32x32.
        QCOMPARE(icon->size(), QSizeF(32, 32));
        auto* glyph = qobject_cast<IconItem*>(icon->view());
        QVERIFY(glyph && glyph->hasGlyph());
        // An unrecognized name still builds an icon item, just one without a glyph.
        QVERIFY(!qobject_cast<IconItem*>(unknown->view())->hasGlyph());
        // Counts exactly red pixels inside the icon's 32x32 area. More than 30 shows the glyph was
        // drawn in the given color.
        QTRY_VERIFY([&] {
            const QImage image = scene->grab();
            const QRect r = icon->mapRectToScene(QRectF(0, 0, 32, 32)).toRect();
            int red = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x)
                    red += image.pixelColor(x, y) == QColor(Qt::red);
            return red > 30;
        }());
    }
};

// Creates the application required for the QQuickWindow-based scene and runs every private slot as
// a test.
QTEST_MAIN(TextTest)
#include "tst_text.moc"
