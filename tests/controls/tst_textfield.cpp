// The text fields in a real session: every keystroke writes "value" back before "change",
// echoes keep the caret, new values replace the text, Return and keypad Enter submit, focus
// requests and events, formatters, password fields and the field's width.
#include "LoopbackSession.h"
#include "protocol/Debug.h"

#include <QClipboard>
#include <QGuiApplication>
#include <cstdio>
#include <unistd.h>

using namespace torvo;
using namespace torvo::testing;

namespace {

using Strings = QStringList;

// The editor of a field's view (the loaded kit field).
QQuickItem* editorOf(ControlItem* item) {
    // Returns null when the control has no view, and logs the control's error message so a failing
    // test shows why the field was not built.
    if (!item->view()) {
        qWarning() << "no view:" << item->errorMessage();
        return nullptr;
    }
    // The view's first child is taken as the loader; value(0) gives null on an empty child list
    // instead of failing, and the loader's "item" property holds the loaded field.
    QQuickItem* loader = item->view()->childItems().value(0);
    return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
}

// Forces active focus on the editor, then waits with QTRY_VERIFY because the focus change may only
// settle after the event loop runs.
void focus(LoopbackSession& s, const std::string& id) {
    QQuickItem* editor = editorOf(s.itemOf(id));
    editor->forceActiveFocus();
    QTRY_VERIFY(editor->hasActiveFocus());
}

// What the process writes to standard error while `run` runs.
template <class F> std::string captureStderr(F run) {
    // Flushes first so that output already buffered by stdio still goes to the real stderr and not
    // into the capture.
    std::fflush(stderr);
    // mkstemp needs a writable array ending in six X's and replaces them in place, so afterwards
    // path names the file it created and opened.
    char path[] = "/tmp/torvo-stderr-XXXXXX";
    const int fd = mkstemp(path);
    // Keeps a duplicate of the original descriptor 2 so that stderr can be restored after the run.
    const int saved = dup(2);
    // From here until the restore, anything written to descriptor 2 goes to the temporary file.
    dup2(fd, 2);
    run();
    // Flushes again before restoring, so bytes still held in the stdio buffer reach the file
    // rather than the terminal.
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    std::string out;
    // The file is reopened by path for reading; if fopen fails, the result is an empty string.
    if (FILE* f = std::fopen(path, "r")) {
        char buffer[4096];
        // fread returns 0 at end of file or on error, which ends the loop; each chunk holds at
        // most 4096 bytes.
        while (size_t n = std::fread(buffer, 1, sizeof buffer, f)) {
            out.append(buffer, n);
        }
        std::fclose(f);
    }
    // The descriptor stays open until the reading is done; unlinking afterwards removes the
    // temporary file.
    close(fd);
    unlink(path);
    return out;
}

} // namespace

class TextFieldTest : public QObject {
    Q_OBJECT
private slots:
    // Debug printing is switched on only when the variable is set, whatever its value.
    void initTestCase() { setDebugPrinting(qEnvironmentVariableIsSet("TORVO_TEST_DEBUG")); }
    void keystrokesWriteBackBeforeChange();
    void echoesKeepTheCaretNewValuesReplace();
    void submitOnReturnAndKeypadEnter();
    void multilineAndShiftEnter();
    void focusRequestsAndEvents();
    void formatters();
    void passwordFields();
    void widthInRowsAndColumns();
    void iosStyleField();
    void decorationParts();
    void cursorStyle();
    void iosClearButtonAndOverlays();
};

void TextFieldTest::keystrokesWriteBackBeforeChange() {
    // Only "tf" asks for "change" events through "onChange"; "quiet" is the same control type
    // without it, for contrast.
    LoopbackSession s({wireControl("tf", "page", "textfield", {}, {{"onChange", "true"}}),
                       wireControl("quiet", "page", "textfield")});
    s.mount("tf");
    s.mount("quiet");
    focus(s, "tf");
    s.messages(); // the focus event
    s.type("ab");
    // Each keystroke gives a value write-back followed by its change event, and both carry the
    // whole text so far: typing "ab" gives "a" then "ab".
    QCOMPARE(s.messages(), (Strings{"props:tf:value=a", "event:tf:change:a", "props:tf:value=ab",
                                    "event:tf:change:ab"}));
    // The session's stored attribute matches the last write-back, which shows that the write-back
    // was applied on the session side.
    QCOMPARE(s.attr("tf", "value"), std::string("ab"));
    // Without "onChange" the value is still written back, and no "change" follows.
    focus(s, "quiet");
    s.messages();
    s.type("z");
    QCOMPARE(s.messages(), (Strings{"props:quiet:value=z"}));
}

