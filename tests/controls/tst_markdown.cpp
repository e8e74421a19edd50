// Markdown: parsing into blocks (extension sets, raw HTML as text, pictures), links through
// the link opener, highlighted code blocks drawn in a code theme's colours, code themes.
#include "controls/markdown/MarkdownControl.h"
#include "elements/markdown/CodeThemes.h"
#include "elements/markdown/Highlighter.h"
#include "elements/markdown/Markdown.h"
#include "tst_text_fixture.h"

#include <QStyleHints>

// Pulls in the statically linked QML plugin, so that its types are available to the scenes these
// tests build.
Q_IMPORT_QML_PLUGIN(Torvo_KitPlugin)

using namespace torvo;
using namespace torvo::testing;

namespace {

// Compares only red, green and blue, each within the tolerance, and ignores alpha. The default of
// 12 lets antialiased or blended pixels still count.
bool near(QColor a, QColor b, int tolerance = 12) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// Clamps the rectangle to the image and walks its inclusive bounds. Each call to near adds 0 or 1,
// so the result is the number of pixels close to the colour.
int count(const QImage& image, const QRect& r, QColor color) {
    int n = 0;
    for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
            n += near(image.pixelColor(x, y), color);
    return n;
}

using Kind = MarkdownBlock::Kind;

} // namespace

// Each test function builds a fresh DisplayScene in init and drops it in cleanup. The static
// parsing and theme checks don't use it.
class MarkdownTest : public QObject {
    Q_OBJECT

    std::unique_ptr<DisplayScene> scene;

private slots:
    // Selects the software renderer before any window exists, so grab() returns pixels for the
    // colour counts.
    void initTestCase() {
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
        registerFactoryTypes();
    }
    void init() { scene = std::make_unique<DisplayScene>(); }
    void cleanup() { scene.reset(); }

    // The list items come back as separate paragraph blocks that carry a bullet and a depth. That
    // is why the expected kinds read heading, three paragraphs, table, code, image, rule.
    void parsing() {
        const QString text =
            "# Title\n\nSome *em* and ~~gone~~ <b>raw</b> `code`\n\n"
            "- one\n- [x] done\n\n| a | b |\n|:--|--:|\n| 1 | 2 |\n\n"
            "```python\ndef f():\n    return 1\ta\n```\n\n![alt](pic.png)\n\n---\n";
        const MarkdownDocument gfm =
            parseMarkdown(text, MarkdownExtensions::gitHubFlavored, {}, false);
        std::vector<Kind> kinds;
        for (const MarkdownBlock& b : gfm.blocks) {
            kinds.push_back(b.kind);
        }
        QCOMPARE(kinds, (std::vector<Kind>{Kind::heading, Kind::paragraph, Kind::paragraph,
                                           Kind::paragraph, Kind::table, Kind::code, Kind::image,
                                           Kind::rule}));
        // The first paragraph holds the emphasis, the strike-through, the raw HTML and the code
        // span.
        const MarkdownBlock& p = gfm.blocks[1];
        // Raw HTML is text, never markup.
        QVERIFY(p.richText.contains("&lt;b&gt;raw&lt;/b&gt;"));
        QVERIFY(p.plainText.contains("<b>raw</b>"));
        QVERIFY(!p.plainText.contains("~~"));
        // A plain item gets a bullet, a checked task item gets a checked box, and both sit at
        // depth 1.
        QCOMPARE(gfm.blocks[2].bullet, QString("\u2022"));
        QCOMPARE(gfm.blocks[2].listDepth, 1);
        QCOMPARE(gfm.blocks[3].bullet, QString("\u2611"));
        // The two rows are the header plus one body row. The ":--" and "--:" markers give left and
        // right alignment.
        QCOMPARE(gfm.blocks[4].rows.size(), std::size_t(2));
        QCOMPARE(gfm.blocks[4].headRows, 1);
        QCOMPARE(gfm.blocks[4].columnAlignments, QStringList({"left", "right"}));
        QCOMPARE(gfm.blocks[5].language, QString("python"));
        // Worked example: the tab after "    return 1" becomes exactly eight spaces, not the four
        // that an 8-column tab stop would give. The closing newline is dropped.
        QCOMPARE(gfm.blocks[5].code, QString("def f():\n    return 1        a"));
        QCOMPARE(gfm.blocks[6].imageSource, QString("pic.png"));
        QCOMPARE(gfm.blocks[6].imageAlt, QString("alt"));
        // Without the GitHub extensions the table and the strike-through stay text.
        const MarkdownDocument plain = parseMarkdown(text, MarkdownExtensions::none, {}, false);
        QVERIFY(plain.blocks[1].plainText.contains("~~gone~~"));
        QVERIFY(std::none_of(plain.blocks.begin(), plain.blocks.end(),
                             [](const MarkdownBlock& b) { return b.kind == Kind::table; }));
        // Emoji shortcodes: the GitHub web set only, never in code, unknown names stay.
        const QString emoji = ":smile: and :+1::heart_eyes: :no_such_emoji: `:smile:`";
        const QString web =
            parseMarkdown(emoji, MarkdownExtensions::gitHubWeb, {}, false).blocks[0].plainText;
        QCOMPARE(web, QString::fromUtf8("\U0001F604 and \U0001F44D\U0001F60D :no_such_emoji: :smile:"));
        // Without the web set nothing converts. chopped(9) removes the 9-character "`:smile:`",
        // and ":smile:" is added back because the code span's backticks do not reach the plain
        // text.
        QCOMPARE(parseMarkdown(emoji, MarkdownExtensions::gitHubFlavored, {}, false)
                     .blocks[0]
                     .plainText,
                 emoji.chopped(9) + ":smile:");
        QCOMPARE(parseMarkdownExtensions("GitHubWeb"), MarkdownExtensions::gitHubWeb);
        QCOMPARE(parseMarkdownExtensions("other"), MarkdownExtensions::none);
    }

