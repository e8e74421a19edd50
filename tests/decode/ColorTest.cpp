/*
 * Pins down the color string grammar: hex forms, named swatches with shades, an optional
 * ",opacity" suffix, theme roles looked up through a ColorScheme, and dynamic colors that resolve
 * per brightness. It also covers the default-taking parser, darken and lerp, and colors keyed by
 * widget state. A string the grammar does not recognize yields an ok empty value, while broken hex
 * is an error.
 */
#include "decode/Color.h"

#include <gtest/gtest.h>
#include <map>

using namespace torvo;

namespace {

// A scheme with a few roles set, the rest unset, to exercise the fallbacks.
class FakeScheme : public ColorScheme {
public:
    // Only these five roles are set, so lookups of any other role exercise the fallback chain.
    std::map<ColorRole, Color> roles = {
        {ColorRole::primary, Color(0xFF112233)},   {ColorRole::onPrimary, Color(0xFF445566)},
        {ColorRole::secondary, Color(0xFF778899)}, {ColorRole::onSurface, Color(0xFFAABBCC)},
        {ColorRole::surface, Color(0xFFDDEEFF)},
    };
    std::optional<Color> color(ColorRole role) const override {
        auto it = roles.find(role);
        return it == roles.end() ? std::nullopt : std::optional(it->second);
    }
};

// Fails the test when parsing errors, and returns the ARGB value, or nothing when the string named
// no color.
std::optional<std::uint32_t> argb(std::string_view text, const ColorScheme* scheme = nullptr) {
    auto c = colorFromString(text, scheme);
    EXPECT_TRUE(c.ok()) << text;
    if (!c.ok() || !c.value())
        return {};
    return c.value()->argb;
}

} // namespace

// Six hex digits gain an opaque alpha, but three are read as a plain number (0xFFF, alpha 0) and
// nine keep only the low 32 bits. The opacity after the comma replaces any alpha: 0.5 times 255
// rounds to 0x80; 7 clamps to opaque, -inf gives 0, and unparsable, nan or inf values leave the
// color opaque. A shade the swatch lacks ("blue450") falls back to the base color, while "white37"
// is rejected.
TEST(Colors, Grammar) {
    struct Case {
        const char* text;
        std::optional<std::uint32_t> expected;
    } cases[] = {
        {"#ff0000", 0xFFFF0000},
        {"#80ff0000", 0x80FF0000},
        {"0xff00ff00", 0xFF00FF00},
        {"ff0000", std::nullopt},
        {"#fff", 0x00000FFF},
        {"#1ff00ff00", 0xFF00FF00}, // low 32 bits
        {"red,0.5", 0x80F44336},
        {"#80ff0000,1", 0xFFFF0000},
        {"red,abc", 0xFFF44336},
        {"red,0.5,0.2", 0x80F44336},
        {"red, 0.5", 0x80F44336},
        {"red,nan", 0xFFF44336},
        {"red,inf", 0xFFF44336},
        {"red,-inf", 0x00F44336},
        {"red,7", 0xFFF44336},
        {"Red400", 0xFFEF5350},
        {"RED400", 0xFFEF5350},
        {"red 400", std::nullopt},
        {"red-400", std::nullopt},
        {"400red", std::nullopt},
        {"white38", 0x62FFFFFF},
        {"black38", 0x61000000},
        {"white37", std::nullopt},
        {"transparent", 0x00000000},
        {"blue", 0xFF2196F3},
        {"blue450", 0xFF2196F3},
        {"blue400", 0xFF42A5F5},
        {"bluegrey900", 0xFF263238},
        {"blueaccent", 0xFF448AFF},
        {"blueaccent100", 0xFF82B1FF},
        {"blueaccent500", 0xFF448AFF},
        {"redaccent700", 0xFFD50000},
        {"systemgrey2", 0xFFAEAEB2},
        {"systemblue", 0xFF007AFF},
        {"primary", std::nullopt}, // no theme
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(argb(c.text), c.expected);
    }
}

