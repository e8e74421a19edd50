// The button controls in a real session: presses, hover, long press and focus reach the
// Python side's socket; disabled buttons send nothing; addresses open through the opener; the
// chip writes "selected" back before "select"; adaptive buttons take their iOS-style form.
#include "LoopbackSession.h"
#include "controls/buttons/ButtonSupport.h"

#include <QStyleHints>

using namespace torvo;
using namespace torvo::testing;

namespace {

// Takes the place of the global URL opener, so addresses are recorded as "url target" strings
// instead of being opened.
class RecordingOpener : public UrlOpener {
public:
    void open(const QString& url, const QString& target) override {
        opened.push_back((url + " " + target).toStdString());
    }
    std::vector<std::string> opened;
};

// The kit item drawing the control (the view's loaded form, or the view itself).
QQuickItem* formOf(ControlItem* item) {
    QQuickItem* view = item->view();
    // A view whose "item" property holds an item yields that item; otherwise the property is
    // invalid or null and the view itself is returned.
    if (auto loaded = view->property("item").value<QQuickItem*>()) {
        return loaded;
    }
    return view;
}

QString errorDetails(ControlItem* item) {
    // Looks only at direct children for one that exposes a "details" property (the shown error
    // box), so a test can compare what is drawn with errorDetails().
    for (QQuickItem* child : item->childItems()) {
        if (child->property("details").isValid()) {
            return child->property("details").toString();
        }
    }
    return {};
}

using Strings = QStringList;

// The messages without the focus events that clicks cause.
Strings withoutFocus(Strings messages) {
    // Focus and blur events carry empty data, so their descriptions end with ":focus:" or
    // ":blur:".
    messages.removeIf(
        [](const QString& m) { return m.endsWith(":focus:") || m.endsWith(":blur:"); });
    return messages;
}

} // namespace

class ButtonsTest : public QObject {
    Q_OBJECT
private slots:
    void pressesReachThePythonSide();
    void hoverAndLongPressOnlyWhenAskedFor();
    void focusRequestsAndFocusEvents();
    void chipTogglesAndWritesBackSelected();
    void adaptiveButtonsTakeTheirIosForm();
    void stylesAndVariants();
    void iconButtonFloatingButtonAndChipAttributes();
    void buildErrors();
};

// Clicks six buttons in order: five send click events, the disabled one sends nothing, and the
// text button with a url also opens it.
void ButtonsTest::pressesReachThePythonSide() {
    LoopbackSession s(
        {wireControl("col", "page", "column", {"b", "t", "i", "d", "c", "f"}),
         wireControl("b", "col", "elevatedbutton", {}, {{"text", "Go"}}),
         wireControl(
             "t", "col", "textbutton", {},
             {{"text", "Docs"}, {"url", "https://example.com/docs"}, {"urlTarget", "_blank"}}),
         wireControl("i", "col", "iconbutton", {}, {{"icon", "add"}}),
         wireControl("d", "col", "filledbutton", {},
                     {{"text", "Off"}, {"disabled", "true"}, {"onHover", "true"}}),
         wireControl("c", "col", "cupertinobutton", {}, {{"text", "iOS"}}),
         wireControl("f", "col", "floatingactionbutton", {}, {{"icon", "add"}})});
    RecordingOpener opener;
    // setUrlOpener returns the opener it replaces; that opener is put back at the end so later
    // cases see the usual one.
    UrlOpener* previous = setUrlOpener(&opener);
    s.mount("col");
    for (const char* id : {"b", "t", "i", "d", "c", "f"}) {
        s.click(id);
    }
    // d is missing from the list although it was clicked, because it is disabled.
    QCOMPARE(withoutFocus(s.messages()),
             (Strings{"event:b:click:", "event:t:click:", "event:i:click:", "event:c:click:",
                      "event:f:click:"}));
    QCOMPARE(opener.opened, std::vector<std::string>{"https://example.com/docs _blank"});
    // The disabled button is drawn disabled and takes no hover either.
    QVERIFY(!formOf(s.itemOf("d"))->isEnabled());
    // d has onHover set, yet hovering over the disabled button still sends nothing.
    QTest::mouseMove(s.window.get(), s.centerOf("d"));
    QVERIFY(s.messages().empty());
    setUrlOpener(previous);
}

