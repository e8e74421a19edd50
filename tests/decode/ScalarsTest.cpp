/*
 * Tests the scalar, enum and widget-state decoders by feeding in JSON values or raw JSON text and
 * comparing the results. The number, integer and boolean parsers take a Json and return an
 * optional, with an overload that takes a fallback. The text-based parsers return a
 * status-carrying result whose value is itself optional, so ok() separates malformed input from
 * absent input. Enum lookups go through the EnumNames tables, and state maps are built from a JSON
 * object and queried with resolve.
 */
#include "decode/Scalars.h"

#include "decode/Enums.h"
#include "decode/WidgetState.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace torvo;

// Numbers pass through, but strings are trimmed and must be wholly numeric: " 2.5 " gives 2.5,
// while "12px" and "1,5" give nothing, as do null, booleans and the empty string.
TEST(Scalars, ParseDoubleAcceptsNumbersAndNumericText) {
    struct Case {
        Json value;
        std::optional<double> expected;
    } cases[] = {
        {Json("INF"), INFINITY},
        {Json(3), 3.0},
        {Json("1e3"), 1000.0},
        {Json(" 2.5 "), 2.5},
        {Json(2.5), 2.5},
        {Json("abc"), std::nullopt},
        {Json("1,5"), std::nullopt},
        {Json("12px"), std::nullopt},
        {Json(nullptr), std::nullopt},
        {Json(true), std::nullopt},
        {Json("-4"), -4.0},
        {Json(""), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(parseDouble(c.value), c.expected);
    }
    // With a fallback, the overload returns the fallback instead of an empty optional.
    EXPECT_EQ(parseDouble(Json("abc"), 7.0), 7.0);
}

// A Json double such as 7.0 is refused even though it is integral, and so are fractions, trailing
// text and a digit string too large for int64.
TEST(Scalars, ParseIntIsStrict) {
    struct Case {
        Json value;
        std::optional<std::int64_t> expected;
    } cases[] = {
        {Json(7), 7},
        {Json("7"), 7},
        {Json(" -7 "), -7},
        {Json(7.0), std::nullopt},
        {Json("7.5"), std::nullopt},
        {Json("7a"), std::nullopt},
        {Json(nullptr), std::nullopt},
        {Json("99999999999999999999"), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_EQ(parseInt(c.value), c.expected);
    }
    EXPECT_EQ(parseInt(Json(7.0), 3), 3);
}

TEST(Scalars, ParseBool) {
    // Only a real boolean or the text true in any case reads as true; other strings and numbers
    // read as false rather than failing, and only null yields no value.
    EXPECT_EQ(parseBool(Json("TRUE")), true);
    EXPECT_EQ(parseBool(Json(true)), true);
    EXPECT_EQ(parseBool(Json("yes")), false);
    EXPECT_EQ(parseBool(Json(1)), false);
    EXPECT_EQ(parseBool(Json(nullptr)), std::nullopt);
    EXPECT_EQ(parseBool(Json(nullptr), true), true);
}

TEST(Scalars, Durations) {
    using std::chrono::microseconds;
    // A bare number counts as milliseconds, so 1500 gives 1'500'000 µs and 2.5 gives 2'500 µs. An
    // object sums its unit fields: 1 minute plus "30" seconds is 90 s, 2 s minus 500 ms is 1.5 s,
    // and unknown keys add nothing.
    EXPECT_EQ(*parseDuration("1500").value(), microseconds(1'500'000));
    EXPECT_EQ(*parseDuration(R"({"minutes": 1, "seconds": "30"})").value(),
              microseconds(90'000'000));
    EXPECT_EQ(*parseDuration(R"({"foo": 1})").value(), microseconds(0));
    EXPECT_EQ(*parseDuration(R"({"seconds": 2, "milliseconds": -500})").value(),
              microseconds(1'500'000));
    EXPECT_EQ(*parseDuration("2.5").value(), microseconds(2'500));
    // Absent input and JSON null both parse successfully to no duration; only malformed text makes
    // the result not ok.
    EXPECT_FALSE(parseDuration(std::nullopt).value().has_value());
    EXPECT_FALSE(parseDuration("null").value().has_value());
    EXPECT_FALSE(parseDuration("{oops").ok());
    // Huge values saturate instead of overflowing.
    EXPECT_GT(parseDuration(R"({"days": 9223372036854775807})").value()->count(), 0);
}

TEST(Scalars, StringListsAndPathTrim) {
    EXPECT_EQ(*parseStringList(R"(["png", "jpg"])").value(),
              (std::vector<std::string>{"png", "jpg"}));
    EXPECT_FALSE(parseStringList(std::nullopt).value().has_value());
    // The value must be an array whose every element is a string, otherwise the result is an
    // error.
    EXPECT_FALSE(parseStringList(R"(["png", 3])").ok());
    EXPECT_FALSE(parseStringList(R"({"a": 1})").ok());
    // trim drops at most one slash from each end, which is why //a keeps one slash; trimStart
    // leaves a trailing slash alone.
    EXPECT_EQ(trim("/a/b/"), "a/b");
    EXPECT_EQ(trim("//a"), "/a");
    EXPECT_EQ(trimStart("a/"), "a/");
}

TEST(Enums, MatchedIgnoringCaseWithDefaults) {
    // Matching ignores case, except that parseNotchedShape is case-sensitive and maps auto to
    // automatic. Named helpers such as parseStrokeJoin fall back to a default on unknown text, and
    // the sizes of the name tables are asserted exactly.
    EXPECT_EQ(parseEnum<ListTileTitleAlignment>("CENTER"), ListTileTitleAlignment::center);
    EXPECT_EQ(parseEnum<ListTileTitleAlignment>("centre"), std::nullopt);
    EXPECT_EQ(parseEnum<Clip>("hardedge"), Clip::hardEdge);
    EXPECT_EQ(parseEnum<Clip>("HARDEDGE"), Clip::hardEdge);
    EXPECT_EQ(parseEnum(std::nullopt, Clip::antiAlias), Clip::antiAlias);
    EXPECT_EQ(parseScrollMode("AUTO"), ScrollMode::auto_);
    EXPECT_EQ(enumName(ScrollMode::auto_), "auto");
    EXPECT_EQ(parseStrokeJoin("nope"), StrokeJoin::miter);
    EXPECT_EQ(parseCupertinoDatePickerMode(std::nullopt), CupertinoDatePickerMode::dateAndTime);
    EXPECT_EQ(parseEnum<BlendMode>("xor"), BlendMode::xor_);
    EXPECT_EQ(parseEnum<BlendMode>("luminosity"), BlendMode::luminosity);
    EXPECT_EQ(parseEnum<MouseCursor>("resizeupleftdownright"), MouseCursor::resizeUpLeftDownRight);
    EXPECT_EQ(parseEnum<MouseCursor>("ZoomOut"), MouseCursor::zoomOut);
    EXPECT_EQ(EnumNames<MouseCursor>::names().size(), 36u);
    EXPECT_EQ(EnumNames<BlendMode>::names().size(), 29u);
    EXPECT_EQ(parseNotchedShape("circular"), NotchedShape::circular);
    EXPECT_EQ(parseNotchedShape("Circular"), std::nullopt);
    EXPECT_EQ(parseNotchedShape("auto"), NotchedShape::automatic);
}

TEST(WidgetStates, KeysListStatesAndResolveByPriority) {
    // Keys are comma-separated, case-insensitive lists of states. The empty key is the default,
    // unknown names such as bogus are skipped, and the duplicated pressed key keeps its second
    // value, 6.
    auto map = parseWidgetStateProperty<int>(
        R"({"hovered, Focused": 1, "": 2, "SCROLLEDUNDER": 3, "pressed": 4, "bogus": 5,
            "pressed": 6})",
        [](const Json& v) { return v.get<int>(); });
    ASSERT_TRUE(map.ok());
    const auto& m = **map;
    EXPECT_EQ(m.resolve({WidgetState::hovered}), 1);
    EXPECT_EQ(m.resolve({WidgetState::focused}), 1);
    EXPECT_EQ(m.resolve({WidgetState::scrolledUnder}), 3);
    EXPECT_EQ(m.resolve({WidgetState::hovered, WidgetState::pressed}), 6); // a later key wins
    // No key lists selected, so the empty-key default 2 answers, just as it does for an empty
    // state set.
    EXPECT_EQ(m.resolve({WidgetState::selected}), 2);
    EXPECT_EQ(m.resolve({}), 2);

    auto single = parseWidgetStateProperty<int>("7", [](const Json& v) { return v.get<int>(); });
    EXPECT_EQ((*single)->resolve({WidgetState::disabled}), 7);

    auto noDefault = parseWidgetStateProperty<int>(R"({"hovered": 1})",
                                                   [](const Json& v) { return v.get<int>(); }, 9);
    // The third argument is used when no key matches and there is no empty key.
    EXPECT_EQ((*noDefault)->resolve({WidgetState::pressed}), 9);

    EXPECT_FALSE(parseWidgetStateProperty<int>(std::nullopt, [](const Json&) { return 0; })
                     .value()
                     .has_value());
    EXPECT_FALSE(parseWidgetStateProperty<int>("{", [](const Json&) { return 0; }).ok());
    // A converter's type error fails the whole map instead of escaping.
    EXPECT_FALSE(parseWidgetStateProperty<int>(R"({"": "x"})", [](const Json& v) {
                     return v.get<int>();
                 }).ok());
    // The double variant accepts numeric text, so "2" resolves to 2.0.
    EXPECT_EQ((*parseWidgetStateDouble(R"({"": "2"})"))->resolve({}), 2.0);
}