// Text that starts like hex but is not a valid number is an error, not an empty result.
TEST(Colors, HexErrorsAreValues) {
    for (const char* text : {"#", "0x", "#zz0000", "#-12345", "0x12 34"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(colorFromString(text).ok());
    }
}

TEST(Colors, ThemeRolesAndFallbacks) {
    FakeScheme scheme;
    EXPECT_EQ(argb("primary", &scheme), 0xFF112233u);
    // A shade suffix on a role name is ignored.
    EXPECT_EQ(argb("primary50", &scheme), 0xFF112233u);
    EXPECT_EQ(argb("primary,0.5", &scheme), 0x80112233u);
    EXPECT_EQ(argb("ONSURFACE", &scheme), 0xFFAABBCCu);
    // Unset roles fall back to set ones: onBackground to on-surface, background and surfacevariant
    // to surface.
    EXPECT_EQ(argb("onBackground", &scheme), 0xFFAABBCCu);
    EXPECT_EQ(argb("background", &scheme), 0xFFDDEEFFu);
    EXPECT_EQ(argb("tertiarycontainer", &scheme), 0xFF778899u); // tertiary unset: secondary
    EXPECT_EQ(argb("outline", &scheme), 0xFFAABBCCu);           // on-background unset: on-surface
    EXPECT_EQ(argb("surfacevariant", &scheme), 0xFFDDEEFFu);
    // shadow falls back to opaque black, but the unset error role gives no color at all.
    EXPECT_EQ(argb("shadow", &scheme), 0xFF000000u);
    EXPECT_EQ(argb("error", &scheme), std::nullopt); // required role unset
    EXPECT_EQ(argb("red", &scheme), 0xFFF44336u);
}

TEST(Colors, DynamicDefaultsAndHelpers) {
    auto blue = colorFromString("systemblue,0.5").value();
    ASSERT_TRUE(blue && blue->isDynamic());
    // The 0.5 opacity applies to both brightness variants.
    EXPECT_EQ(blue->resolve(Brightness::dark), 0x800A84FFu);
    EXPECT_EQ(blue->resolve(Brightness::light), 0x80007AFFu);
    EXPECT_FALSE(colorFromString("cupertinowhite").value()->isDynamic());

    // A missing, empty or unknown name gives the default; only malformed hex is an error.
    EXPECT_EQ(parseColor(std::nullopt, nullptr, Color(1)).value(), Color(1));
    EXPECT_EQ(parseColor("", nullptr, Color(1)).value(), Color(1));
    EXPECT_EQ(parseColor("nocolor", nullptr, Color(1)).value(), Color(1));
    EXPECT_FALSE(parseColor("#zz", nullptr, Color(1)).ok());

    // darken keeps the alpha and scales each channel by 0.6: 0xFF becomes 0x99, 0x64 becomes 0x3C
    // and 0x32 becomes 0x1E.
    EXPECT_EQ(darken(Color(0x80FF6432)).argb, 0x80993C1Eu);
    // Halfway from 0 to 255 is 127.5, which rounds to 0x80 in each channel.
    EXPECT_EQ(lerpColor(Color(0xFF000000), Color(0xFFFFFFFF), 0.5).argb, 0xFF808080u);
}

TEST(Colors, StateDependent) {
    auto red = parseWidgetStateColor(R"("red")", nullptr);
    EXPECT_EQ((*red)->resolve({WidgetState::pressed})->argb, 0xFFF44336u);

    // The "" key serves every state without an entry of its own.
    auto map = parseWidgetStateColor(R"({"hovered": "red", "": "blue"})", nullptr);
    EXPECT_EQ((*map)->resolve({WidgetState::hovered})->argb, 0xFFF44336u);
    EXPECT_EQ((*map)->resolve({WidgetState::focused})->argb, 0xFF2196F3u);

    // A comma-separated key gives the value to each listed state.
    auto listed = parseWidgetStateColor(R"({"focused, pressed": "red"})", nullptr);
    EXPECT_TRUE((*listed)->resolve({WidgetState::pressed}).has_value());
    EXPECT_TRUE((*listed)->resolve({WidgetState::focused}).has_value());
    EXPECT_FALSE((*listed)->resolve({WidgetState::hovered}).has_value());

    EXPECT_FALSE(parseWidgetStateColor(std::nullopt, nullptr).value().has_value());
    EXPECT_FALSE(parseWidgetStateColor("{", nullptr).ok());
    // A non-string value or an invalid color inside the map fails the whole parse.
    EXPECT_FALSE(parseWidgetStateColor(R"({"": 3})", nullptr).ok());
    EXPECT_FALSE(parseWidgetStateColor(R"({"": "#xyz"})", nullptr).ok());
}