// Only controls that set onHover or onLongPress send those events.
void ButtonsTest::hoverAndLongPressOnlyWhenAskedFor() {
    LoopbackSession s(
        {wireControl("row", "page", "row", {"h", "n", "l", "o"}),
         wireControl("h", "row", "elevatedbutton", {}, {{"text", "Hover"}, {"onHover", "true"}}),
         wireControl("n", "row", "textbutton", {}, {{"text", "Quiet"}}),
         wireControl("l", "row", "outlinedbutton", {}, {{"text", "Hold"}, {"onLongPress", "true"}}),
         wireControl("o", "row", "outlinedbutton", {},
                     {{"text", "Icon"}, {"icon", "add"}, {"onHover", "true"}})});
    s.mount("row");
    auto moveTo = [&](QPoint p) {
        QTest::mouseMove(s.window.get(), p);
        QTest::qWait(50);
    };
    // 599,399 is the bottom-right pixel of the 600 by 400 window, taken as a spot with no button
    // under it.
    moveTo(QPoint(599, 399));
    s.messages(); // the pointer may have started over a button
    moveTo(s.centerOf("h"));
    // n does not ask for hover events, so passing over it sends nothing.
    moveTo(s.centerOf("n"));
    // An outlined button with an icon sends no hover events.
    moveTo(s.centerOf("o"));
    moveTo(QPoint(599, 399));
    // Only h reports: true on entering it and false on leaving it when the pointer moves on to n.
    QCOMPARE(s.messages(), (Strings{"event:h:hover:true", "event:h:hover:false"}));

    // Held past the press-and-hold interval: "long_press" and no "click"; a short press on a
    // button that does not listen for long presses is a click.
    const QPoint hold = s.centerOf("l");
    QTest::mousePress(s.window.get(), Qt::LeftButton, Qt::NoModifier, hold);
    // Waits 300 ms past the platform's press-and-hold interval, a margin so the long press surely
    // fires before the release.
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 300);
    QTest::mouseRelease(s.window.get(), Qt::LeftButton, Qt::NoModifier, hold);
    s.click("n");
    QCOMPARE(withoutFocus(s.messages()), (Strings{"event:l:long_press:", "event:n:click:"}));
}

void ButtonsTest::focusRequestsAndFocusEvents() {
    LoopbackSession s({wireControl("row", "page", "row", {"a", "b"}),
                       wireControl("a", "row", "elevatedbutton", {}, {{"text", "A"}}),
                       wireControl("b", "row", "iconbutton", {}, {{"icon", "add"}})});
    s.mount("row");
    QQuickItem* a = formOf(s.itemOf("a"));
    QQuickItem* b = formOf(s.itemOf("b"));
    s.setProps("a", {{"focus", "1"}});
    QTRY_VERIFY(a->hasActiveFocus());
    s.setProps("b", {{"focus", "1"}});
    QTRY_VERIFY(b->hasActiveFocus());
    // The same value again does nothing; a new one focuses again.
    s.setProps("a", {{"focus", "1"}, {"text", "A2"}});
    QVERIFY(b->hasActiveFocus());
    s.setProps("a", {{"focus", "2"}});
    QTRY_VERIFY(a->hasActiveFocus());
    // Each move of focus reports the blur of the old control before the focus of the new one.
    QCOMPARE(s.messages(), (Strings{"event:a:focus:", "event:a:blur:", "event:b:focus:",
                                    "event:b:blur:", "event:a:focus:"}));
    // A click takes the keyboard focus too (the focus moves on the press, the click is the
    // release).
    s.click("b");
    QTRY_VERIFY(b->hasActiveFocus());
    QCOMPARE(s.messages(), (Strings{"event:a:blur:", "event:b:focus:", "event:b:click:"}));
}

