/*
 * Exercises the protocol layer: `numberText` formatting, the `Control` model's attribute
 * accessors, its equality and copy rules and its reading from the compact wire JSON, and
 * `readMessage` and the `toJson` writers for each message kind. Controls are built through
 * `controlWith`, so each test varies only the attribute map. `readMessage` is expected to report
 * malformed input through a `ReadResult` that converts to false and carries a non-empty error.
 * Writers are compared against exact JSON text, so key order and number formatting are part of
 * what is checked.
 */
#include "protocol/Control.h"
#include "protocol/Messages.h"
#include "protocol/NumberText.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

using namespace torvo;

namespace {

// Builds a control with the fixed id "c1", parent "page", type "container", no name and no
// children, so tests differ only in the attributes passed in.
Control controlWith(AttrMap attrs) {
    return Control("c1", "page", "container", std::nullopt, {}, std::move(attrs));
}

} // namespace

// The table fixes the format: integral values still get ".0", and very large or tiny magnitudes
// are written out in full rather than in exponent form. For example, 1e21 becomes a 1, then 21
// zeros, then ".0".
TEST(NumberText, ShortestPlainDecimalKeepingPointZero) {
    struct Case {
        double value;
        const char* text;
    } cases[] = {
        {800, "800.0"},      {1.5, "1.5"},   {0, "0.0"},
        {-3, "-3.0"},        {0.1, "0.1"},   {1e21, "1000000000000000000000.0"},
        {1e-7, "0.0000001"}, {0.25, "0.25"}, {123.456, "123.456"},
    };
    // Streaming the value into the failure message shows which row failed.
    for (const auto& c : cases)
        EXPECT_EQ(numberText(c.value), c.text) << c.value;
    // Reads back to the same value.
    for (double v : {0.1 + 0.2, 1.0 / 3, 6.02214076e23, 5e-324})
        EXPECT_EQ(std::strtod(numberText(v).c_str(), nullptr), v);
    // Infinity has no decimal form, so it yields the text "inf".
    EXPECT_EQ(numberText(std::numeric_limits<double>::infinity()), "inf");
}

TEST(Control, AccessorsFollowTheTextRules) {
    // One control holds mixed-case booleans, an infinite and a non-numeric number, a fraction for
    // an integer read, a camel-case name, and good and bad time texts. This lets each accessor's
    // parsing rule be checked on the same object.
    Control c = controlWith({{"visible", "False"},
                             {"disabled", "TRUE"},
                             {"width", "INF"},
                             {"height", "abc"},
                             {"count", "2.5"},
                             {"n", "42"},
                             {"pagewidth", "800.0"},
                             {"when", "2024-03-01T10:20:30.123456"},
                             {"time", "7:05"},
                             {"badtime", "7h"}});
    // "False" parses as false regardless of case, and "TRUE" on the next line parses as true.
    EXPECT_FALSE(c.isVisible());
    EXPECT_TRUE(c.isDisabled());
    // A value that is not true text makes the control invisible, while an absent attribute leaves
    // it visible, as the next line shows.
    EXPECT_FALSE(controlWith({{"visible", "yes"}}).isVisible());
    EXPECT_TRUE(controlWith({}).isVisible());
    // `isAdaptive` gives `nullopt` when the attribute is absent, so callers can tell unset apart
    // from false.
    EXPECT_EQ(c.isAdaptive(), std::nullopt);
    EXPECT_EQ(controlWith({{"adaptive", "true"}}).isAdaptive(), true);

    // "INF" is accepted as infinity, while "abc" in the next check falls back to the given default
    // 7.
    EXPECT_TRUE(std::isinf(c.attrDouble("width", 1)));
    EXPECT_EQ(c.attrDouble("height", 7), 7);
    EXPECT_EQ(c.attrDouble("absent", 3), 3);
    // "2.5" is not an integer, so `attrInt` returns the default -1 rather than truncating to 2.
    EXPECT_EQ(c.attrInt("count", -1), -1);
    EXPECT_EQ(c.attrInt("n", -1), 42);
    EXPECT_EQ(c.attrString("pageWidth", ""), "800.0"); // any case finds the lower-case name
    EXPECT_EQ(c.attrString("missing", "d"), "d");

    // Six-digit fractional seconds are kept to millisecond precision: .123456 gives msec 123.
    QDateTime when = c.attrDateTime("when");
    ASSERT_TRUE(when.isValid());
    EXPECT_EQ(when.time().msec(), 123);
    // Text that is not a date-time gives an invalid `QDateTime` rather than some default moment.
    EXPECT_FALSE(c.attrDateTime("height").isValid());
    // "7:05" parses with a single-digit hour, while "7h" is rejected and the supplied fallback
    // `QTime(1, 2)` comes back.
    EXPECT_EQ(c.attrTime("time"), QTime(7, 5));
    EXPECT_EQ(c.attrTime("badtime", QTime(1, 2)), QTime(1, 2));
}