void TextFieldTest::echoesKeepTheCaretNewValuesReplace() {
    LoopbackSession s({wireControl("tf", "page", "textfield", {}, {{"value", "ab"}})});
    s.mount("tf");
    QQuickItem* editor = editorOf(s.itemOf("tf"));
    QCOMPARE(editor->property("text").toString(), QString("ab"));
    focus(s, "tf");
    // Puts the caret between "a" and "b", so that any reset of the text would show up as a moved
    // caret.
    editor->setProperty("cursorPosition", 1);
    // The Python side echoes the value the field has: nothing moves.
    s.setProps("tf", {{"value", "ab"}, {"label", "Name"}});
    QCOMPARE(editor->property("cursorPosition").toInt(), 1);
    // A key typed after the echo lands at the caret and is written back.
    s.messages();
    s.type("x");
    // The caret stayed at 1, so "x" goes between "a" and "b".
    QCOMPARE(editor->property("text").toString(), QString("axb"));
    QCOMPARE(s.messages(), (Strings{"props:tf:value=axb"}));
    // A different value replaces the text; a removed value clears it.
    s.setProps("tf", {{"value", "xyz"}});
    QCOMPARE(editor->property("text").toString(), QString("xyz"));
    s.setProps("tf", {{"value", ""}});
    QCOMPARE(editor->property("text").toString(), QString(""));
    QVERIFY(s.messages().empty()); // replacing sends nothing back
}

void TextFieldTest::submitOnReturnAndKeypadEnter() {
    LoopbackSession s({wireControl("tf", "page", "textfield", {}, {{"value", "go"}})});
    s.mount("tf");
    focus(s, "tf");
    s.messages();
    // Return submits, and so does keypad Enter, which is sent with KeypadModifier as a real keypad
    // key would be.
    QTest::keyClick(s.window.get(), Qt::Key_Return);
    QTest::keyClick(s.window.get(), Qt::Key_Enter, Qt::KeypadModifier);
    // Each submit carries the current text "go"; no value write-back appears because the text did
    // not change.
    QCOMPARE(s.messages(), (Strings{"event:tf:submit:go", "event:tf:submit:go"}));
}

void TextFieldTest::multilineAndShiftEnter() {
    LoopbackSession s({wireControl("col", "page", "column", {"ml", "se"}),
                       wireControl("ml", "col", "textfield", {}, {{"multiline", "true"}}),
                       wireControl("se", "col", "textfield", {}, {{"shiftEnter", "true"}})});
    s.mount("col");
    focus(s, "ml");
    s.messages();
    s.type("a");
    QTest::keyClick(s.window.get(), Qt::Key_Return);
    // In a multi-line field Return inserts a line break, which is written back as "a\n", and no
    // submit is sent.
    QCOMPARE(s.messages(), (Strings{"props:ml:value=a", "props:ml:value=a\n"}));

    focus(s, "se");
    s.messages();
    s.type("b");
    QTest::keyClick(s.window.get(), Qt::Key_Return);                    // submits, inserts nothing
    QTest::keyClick(s.window.get(), Qt::Key_Return, Qt::ShiftModifier); // a line break
    // A held Enter submits once: the repeats do not.
    QTest::keyPress(s.window.get(), Qt::Key_Enter, Qt::KeypadModifier);
    // The final true marks the event as an autorepeat; it is sent with sendEvent so the repeat
    // flag reaches the window.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Enter, Qt::KeypadModifier, QString(), true);
    QGuiApplication::sendEvent(s.window.get(), &repeat);
    QTest::keyRelease(s.window.get(), Qt::Key_Enter, Qt::KeypadModifier);
    // The shiftEnter field's submit events carry no text, and the held Enter adds exactly one
    // submit, after the Shift+Return line break.
    QCOMPARE(s.messages(), (Strings{"props:se:value=b", "event:se:submit:", "props:se:value=b\n",
                                    "event:se:submit:"}));
}