// A chip with onSelect toggles selected, one with onclick only sends clicks, and a disabled one
// sends nothing.
void ButtonsTest::chipTogglesAndWritesBackSelected() {
    // Each chip's label is a fixed 40 by 16 container named "label", the slot the chip reads its
    // label from.
    const Json kLabel = {{"width", "40"}, {"height", "16"}};
    LoopbackSession s(
        {wireControl("row", "page", "row", {"chip", "tap", "off"}),
         wireControl("chip", "row", "chip", {"lbl"}, {{"onSelect", "true"}, {"onDelete", "true"}}),
         wireControl("lbl", "chip", "container", {}, kLabel, "label"),
         wireControl("tap", "row", "chip", {"l2"}, {{"onclick", "true"}}),
         wireControl("l2", "tap", "container", {}, kLabel, "label"),
         wireControl("off", "row", "chip", {"l3"}, {{"onSelect", "true"}, {"disabled", "true"}}),
         wireControl("l3", "off", "container", {}, kLabel, "label")});
    s.mount("row");
    ControlItem* chip = s.itemOf("chip");
    // 4 px in from the chip's left edge at mid height, on the label side and away from the delete
    // icon at the end.
    const QPoint left = chip->mapToScene(QPointF(4, chip->height() / 2)).toPoint();
    QTest::mouseClick(s.window.get(), Qt::LeftButton, Qt::NoModifier, left);
    // Polled until the store shows the toggled value that the chip writes back.
    QTRY_COMPARE(s.attr("chip", "selected"), std::string("true"));
    QTest::mouseClick(s.window.get(), Qt::LeftButton, Qt::NoModifier, left);
    QTRY_COMPARE(s.attr("chip", "selected"), std::string("false"));
    // The delete icon at the end sends "delete" and does not toggle.
    const QPoint end = chip->mapToScene(QPointF(chip->width() - 16, chip->height() / 2)).toPoint();
    QTest::mouseClick(s.window.get(), Qt::LeftButton, Qt::NoModifier, end);
    s.click("tap");
    // off is disabled, so clicking it sends nothing.
    s.click("off");
    QCOMPARE(
        withoutFocus(s.messages()),
        (Strings{"props:chip:selected=true", "event:chip:select:true", "props:chip:selected=false",
                 "event:chip:select:false", "event:chip:delete:", "event:tap:click:"}));
    QVERIFY(!formOf(s.itemOf("off"))->isEnabled());
}

// The column's "adaptive" flag reaches its buttons, which switch form when the page's platform
// attribute is iOS.
void ButtonsTest::adaptiveButtonsTakeTheirIosForm() {
    LoopbackSession s(
        {wireControl("col", "page", "column", {"e", "x", "dlg"}, {{"adaptive", "true"}}),
         wireControl("e", "col", "elevatedbutton", {}, {{"text", "E"}}),
         wireControl("x", "col", "textbutton", {}, {{"text", "X"}, {"adaptive", "false"}}),
         wireControl("dlg", "col", "alertdialog", {"act"}),
         wireControl("act", "dlg", "filledbutton", {}, {{"text", "OK"}}, "action")});
    s.mount("col");
    ControlItem* e = s.itemOf("e");
    auto form = [](ControlItem* item) { return item->view()->property("form").toString(); };
    QCOMPARE(form(e), QString("elevated"));
    // setProps waits for the store and settles the layout, so the form can be checked without
    // polling.
    s.setProps("page", {{"platform", "iOS"}});
    QCOMPARE(form(e), QString("cupertino"));
    QCOMPARE(form(s.itemOf("x")), QString("text")); // its own "adaptive" wins
    // A button named "action" of an alert dialog becomes an iOS-style dialog action.
    auto* actItem = createControl(*s.services, s.services->state().controls.get("dlg"), "act",
                                  false, true, s.root);
    s.settle();
    QCOMPARE(form(actItem), QString("action"));
    delete actItem;
    // The adaptive form still sends a plain click.
    s.click("e");
    QCOMPARE(s.messages(), (Strings{"event:e:click:"}));
    s.setProps("page", {{"platform", "linux"}});
    // Back on linux, the elevated form returns.
    QCOMPARE(form(e), QString("elevated"));
}