TEST(Control, EqualityAndCopyWithKeepClientStateApart) {
    // Local state and removal callbacks are client-side extras: equality ignores them, yet
    // `copyWith` carries them into the copy.
    Control a = controlWith({{"value", "x"}});
    a.localState()["open"] = true;
    int removed = 0;
    a.addRemovalCallback([&] { ++removed; });

    Control b = controlWith({{"value", "x"}});
    EXPECT_EQ(a, b); // local state and callbacks take no part

    // `copyWith` replaces the given attributes and gives the copy its own local-state map. Setting
    // the copy's "open" to false leaves the original's true. The callbacks travel too, so running
    // them on the copy increments the counter registered on `a`.
    Control copy = a.copyWith(AttrMap{{"value", "y"}});
    EXPECT_EQ(copy.attrString("value", ""), "y");
    EXPECT_EQ(copy.localState().at("open"), QVariant(true));
    copy.localState()["open"] = false; // its own map
    EXPECT_EQ(a.localState().at("open"), QVariant(true));
    copy.runRemovalCallbacks();
    EXPECT_EQ(removed, 1);
    // The copy's "value" is "y", so it compares unequal to the original.
    EXPECT_FALSE(copy == a);
}

TEST(Control, FromJsonReadsWireForm) {
    // The wire form uses the one-letter keys i, p, t, c and n for id, parent, type, children and
    // name; every other key becomes an attribute.
    Control c = Control::fromJson(Json::parse(
        R"({"i":"b1","p":"page","t":"TextField","c":["x","y"],"n":"label","value":"hi","onChange":"true"})"));
    EXPECT_EQ(c.id, "b1");
    EXPECT_EQ(c.parentId, "page");
    // The type is lowercased: "TextField" becomes "textfield".
    EXPECT_EQ(c.type, "textfield");
    EXPECT_EQ(c.name, "label");
    EXPECT_EQ(c.childIds, (std::vector<std::string>{"x", "y"}));
    // Attribute names are lowercased ("onChange" becomes "onchange"), and the reserved one-letter
    // keys are not among the attributes.
    EXPECT_EQ(c.attrs, (AttrMap{{"onchange", "true"}, {"value", "hi"}}));
    // A JSON null name reads as no name.
    EXPECT_EQ(Control::fromJson(Json::parse(R"({"i":"a","p":"","t":"x","c":[],"n":null})")).name,
              std::nullopt);
}

TEST(Messages, ReadsEveryServerAction) {
    // Reads the text, reports the parse error on failure, and returns a default-constructed
    // message if parsing failed.
    auto read = [](const char* text) {
        ReadResult r = readMessage(std::string_view(text));
        EXPECT_TRUE(r) << text << ": " << r.error;
        return r.message.value_or(ReceivedMessage{});
    };
    // In the registration response, the session's controls are an object keyed by id, and an error
    // of null reads as `std::nullopt`.
    auto reg = read(R"({"action":"registerWebClient","payload":{"session":{"id":"s1","controls":
        {"page":{"i":"page","p":"","t":"page","c":["a"]},"a":{"i":"a","p":"page","t":"text","c":[],"value":"v"}}},
        "appInactive":false,"error":null}})");
    auto& response = std::get<RegisterWebClientResponse>(reg.payload);
    ASSERT_TRUE(response.session);
    EXPECT_EQ(response.session->id, "s1");
    EXPECT_EQ(response.session->controls.size(), 2u);
    EXPECT_EQ(response.error, std::nullopt);

    // Without an "arguments" key the argument map is empty, whereas "controlId" is required (see
    // the rejection test).
    auto invoke = read(
        R"({"action":"invokeMethod","payload":{"methodId":"m","methodName":"f","controlId":""}})");
    EXPECT_TRUE(std::get<InvokeMethodPayload>(invoke.payload).arguments.empty());

    // A batch payload is an array of complete messages, each read as a message of its own;
    // sessionCrashed yields no typed payload here.
    auto batch = read(R"({"action":"pageControlsBatch","payload":[
        {"action":"sessionCrashed","payload":{"message":"x"}},
        {"action":"removeControl","payload":{"ids":["a"]}}]})");
    auto& inner = std::get<PageControlsBatchPayload>(batch.payload).messages;
    ASSERT_EQ(inner.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(inner[0].payload));
    EXPECT_EQ(std::get<RemoveControlPayload>(inner[1].payload).ids, std::vector<std::string>{"a"});

    // In prop updates the attribute name "Value" is lowercased, and an empty string value is kept.
    auto update =
        read(R"({"action":"updateControlProps","payload":{"props":[{"i":"a","Value":""}]}})");
    auto& set = std::get<UpdateControlPropsPayload>(update.payload).props.at(0);
    EXPECT_EQ(set.id, "a");
    EXPECT_EQ(set.props, (std::vector<std::pair<std::string, std::string>>{{"value", ""}}));

    // pageEventFromWeb is accepted, but its payload is left unread as `monostate`.
    auto event = read(R"({"action":"pageEventFromWeb","payload":{"anything":1}})");
    EXPECT_TRUE(std::holds_alternative<std::monostate>(event.payload));
}

