/*
 * Checks that the attribute readers take their text from a Control's attribute map and pass it to
 * the same decoders the string forms use. It also checks that text spans are built from a tree of
 * child controls found through a lookup callback. A decode failure comes back as a non-ok result,
 * while an absent attribute yields an ok empty value or the given default.
 */
#include "decode/Attributes.h"

#include "decode/TextSpan.h"

#include <gtest/gtest.h>
#include <map>

using namespace torvo;

TEST(Attributes, ControlFormsReadTheirAttribute) {
    Control c("1", "0", "container", std::nullopt, {},
              {{"bgcolor", "red,0.5"},
               {"padding", "4"},
               {"border", R"({"t": {}})"},
               {"cursorradius", "2"},
               {"paint", R"({"stroke_dash_pattern": [3, 1]})"},
               {"icon", "ADD"},
               {"clipbehavior", "hardedge"},
               {"bad", "{"}});
    // The key is found though the map spells it "bgcolor": attribute names match without regard to
    // case, as "clipBehavior" does below, and the ",0.5" opacity gives alpha 0x80.
    EXPECT_EQ(parseColor(c, "bgColor", nullptr).value()->argb, 0x80F44336u);
    EXPECT_EQ(parseColor(c, "missing", nullptr, Color(7)).value(), Color(7));
    EXPECT_EQ(parseEdgeInsets(c, "padding").value(), (EdgeInsets{4, 4, 4, 4}));
    EXPECT_TRUE(parseEdgeInsetsDirectional(c).value()->directional);
    // parseBorder takes no attribute name and reads "border" here; its empty top side object gets
    // width 1.
    EXPECT_EQ(parseBorder(c, nullptr).value()->top.width, 1.0);
    // Called without a name, parseRadius returns the "cursorradius" value.
    EXPECT_EQ(parseRadius(c), 2.0);
    EXPECT_EQ(parsePaintStrokeDashPattern(c).value(), (std::vector<double>{3, 1}));
    EXPECT_EQ(parseIcon(c, "icon"), parseIcon("add"));
    EXPECT_EQ(parseEnum<Clip>(c, "clipBehavior"), Clip::hardEdge);
    EXPECT_EQ(parseEnum(c, "nothing", Clip::none), Clip::none);
    // Malformed JSON fails the call, but a missing attribute gives an ok result holding nothing.
    EXPECT_FALSE(parseTextStyle(c, "bad", nullptr).ok());
    EXPECT_FALSE(parseTextStyle(c, "absent", nullptr).value());
}

TEST(TextSpans, TreeFlagsAndHandlers) {
    std::map<std::string, Control> controls;
    auto add = [&](Control c) { controls.emplace(c.id, std::move(c)); };
    add(Control("t", "", "text", std::nullopt, {"a", "x", "b"}, {}));
    add(Control("a", "t", "textspan", std::nullopt, {"a1"},
                {{"text", "link"}, {"url", "http://x"}, {"style", R"({"weight": "bold"})"}}));
    add(Control("a1", "a", "textspan", std::nullopt, {}, {{"text", "in"}, {"onclick", "true"}}));
    add(Control("x", "t", "icon", std::nullopt, {}, {}));
    add(Control("b", "t", "textspan", std::nullopt, {"b1"},
                {{"text", "off"}, {"disabled", "true"}, {"onclick", "true"}}));
    add(Control("b1", "b", "textspan", std::nullopt, {}, {{"onenter", "true"}}));
    ControlLookup lookup = [&](const std::string& id) -> const Control* {
        auto it = controls.find(id);
        return it == controls.end() ? nullptr : &it->second;
    };

    // Children are resolved by id through the lookup, and the third argument is the disabled flag
    // handed to the spans and passed on to their children.
    auto spans = parseTextSpans(controls.at("t"), lookup, false, nullptr);
    ASSERT_TRUE(spans.ok());
    ASSERT_EQ(spans->size(), 2u); // the icon child is skipped
    const TextSpan& link = spans->at(0);
    EXPECT_TRUE(link.tappable()); // a url alone makes it tappable
    EXPECT_FALSE(link.onClick);
    EXPECT_EQ(link.cursor(), MouseCursor::click);
    EXPECT_EQ(link.style->weight, 700);
    EXPECT_TRUE(link.children.at(0).tappable());
    const TextSpan& off = spans->at(1);
    EXPECT_FALSE(off.tappable());
    EXPECT_FALSE(off.cursor());
    // The nested span takes the flag its parent received, not the parent's own "disabled".
    EXPECT_TRUE(off.children.at(0).sendsEnter());
    auto allOff = parseTextSpans(controls.at("t"), lookup, true, nullptr);
    EXPECT_FALSE(allOff->at(0).children.at(0).tappable());

    // One bad nested style fails the whole parse instead of dropping that span.
    controls.at("a").attrs["style"] = "[1]";
    EXPECT_FALSE(parseTextSpans(controls.at("t"), lookup, false, nullptr).ok());
}