    // Checks that every built-in theme loads with a "root" entry and more than three entries, that
    // a theme parses from a quoted name or an object, and how the highlighter handles known,
    // unknown and empty languages.
    void codeThemes() {
        // Every theme the table names (90 names).
        QCOMPARE(builtInCodeThemes().size(), std::size_t(90));
        for (const BuiltInCodeTheme& t : builtInCodeThemes()) {
            const CodeTheme theme = builtInCodeTheme(t.name);
            QVERIFY2(theme.count("root") && theme.size() > 3, t.name);
        }
        // A JSON string selects a built-in theme by name. Monokai's root background and keyword
        // colour checked here are the same colours that highlightedCodeBlock counts on screen.
        const CodeTheme monokai = *parseCodeTheme(R"("Monokai")", nullptr);
        QCOMPARE(monokai.at("root").bgcolor->argb, 0xFF272822u);
        QCOMPARE(monokai.at("keyword").color->argb, 0xFFF92672u);
        // An unknown name or a JSON value that is neither a string nor an object gives an empty
        // theme, while malformed JSON gives no theme at all.
        QVERIFY(parseCodeTheme(R"("no-such-theme")", nullptr)->empty());
        QVERIFY(parseCodeTheme("[1]", nullptr)->empty());
        QVERIFY(!parseCodeTheme("{bad", nullptr));
        // Underscores in keys are mapped: "class_name" becomes "class" and "meta_keyword" becomes
        // "meta-keyword". The entry with no styles is dropped, which leaves 3.
        const CodeTheme custom = *parseCodeTheme(
            R"({"class_name": {"color": "red"}, "built_in": {"italic": true},
                "meta_keyword": {"weight": "bold"}, "empty": {}})",
            nullptr);
        QCOMPARE(custom.size(), std::size_t(3));
        QVERIFY(custom.count("class") && custom.count("built_in") && custom.count("meta-keyword"));

        // The highlighter: python keywords are classed; unknown and empty languages are none.
        auto nodes = highlightCode("def f(): pass", "python");
        QVERIFY(nodes);
        // The lambda is stored in a std::function so it can call itself on each node's children.
        // It searches the whole tree for a "keyword" node whose first child is the text "def".
        std::function<bool(const std::vector<HighlightNode>&)> hasKeyword =
            [&](const std::vector<HighlightNode>& list) {
                return std::any_of(list.begin(), list.end(), [&](const HighlightNode& n) {
                    return (n.className == "keyword" && !n.children.empty() &&
                            n.children[0].text == "def") ||
                           hasKeyword(n.children);
                });
            };
        QVERIFY(hasKeyword(*nodes));
        QVERIFY(!highlightCode("x", "no-such-language"));
        QVERIFY(!highlightCode("x", ""));
        // Text nodes are HTML-escaped when turned into rich text, so markup in the code cannot
        // format the output.
        QVERIFY(highlightedRichText({{"<b>", "", {}}}, {}, Brightness::light) == "&lt;b&gt;");
    }

    // The link with an empty target is in its own paragraph further down, so the two clicks below
    // hit different links.
    void linksOpenAndSendEvents() {
        scene->services.put({control("md", "", "markdown", {},
                                     {{"value", "[docs](https://example.org/)\n\n[none]()"},
                                      {"autofollowlinks", "true"},
                                      {"autofollowlinkstarget", "_blank"},
                                      {"mdstylesheet", R"({"p_text_style": {"size": 30}})"}})});
        ControlItem* item = scene->mount("md", {600, 500}, true);
        QVERIFY2(item->errorMessage().isEmpty(), qPrintable(item->errorMessage()));
        // A click on the first link sends "tap_link" with the address and also passes the address
        // and "_blank" to the link opener, which records the pair in scene->opened.
        QTest::mouseClick(scene->window.get(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(10, 15)).toPoint());
        QTRY_COMPARE(scene->events().size(), std::size_t(1));
        QCOMPARE(scene->events()[0].name, std::string("tap_link"));
        QCOMPARE(scene->events()[0].data, std::string("https://example.org/"));
        QCOMPARE(scene->opened.size(), std::size_t(1));
        QCOMPARE(scene->opened[0], std::pair(QString("https://example.org/"), QString("_blank")));
        // A link without a target address sends "" and opens nothing.
        auto* md = scene->object<MarkdownControl>(item);
        const qreal second = item->height() - 15;
        // Waiting longer than the double-click interval keeps the second click from being taken as
        // a double click.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        QTest::mouseClick(scene->window.get(), Qt::LeftButton, {},
                          item->mapToScene(QPointF(10, second)).toPoint());
        QTRY_COMPARE(scene->events().size(), std::size_t(2));
        // The empty link still sends "tap_link", but with empty data and without a second call to
        // the opener.
        QCOMPARE(scene->events()[1].data, std::string());
        QCOMPARE(scene->opened.size(), std::size_t(1));
        QVERIFY(md);
    }

    // The theme name "MONOKAI" in capitals still selects Monokai, since its background is expected
    // on screen. An unknown language gets the theme's background with no keyword colouring, and
    // the inline `def` in "plain" is not coloured either.
    void highlightedCodeBlock() {
        scene->services.put(
            {control("col", "", "column", {"md", "plain"}, {{"width", "400"}}),
             control("md", "col", "markdown", {},
                     {{"value", "```python\ndef def def def\n```\n"},
                      {"codetheme", R"("MONOKAI")"},
                      {"codestyle", R"({"size": 24})"}}),
             control("plain", "col", "markdown", {},
                     {{"value", "```no-such-language\ndef def def def\n```\n\nx `def` y"},
                      {"codetheme", R"("monokai")"},
                      {"codestyle", R"({"size": 24})"}})});
        scene->mount("col", {600, 500}, true);
        ControlItem* md = scene->byId("md");
        ControlItem* plain = scene->byId("plain");
        // A code size of 24 makes the block taller than 30.
        QVERIFY(md->height() > 30);
        const QColor background(0x27, 0x28, 0x22), keyword(0xF9, 0x26, 0x72);
        QTRY_VERIFY([&] {
            const QImage shot = scene->grab();
            const QRect code = md->mapRectToScene(QRectF(0, 0, md->width(), md->height())).toRect();
            const QRect other =
                plain->mapRectToScene(QRectF(0, 0, plain->width(), plain->height())).toRect();
            return count(shot, code, background) > 500 && count(shot, code, keyword) > 20 &&
                   // Unknown language: the theme's background, the code in its root colour.
                   count(shot, other, background) > 500 && count(shot, other, keyword) == 0;
        }());
    }

    // Each style-sheet key should land in the block list or in a property of the control. Padding
    // lists come out as left, top, right, bottom.
    void styleSheetKeys() {
        const char* sheet = R"({
            "h1_text_style": {"color": "#ff0000", "size": 40},
            "h1_padding": {"l": 12, "t": 3},
            "h1_alignment": "center",
            "p_padding": 6,
            "text_alignment": "end",
            "blockquote_text_style": {"color": "#00ff00"},
            "blockquote_decoration": {"color": "#0000ff"},
            "blockquote_padding": {"l": 20, "t": 2, "r": 2, "b": 2},
            "checkbox_text_style": {"color": "#ff00ff"},
            "list_bullet_padding": {"r": 10},
            "unordered_list_alignment": "spaceBetween",
            "horizontal_rule_decoration": {"color": "#00ffff"},
            "table_cells_decoration": {"color": "#ffff00"},
            "table_cells_padding": 2,
            "table_head_text_align": "right",
            "table_padding": {"b": 20}
        })";
        scene->services.put(
            {control("md", "", "markdown", {},
                     {{"value", "# Head\n\nplain\n\n> quoted\n\n- [x] task\n- item\n\n---\n\n"
                                "| a | b |\n|---|---|\n| 1 | 2 |\n"},
                      {"extensionset", "githubflavored"},
                      {"mdstylesheet", sheet}})});
        ControlItem* item = scene->mount("md", {600, 500}, true);
        QVERIFY2(item->errorMessage().isEmpty(), qPrintable(item->errorMessage()));
        auto* md = scene->object<MarkdownControl>(item);
        // Block order: heading, paragraph, quote, task item, item, rule, table, which makes 7
        // blocks.
        const QVariantList blocks = md->property("blocks").toList();
        auto block = [&](int i) { return blocks[i].toMap(); };
        QCOMPARE(blocks.size(), 7);
        QCOMPARE(block(0)["font"].value<QFont>().pixelSize(), 40);
        QCOMPARE(block(0)["color"].value<QColor>(), QColor(Qt::red));
        // Worked example: {"l": 12, "t": 3} gives [12, 3, 0, 0], while a single number such as
        // p_padding 6 fills all four sides.
        QCOMPARE(block(0)["padding"].toList(), (QVariantList{12.0, 3.0, 0.0, 0.0}));
        QCOMPARE(block(0)["align"].toInt(), int(Qt::AlignHCenter));
        QCOMPARE(block(1)["padding"].toList(), (QVariantList{6.0, 6.0, 6.0, 6.0}));
        // "end" maps to right alignment and "spaceBetween" to justify. The checks that follow
        // expect exactly these mappings.
        QCOMPARE(block(1)["align"].toInt(), int(Qt::AlignRight));
        QCOMPARE(block(2)["color"].value<QColor>(), QColor(Qt::green));
        QVERIFY(block(3)["task"].toBool());
        QCOMPARE(block(4)["align"].toInt(), int(Qt::AlignJustify));
        QCOMPARE(md->property("checkboxColor").value<QColor>(), QColor(Qt::magenta));
        QCOMPARE(md->property("tableHeadAlign").toInt(), int(Qt::AlignRight));
        QCOMPARE(md->property("bulletPadding").toList(), (QVariantList{0.0, 0.0, 10.0, 0.0}));

        // The decorations are drawn: the quote (inside its left padding), the rule, the cells.
        QTRY_VERIFY([&] {
            const QImage shot = scene->grab();
            const QRect all = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect();
            return count(shot, all, Qt::blue) > 300 && count(shot, all, Qt::cyan) > 100 &&
                   count(shot, all, Qt::yellow) > 300;
        }());
        // The default sheet has none of those colours.
        scene->services.put({control("md", "", "markdown", {},
                                     {{"value", "> quoted\n\n---\n\n| a |\n|---|\n| 1 |\n"},
                                      {"extensionset", "githubflavored"}})});
        scene->settle();
        QTRY_VERIFY([&] {
            const QImage shot = scene->grab();
            const QRect all = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toRect();
            // Under the default sheet, none of the custom colours may appear, and the light blue
            // 0xBBDEFB has to cover more than 300 pixels.
            return count(shot, all, Qt::blue) == 0 && count(shot, all, Qt::yellow) == 0 &&
                   count(shot, all, QColor(0xBB, 0xDE, 0xFB)) > 300;
        }());
    }

    // Checks that a 200-character code line in a 300-wide column scrolls sideways inside a
    // flickable rather than widening the control.
    void longCodeScrollsSideways() {
        scene->services.put({control("col", "", "column", {"md"}, {{"width", "300"}}),
                             control("md", "col", "markdown", {},
                                     {{"value", "```\n" + std::string(200, 'x') + "\n```\n"},
                                      {"codestylesheet", R"({"codeblock_padding": 20})"}})});
        scene->mount("col", {600, 500}, true);
        ControlItem* md = scene->byId("md");
        QCOMPARE(md->width(), 300.0);
        auto* flick = DisplayScene::find(md, "QQuickFlickable");
        QVERIFY(flick);
        // Worked example: 300 minus the 20 px code-block padding on each side leaves 260 for the
        // flickable.
        QCOMPARE(flick->width(), 260.0);
        QVERIFY(flick->property("contentWidth").toReal() > 1000);
        QVERIFY(flick->property("interactive").toBool());
        // The padding of the code sheet surrounds the code.
        QCOMPARE(flick->mapToItem(md, QPointF(0, 0)), QPointF(20, 20));
        // Setting contentX directly shows that the content can be moved sideways past the visible
        // width.
        flick->setProperty("contentX", 500);
        QCOMPARE(flick->property("contentX").toReal(), 500.0);
    }

    // The angle-bracket destination "not a path!" fails as a URI inside the block itself. The
    // second picture is a valid path to a missing file, so it fails only when loaded, and that
    // failure shows the child attached to the markdown as "error".
    void pictures() {
        scene->services.put({control("md", "", "markdown", {"err"},
                                     {{"value", "![a](<not a path!>)\n\n![b](/no/such/pic.png)"}}),
                             control("err", "md", "text", {}, {{"value", "no picture"}}, "error")});
        ControlItem* item = scene->mount("md", {600, 500}, true);
        auto* md = scene->object<MarkdownControl>(item);
        const QVariantList blocks = md->property("blocks").toList();
        QCOMPARE(blocks.size(), 2);
        QCOMPARE(blocks[0].toMap()["error"].toString(), QString("Invalid image URI: not a path!"));
        QCOMPARE(blocks[1].toMap()["src"].toString(), QString("/no/such/pic.png"));
        // The missing picture shows the "error" child.
        QTRY_VERIFY(scene->byId("err") && scene->byId("err")->isVisible());
        QTRY_VERIFY(scene->byId("err")->height() > 0);
    }
};

QTEST_MAIN(MarkdownTest)
#include "tst_markdown.moc"