void TextFieldTest::focusRequestsAndEvents() {
    LoopbackSession s({wireControl("col", "page", "column", {"a", "b"}),
                       wireControl("a", "col", "textfield"), wireControl("b", "col", "textfield")});
    s.mount("col");
    // A focus request is taken when its value differs from the previous one for that control: "1",
    // then "x" on the other field, then "2".
    s.setProps("a", {{"focus", "1"}});
    QTRY_VERIFY(editorOf(s.itemOf("a"))->hasActiveFocus());
    s.setProps("b", {{"focus", "x"}});
    QTRY_VERIFY(editorOf(s.itemOf("b"))->hasActiveFocus());
    s.setProps("a", {{"focus", "1"}, {"label", "again"}}); // the same request: nothing
    QVERIFY(editorOf(s.itemOf("b"))->hasActiveFocus());
    s.setProps("a", {{"focus", "2"}});
    QTRY_VERIFY(editorOf(s.itemOf("a"))->hasActiveFocus());
    // Each move sends a blur for the field that loses focus before the focus event for the one
    // that gains it.
    QCOMPARE(s.messages(), (Strings{"event:a:focus:", "event:a:blur:", "event:b:focus:",
                                    "event:b:blur:", "event:a:focus:"}));
    // A single tap sends "click"; the second tap of a double tap does not.
    s.click("b");
    // (The focus moves on the press, the click is the release: their order on the wire
    // is not fixed.)
    QStringList tapped = s.messages(600);
    // Sorting makes the comparison independent of the order in which the blur, focus and click
    // arrive.
    tapped.sort();
    QCOMPARE(tapped, (Strings{"event:a:blur:", "event:b:click:", "event:b:focus:"}));
    // Focus is already on "b", so the double click adds no focus or blur events, and only one
    // click is expected.
    QTest::mouseDClick(s.window.get(), Qt::LeftButton, Qt::NoModifier, s.centerOf("b"));
    QCOMPARE(s.messages(600), (Strings{"event:b:click:"}));
}

void TextFieldTest::formatters() {
    // Three formatters: a regex that allows only digits, upper-case letters, and a limit of three
    // characters.
    LoopbackSession s(
        {wireControl("col", "page", "column", {"digits", "caps", "short"}),
         wireControl("digits", "col", "textfield", {},
                     {{"inputFilter", R"({"regex_string": "^[0-9]*$"})"}}),
         wireControl("caps", "col", "textfield", {}, {{"capitalization", "characters"}}),
         wireControl("short", "col", "textfield", {}, {{"maxLength", "3"}})});
    s.mount("col");
    focus(s, "digits");
    s.type("1a2");
    // The "a" is rejected by ^[0-9]*$, so typing "1a2" leaves "12".
    QCOMPARE(editorOf(s.itemOf("digits"))->property("text").toString(), QString("12"));
    focus(s, "caps");
    s.type("ab");
    QCOMPARE(editorOf(s.itemOf("caps"))->property("text").toString(), QString("AB"));
    focus(s, "short");
    s.type("abcd");
    // The fourth character goes past maxLength 3, so "abcd" leaves "abc".
    QCOMPARE(editorOf(s.itemOf("short"))->property("text").toString(), QString("abc"));
    // The values written back are the filtered texts, not the raw keystrokes.
    QCOMPARE(s.attr("digits", "value"), std::string("12"));
    QCOMPARE(s.attr("caps", "value"), std::string("AB"));
    QCOMPARE(s.attr("short", "value"), std::string("abc"));
}