// Every malformed message is rejected with a reason instead of throwing.
TEST(Messages, RejectsMalformedMessages) {
    // Each entry breaks one rule: not JSON, not an object, a missing or non-string action, an
    // unknown action, a null session, a wrongly typed field, controls as an array, a non-string
    // attribute, a control without children, a numeric name, a missing list, or an invalid message
    // inside a batch.
    const char* bad[] = {
        "not json",
        "[1,2]",
        R"({"payload":{}})",
        R"({"action":"noSuchAction","payload":{}})",
        R"({"action":7,"payload":{}})",
        R"({"action":"registerWebClient","payload":{"session":null}})",
        R"({"action":"registerWebClient","payload":{"appInactive":"no"}})",
        R"({"action":"registerWebClient","payload":{"appInactive":false,"session":{"id":"s","controls":[]}}})",
        R"({"action":"addPageControls","payload":{"controls":[{"i":"a","p":"page","t":"text","c":[],"size":12}],"trimIDs":[]}})",
        R"({"action":"addPageControls","payload":{"controls":[{"i":"a","p":"page","t":"text"}],"trimIDs":[]}})",
        R"({"action":"addPageControls","payload":{"controls":[{"i":"a","p":"page","t":"text","c":[],"n":3}],"trimIDs":[]}})",
        R"({"action":"addPageControls","payload":{"controls":[]}})",
        R"({"action":"updateControlProps","payload":{"props":[{"i":"a","value":true}]}})",
        R"({"action":"updateControlProps","payload":{"props":[{"value":"x"}]}})",
        R"({"action":"appendControlProps","payload":{}})",
        R"({"action":"replacePageControls","payload":{"ids":[],"remove":"true","controls":[]}})",
        R"({"action":"removeControl","payload":{"ids":"a"}})",
        R"({"action":"cleanControl","payload":{"ids":[1]}})",
        R"({"action":"invokeMethod","payload":{"methodId":"m","methodName":"f"}})",
        R"({"action":"invokeMethod","payload":{"methodId":"m","methodName":"f","controlId":"","arguments":{"a":1}}})",
        R"({"action":"sessionCrashed","payload":{}})",
        R"({"action":"appBecomeInactive","payload":{"message":null}})",
        R"({"action":"pageControlsBatch","payload":{}})",
        R"({"action":"pageControlsBatch","payload":[{"action":"bogus","payload":{}}]})",
        R"({"action":"pageControlsBatch","payload":[{"action":"removeControl","payload":{}}]})",
    };
    // A failure must show both in the bool conversion and in a non-empty error text.
    for (const char* text : bad) {
        ReadResult r = readMessage(std::string_view(text));
        EXPECT_FALSE(r) << text;
        EXPECT_FALSE(r.error.empty()) << text;
    }
}

TEST(Messages, WritesClientMessages) {
    // Fields are written in a fixed order, so the dumped text can be compared exactly.
    PageEventFromWebRequest event{"b1", "click", ""};
    Message m{MessageAction::pageEventFromWeb, event.toJson()};
    EXPECT_EQ(
        m.toText(),
        R"({"action":"pageEventFromWeb","payload":{"eventTarget":"b1","eventName":"click","eventData":""}})");

    UpdateControlPropsRequest update{{AttributeChangeSet{"t1", {{"value", "x"}}}}};
    // Each change set is flattened into one object, with the attribute pairs placed next to "i".
    EXPECT_EQ(update.toJson().dump(), R"({"props":[{"i":"t1","value":"x"}]})");

    // A missing result is written as JSON null, alongside the error text.
    InvokeMethodResult result{"m1", std::nullopt, "boom"};
    EXPECT_EQ(result.toJson().dump(), R"({"method_id":"m1","result":null,"error":"boom"})");

    // Numbers are written the way `numberText` writes them, so 24 becomes 24.0, and all three
    // inset groups appear even when every value is zero.
    PageMediaData media;
    media.padding.top = 24;
    EXPECT_EQ(media.toJsonText(),
              R"({"padding":{"top":24.0,"right":0.0,"bottom":0.0,"left":0.0},)"
              R"("view_padding":{"top":0.0,"right":0.0,"bottom":0.0,"left":0.0},)"
              R"("view_insets":{"top":0.0,"right":0.0,"bottom":0.0,"left":0.0}})");
    // `toJson` followed by `fromJson` gives back an equal value.
    EXPECT_EQ(PageMediaData::fromJson(media.toJson()), media);

    RegisterWebClientRequest reg;
    reg.pageName = "app";
    Json j = reg.toJson();
    // All 15 fields are written with pageName first, and a flag such as isPWA goes out as the
    // string "false" rather than a JSON boolean.
    EXPECT_EQ(j.size(), 15u);
    EXPECT_EQ(j.begin().key(), "pageName");
    EXPECT_EQ(j["isPWA"], "false");
    EXPECT_EQ(RegisterWebClientRequest::fromJson(j), reg);
}