// Checks how style, the tonal button, mini and an icon with text choose the properties of the
// drawn form.
void ButtonsTest::stylesAndVariants() {
    LoopbackSession s(
        {wireControl("col", "page", "column", {"s", "t", "f", "m", "c"}),
         wireControl(
             "s", "col", "filledbutton", {},
             {{"text", "Styled"}, {"style", R"({"bgcolor": {"": "#ff0000", "hovered": "#00ff00"},
                                     "padding": {"": 20}})"}}),
         wireControl("t", "col", "filledtonalbutton", {}, {{"text", "Tonal"}}),
         wireControl("f", "col", "floatingactionbutton", {},
                     {{"text", "New"}, {"icon", "add"}, {"mini", "true"}}),
         wireControl("m", "col", "floatingactionbutton", {}, {{"icon", "add"}, {"mini", "true"}}),
         wireControl("c", "col", "cupertinobutton", {}, {{"text", "Go"}, {"icon", "add"}})});
    s.mount("col");
    // Starts with the pointer off the button so the default color is read first.
    QTest::mouseMove(s.window.get(), QPoint(599, 399));
    QQuickItem* styled = formOf(s.itemOf("s"));
    QCOMPARE(styled->property("effectiveContainerColor").value<QColor>(), QColor("#ff0000"));
    // The default padding of 20 shows up as leftPadding.
    QCOMPARE(styled->property("leftPadding").toReal(), 20.0);
    QTest::mouseMove(s.window.get(), s.centerOf("s"));
    // Polled, since the hover color follows the pointer move.
    QTRY_COMPARE(styled->property("effectiveContainerColor").value<QColor>(), QColor("#00ff00"));
    QCOMPARE(s.itemOf("t")->view()->property("form").toString(), QString("tonal"));
    // With an icon and a text the button is extended, whatever "mini" says.
    QCOMPARE(formOf(s.itemOf("f"))->property("size").toString(), QString("regular"));
    QVERIFY(formOf(s.itemOf("f"))->property("extended").toBool());
    // m has only an icon, so mini gives the small size.
    QCOMPARE(formOf(s.itemOf("m"))->property("size").toString(), QString("small"));
    // The iOS-style button sets icon and text side by side, 8 apart.
    QQuickItem* cup = formOf(s.itemOf("c"));
    QCOMPARE(cup->property("iconGlyph").toString().isEmpty(), false);
    QVERIFY(s.itemOf("c")->width() > 44);
}

void ButtonsTest::iconButtonFloatingButtonAndChipAttributes() {
    // Each attribute below is checked against the property of the drawn form that it sets.
    LoopbackSession s(
        {wireControl("col", "page", "column", {"i", "f", "fd", "ch"}),
         wireControl("i", "col", "iconbutton", {},
                     {{"icon", "add"},
                      {"hoverColor", "#00ff00"},
                      {"padding", "12"},
                      {"alignment", R"({"x": -1, "y": 1})"},
                      {"sizeConstraints", R"({"min_width": 64, "max_height": 30})"},
                      {"visualDensity", "compact"}}),
         wireControl("f", "col", "floatingactionbutton", {},
                     {{"icon", "add"},
                      {"elevation", "2"},
                      {"highlightElevation", "9"},
                      {"splashColor", "#0000ff"}}),
         wireControl("fd", "col", "floatingactionbutton", {},
                     {{"icon", "add"}, {"disabled", "true"}, {"disabledElevation", "3"}}),
         wireControl("ch", "col", "chip", {"l"},
                     {{"onclick", "true"},
                      {"clickElevation", "7"},
                      {"borderSide", R"({"w": 3, "c": "#ff0000"})"},
                      {"shape", R"({"type": "roundedRectangle", "radius": 2})"},
                      {"padding", "10"},
                      {"labelPadding", "6"}}),
         wireControl("l", "ch", "container", {}, {{"width", "40"}, {"height", "16"}}, "label")});
    s.mount("col");
    QTest::mouseMove(s.window.get(), QPoint(599, 399));

    QQuickItem* icon = formOf(s.itemOf("i"));
    QCOMPARE(icon->property("leftPadding").toReal(), 12.0);
    // visualDensity "compact" becomes a density of -2.
    QCOMPARE(icon->property("density").toReal(), -2.0);
    QCOMPARE(s.itemOf("i")->width(), 64.0);  // at least the minimum width
    QCOMPARE(s.itemOf("i")->height(), 30.0); // at most the maximum height
    // alignment x -1, y 1 comes through as the point (-1, 1).
    QCOMPARE(icon->property("contentAlignment").toPointF(), QPointF(-1, 1));
    QTest::mouseMove(s.window.get(), s.centerOf("i"));
    // Hovering shows hoverColor as the state layer color.
    QTRY_COMPARE(icon->property("effectiveStateLayerColor").value<QColor>(), QColor("#00ff00"));

    QQuickItem* fab = formOf(s.itemOf("f"));
    QCOMPARE(fab->property("restElevation").toReal(), 2.0);
    QTest::mousePress(s.window.get(), Qt::LeftButton, Qt::NoModifier, s.centerOf("f"));
    // While the button is pressed, elevation rises from 2 to highlightElevation 9 and the state
    // layer takes splashColor.
    QTRY_COMPARE(fab->property("effectiveElevation").toReal(), 9.0);
    QCOMPARE(fab->property("effectiveStateLayerColor").value<QColor>(), QColor("#0000ff"));
    QTest::mouseRelease(s.window.get(), Qt::LeftButton, Qt::NoModifier, s.centerOf("f"));
    // A disabled button rests at disabledElevation instead.
    QCOMPARE(formOf(s.itemOf("fd"))->property("effectiveElevation").toReal(), 3.0);

    QQuickItem* chip = formOf(s.itemOf("ch"));
    // borderSide w and c become the outline width and color, and the shape's radius 2 becomes the
    // corner radius.
    QCOMPARE(chip->property("effectiveOutlineWidth").toReal(), 3.0);
    QCOMPARE(chip->property("effectiveOutlineColor").value<QColor>(), QColor("#ff0000"));
    QCOMPARE(chip->property("effectiveRadius").toReal(), 2.0);
    QCOMPARE(chip->property("leftPadding").toReal(), 10.0);
    // The label's box: 40 wide plus 6 on each side.
    QVERIFY(s.itemOf("ch")->width() >= 10 + 6 + 40 + 6 + 10);
    QTest::mousePress(s.window.get(), Qt::LeftButton, Qt::NoModifier, s.centerOf("ch"));
    // clickElevation applies while the clickable chip is pressed.
    QTRY_COMPARE(chip->property("effectiveElevation").toReal(), 7.0);
    QTest::mouseRelease(s.window.get(), Qt::LeftButton, Qt::NoModifier, s.centerOf("ch"));
}

void ButtonsTest::buildErrors() {
    // Each control breaks one build rule, except t, which builds normally.
    LoopbackSession s(
        {wireControl("col", "page", "column", {"e", "t", "i", "f", "c", "ch", "ch2"}),
         wireControl("e", "col", "elevatedbutton", {}, {{"icon", "add"}}),
         wireControl("t", "col", "textbutton", {}, {{"icon", "add"}}),
         wireControl("i", "col", "iconbutton"), wireControl("f", "col", "floatingactionbutton"),
         wireControl("c", "col", "cupertinobutton"), wireControl("ch", "col", "chip"),
         wireControl("ch2", "col", "chip", {"l"}, {{"onSelect", "true"}, {"onclick", "true"}}),
         wireControl("l", "ch2", "container", {}, {{"width", "10"}}, "label")});
    s.mount("col");
    // Misuses show the error box with the message (and details) their rule gives.
    struct Row {
        const char* id;
        QString message;
        QString details;
    };
    // An empty message and empty details mean the control was built without an error.
    const Row rows[] = {
        {"e", "Error displaying ElevatedButton",
         "\"icon\" must be specified together with \"text\"."},
        {"t", "", ""}, // a text button takes an icon with an empty label
        {"i", "IconButton must have either icon or a visible content specified.", ""},
        {"f",
         "FloatingActionButton has nothing to display. Provide at minimum one of these: text, "
         "icon, content",
         ""},
        {"c", "CupertinoButton has nothing to display",
         "Provide at minimum text or (visible) content"},
        {"ch", "Chip.label must be provided and visible", ""},
        {"ch2", "Chip cannot have both on_select and on_click events specified", ""},
    };
    for (const Row& r : rows) {
        ControlItem* item = s.itemOf(r.id);
        // The message and details read from the element must match the rule's text, and the drawn
        // error box must show the same details.
        QCOMPARE(item->errorMessage(), r.message);
        QCOMPARE(item->errorDetails(), r.details);
        QCOMPARE(errorDetails(item), r.details);
        // The error is a real one, not a placeholder.
        QVERIFY(!item->errorIsPlaceholder());
    }
}

// Creates the application and runs each private slot of ButtonsTest in declaration order.
QTEST_MAIN(ButtonsTest)
#include "tst_buttons.moc"