void TextFieldTest::passwordFields() {
    LoopbackSession s(
        {wireControl("col", "page", "column", {"pw", "plain"}),
         wireControl("pw", "col", "textfield", {},
                     {{"password", "true"}, {"canRevealPassword", "true"}, {"value", "s3cret"}}),
         wireControl("plain", "col", "textfield", {},
                     {{"password", "true"}, {"value", "hidden"}})});
    s.mount("col");
    QQuickItem* pw = editorOf(s.itemOf("pw"));
    // What the user types into a password field never reaches the debug lines.
    focus(s, "pw");
    // Position 6 is the end of "s3cret", so the typed text is appended and the value becomes
    // "s3cretzq9".
    pw->setProperty("cursorPosition", 6);
    // Debug printing is on only inside the capture, so the log covers the typing and the message
    // drain.
    const std::string log = captureStderr([&] {
        setDebugPrinting(true);
        s.type("zq9");
        s.messages();
        setDebugPrinting(false);
    });
    // The build line shows that the capture did record debug output, which is what makes the
    // absence of "zq9" meaningful.
    QVERIFY(log.find("TextField build: pw") != std::string::npos);
    QVERIFY2(log.find("zq9") == std::string::npos, log.c_str());
    QCOMPARE(s.attr("pw", "value"), std::string("s3cretzq9"));
    QCOMPARE(pw->property("echoMode").toInt(), 2); // TextInput.Password
    // The hidden-text hint is checked as a bit, since other hints may be set alongside it.
    QVERIFY(pw->property("inputMethodHints").toInt() & Qt::ImhHiddenText);
    // Hidden text cannot be copied or cut.
    QGuiApplication::clipboard()->setText("before");
    focus(s, "pw");
    QTest::keyClick(s.window.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(s.window.get(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(s.window.get(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("before"));
    // Cut also left the text in place.
    QCOMPARE(pw->property("text").toString(), QString("s3cretzq9"));
    // The reveal icon shows the text; without canRevealPassword there is no icon.
    QVERIFY(!pw->property("trailingIconGlyph").toString().isEmpty());
    QVERIFY(editorOf(s.itemOf("plain"))->property("trailingIconGlyph").toString().isEmpty());
    // The click point is 24 px in from the field's right edge, at half of its "fieldHeight" rather
    // than of the item's height.
    const QPointF icon(pw->width() - 24, pw->property("fieldHeight").toReal() / 2);
    QTest::mouseClick(s.window.get(), Qt::LeftButton, Qt::NoModifier,
                      pw->mapToScene(icon).toPoint());
    // echoMode 0 is the normal mode; QTRY allows the toggle to apply after the click has been
    // processed.
    QTRY_COMPARE(pw->property("echoMode").toInt(), 0);
    QTest::keyClick(s.window.get(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(s.window.get(), Qt::Key_C, Qt::ControlModifier);
    // Once the text is revealed, select-all and copy put the full value on the clipboard.
    QCOMPARE(QGuiApplication::clipboard()->text(), QString("s3cretzq9"));
}

void TextFieldTest::widthInRowsAndColumns() {
    // The second argument sizes the root box at 800 by 600, wide enough for the 500 and 450 wide
    // containers.
    LoopbackSession s({wireControl("row", "page", "row", {"a", "b"}),
                       wireControl("a", "row", "textfield"),
                       wireControl("b", "row", "textfield", {}, {{"width", "120"}}),
                       wireControl("row2", "page", "row", {"c"}, {{"width", "500"}}),
                       wireControl("c", "row2", "textfield", {}, {{"expand", "1"}}),
                       wireControl("col", "page", "column", {"d"}, {{"width", "450"}}),
                       wireControl("d", "col", "textfield")},
                      {800, 600});
    s.mount("row");
    s.mount("row2");
    s.mount("col");
    // A row gives a field without a width 300, an explicit width wins, "expand" fills the row's
    // 500, and a column stretches its field to its own 450.
    QCOMPARE(s.itemOf("a")->width(), 300.0);
    QCOMPARE(s.itemOf("b")->width(), 120.0);
    QCOMPARE(s.itemOf("c")->width(), 500.0);
    QCOMPARE(s.itemOf("d")->width(), 450.0);
}

void TextFieldTest::iosStyleField() {
    LoopbackSession s(
        {wireControl("col", "page", "column", {"u", "a", "g"}),
         wireControl("u", "col", "cupertinotextfield", {},
                     {{"border", "underline"}, {"borderRadius", "9"}, {"placeholderText", "Name"}}),
         wireControl("g", "col", "cupertinotextfield", {},
                     {{"gradient", R"({"type": "linear", "colors": ["red", "blue"]})"},
                      {"bgColor", "#00ff00"}}),
         wireControl("a", "col", "textfield", {}, {{"adaptive", "true"}})});
    s.mount("col");
    QQuickItem* u = editorOf(s.itemOf("u"));
    QCOMPARE(u->property("borderKind").toString(), QString("underline"));
    // With an underline border the given radius of 9 is not used; the radius is 0.
    QCOMPARE(u->property("borderRadius").toReal(), 0.0);
    QCOMPARE(u->property("placeholderText").toString(), QString("Name"));
    // A gradient paints the box (red at its start); the kit's fill steps aside.
    QQuickItem* g = editorOf(s.itemOf("g"));
    // The kit fill is fully transparent, so neither it nor the green bgColor covers the gradient.
    QCOMPARE(g->property("fillColor").value<QColor>().alpha(), 0);
    const QImage shot = s.window->grabWindow();
    // Samples 4 px in from the left edge at half the height, where the linear gradient starts with
    // red; the green check rules out the bgColor.
    const QColor start = shot.pixelColor(g->mapToScene(QPointF(4, g->height() / 2)).toPoint());
    QVERIFY2(start.red() > 200 && start.green() < 100, qPrintable(start.name()));
    // An adaptive field's form follows the page platform: the line form by default, the iOS-style
    // line form once the platform is macOS.
    QCOMPARE(s.itemOf("a")->view()->property("form").toString(), QString("materialLine"));
    s.setProps("page", {{"platform", "macOS"}});
    QCOMPARE(s.itemOf("a")->view()->property("form").toString(), QString("cupertinoLine"));
    focus(s, "a");
    s.messages();
    s.type("k");
    // After the form switch the field still writes back its value.
    QCOMPARE(s.messages(), (Strings{"props:a:value=k"}));
}

void TextFieldTest::decorationParts() {
    // Size attributes shared by every part container, so each part child can be checked for a
    // width of 20.
    const Json kBox = {{"width", "20"}, {"height", "14"}};
    LoopbackSession s(
        {wireControl("col", "page", "column", {"tf", "count", "plain", "area"}),
         wireControl("tf", "col", "textfield", {"lbl", "sfx", "si", "hlp"},
                     {{"label", "hidden by the child"},
                      {"suffixText", "dropped"},
                      {"password", "true"},
                      {"canRevealPassword", "true"},
                      {"icon", "search"}}),
         wireControl("lbl", "tf", "container", {}, kBox, "label"),
         wireControl("sfx", "tf", "container", {}, kBox, "suffix"),
         wireControl("si", "tf", "container", {}, kBox, "suffix_icon"),
         wireControl("hlp", "tf", "container", {}, kBox, "helper"),
         wireControl("count", "col", "textfield", {},
                     {{"counterText", "{value_length} of {max_length}, {symbols_left} left"},
                      {"maxLength", "10"},
                      {"value", "abc"}}),
         wireControl("plain", "col", "textfield", {}, {{"maxLength", "10"}, {"value", "abc"}}),
         wireControl("area", "col", "textfield", {"err"},
                     {{"multiline", "true"}, {"helperText", "shown while no error"}}),
         wireControl("err", "area", "container", {}, kBox, "error")});
    s.mount("col");
    QQuickItem* tf = editorOf(s.itemOf("tf"));
    // Each part's child control is drawn inside the field in the part's place.
    for (const char* part : {"labelItem", "suffixItem", "trailingIconItem", "helperItem"}) {
        auto* item = tf->property(part).value<QQuickItem*>();
        QVERIFY2(item, part);
        QVERIFY(tf->isAncestorOf(item));
        QCOMPARE(item->width(), 20.0);
    }
    QVERIFY(tf->isAncestorOf(s.itemOf("lbl")));
    // No child fills the "prefix" part, so prefixItem stays null.
    QVERIFY(!tf->property("prefixItem").value<QQuickItem*>());
    // A "suffix_icon" child takes the reveal icon's place; "icon" stands before the field.
    QVERIFY(tf->property("trailingIconGlyph").toString().isEmpty());
    QVERIFY(!tf->property("outerIconGlyph").toString().isEmpty());
    QCOMPARE(tf->property("leftInset").toReal(), 40.0);
    // The counter line is "counterText" with its placeholders; without one there is none.
    QQuickItem* count = editorOf(s.itemOf("count"));
    // The placeholders take the value length 3, the maxLength 10 and what is left, 10 - 3 = 7.
    QCOMPARE(count->property("counterText").toString(), QString("3 of 10, 7 left"));
    focus(s, "count");
    // The caret goes to the end of "abc", so "d" makes the length 4 and leaves 6 characters.
    count->setProperty("cursorPosition", 3);
    s.type("d");
    QTRY_COMPARE(count->property("counterText").toString(), QString("4 of 10, 6 left"));
    // maxLength alone produces no counter text.
    QCOMPARE(editorOf(s.itemOf("plain"))->property("counterText").toString(), QString());
    // The multi-line field takes the label and supporting line parts too; an error part puts
    // the field in error.
    QQuickItem* area = editorOf(s.itemOf("area"));
    QVERIFY(area->isAncestorOf(s.itemOf("err")));
    // The "error" child alone puts the field in error, even though no errorText is given.
    QVERIFY(area->property("error").toBool());
}

void TextFieldTest::cursorStyle() {
    LoopbackSession s({wireControl("tf", "page", "textfield", {},
                                   {{"cursorColor", "#ff0000"},
                                    {"cursorWidth", "5"},
                                    {"cursorHeight", "10"},
                                    {"cursorRadius", "2"},
                                    {"cursorErrorColor", "#00ff00"}})});
    s.mount("tf");
    QQuickItem* editor = editorOf(s.itemOf("tf"));
    focus(s, "tf");
    QQuickItem* caret = nullptr;
    // The caret is taken to be the first direct child of the editor that has a "lit" property;
    // QTRY re-runs the lambda until such a child exists after focus.
    QTRY_VERIFY((caret = [&]() -> QQuickItem* {
        for (QQuickItem* child : editor->childItems()) {
            if (child->property("lit").isValid()) {
                return child;
            }
        }
        return nullptr;
    }()));
    QVERIFY(caret->isVisible());
    // The caret's width comes from cursorWidth, while height, radius and color are set on its
    // first child, the bar.
    QCOMPARE(caret->width(), 5.0);
    QQuickItem* bar = caret->childItems().value(0);
    QCOMPARE(bar->height(), 10.0);
    QCOMPARE(bar->property("radius").toReal(), 2.0);
    QCOMPARE(bar->property("color").value<QColor>(), QColor("#ff0000"));
    // While the field shows an error, the error color.
    s.setProps("tf", {{"errorText", "wrong"}});
    // Setting errorText switches the bar to cursorErrorColor.
    QCOMPARE(bar->property("color").value<QColor>(), QColor("#00ff00"));
    // "showCursor" false hides it.
    s.setProps("tf", {{"showCursor", "false"}});
    QTRY_VERIFY(!caret->isVisible());
}

void TextFieldTest::iosClearButtonAndOverlays() {
    const Json kBox = {{"width", "24"}, {"height", "14"}};
    // The clear button is always shown; the prefix is shown only while editing and the suffix only
    // while not editing.
    LoopbackSession s({wireControl("col", "page", "column", {"f", "other"}),
                       wireControl("f", "col", "cupertinotextfield", {"pre", "suf"},
                                   {{"value", "abc"},
                                    {"onChange", "true"},
                                    {"clearButtonVisibilityMode", "always"},
                                    {"prefixVisibilityMode", "editing"},
                                    {"suffixVisibilityMode", "notEditing"}}),
                       wireControl("pre", "f", "container", {}, kBox, "prefix"),
                       wireControl("suf", "f", "container", {}, kBox, "suffix"),
                       wireControl("other", "col", "cupertinotextfield")});
    s.mount("col");
    QQuickItem* f = editorOf(s.itemOf("f"));
    // Before focus the field is not editing: the prefix is hidden and the suffix is shown; after
    // focus the two swap.
    QVERIFY(!f->property("prefixShown").toBool());
    QVERIFY(f->property("suffixShown").toBool());
    QVERIFY(f->isAncestorOf(s.itemOf("suf")));
    focus(s, "f");
    QVERIFY(f->property("prefixShown").toBool());
    QVERIFY(!f->property("suffixShown").toBool());
    s.messages();
    // The clear button empties the field, as an edit of the user's.
    QVERIFY(f->property("clearButtonShown").toBool());
    // The click point lies 15 px in from the field's right edge, at half its height.
    const QPointF clear(f->width() - 6 - 9, f->height() / 2);
    QTest::mouseClick(s.window.get(), Qt::LeftButton, Qt::NoModifier,
                      f->mapToScene(clear).toPoint());
    QTRY_COMPARE(f->property("text").toString(), QString());
    // Clearing behaves like a user edit: an empty write-back, then a change event, because
    // "onChange" is set.
    QCOMPARE(s.messages(), (Strings{"props:f:value=", "event:f:change:"}));
}

// QTEST_MAIN supplies main(), and the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TextFieldTest)
#include "tst_textfield.moc"
