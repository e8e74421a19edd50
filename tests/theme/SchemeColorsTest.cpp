/*
 * Checks the color layer against fixed expectations. Hct must round-trip ARGB colors, and must
 * reduce an impossible chroma while keeping hue and tone. colorSchemeFromSeed must reproduce known
 * light and dark role colors for fixed seeds, and the role key and name lookups must invert each
 * other. Every color comparison goes through near(), which allows one unit per RGB channel so that
 * rounding in the color math does not fail a case. The reference test reads a JSON file from the
 * test data directory, so that file must exist at run time.
 */
#include "SchemeColors.h"

#include "Hct.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace torvo;

namespace {

// Colors equal within one unit per channel.
::testing::AssertionResult near(const QColor& actual, const QColor& expected) {
    // Alpha is ignored and only the three color channels are compared. A difference of exactly 1,
    // such as red 103 against 104, still passes.
    if (std::abs(actual.red() - expected.red()) <= 1 &&
        std::abs(actual.green() - expected.green()) <= 1 &&
        std::abs(actual.blue() - expected.blue()) <= 1)
        return ::testing::AssertionSuccess();
    // The failure message shows both colors through QColor::name(), so it reads as two #rrggbb
    // strings.
    return ::testing::AssertionFailure() << actual.name().toStdString() << " is not within 1 of "
                                         << expected.name().toStdString();
}

} // namespace

TEST(Hct, RoundTripsColorsAndKeepsHueAndToneWhenChromaIsCut) {
    // The seeds cover the extremes as well as ordinary colors: white, black, a neutral grey and
    // the fully saturated primaries.
    for (Argb argb : {0xff6750a4u, 0xff2196f3u, 0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xffffffffu,
                      0xff000000u, 0xff808080u, 0xffffeb3bu}) {
        const Hct h = Hct::fromArgb(argb);
        // The color is rebuilt from the three components rather than reusing h, so fromArgb() and
        // from() must agree. The seed is printed in hex when a case fails.
        EXPECT_TRUE(near(QColor::fromRgba(Hct::from(h.hue(), h.chroma(), h.tone()).toArgb()),
                         QColor::fromRgba(argb)))
            << std::hex << argb;
    }
    // Chroma 200 cannot exist at tone 50; the result keeps hue and tone with less chroma.
    const Hct cut = Hct::from(140, 200, 50);
    EXPECT_NEAR(cut.tone(), 50, 0.5);
    EXPECT_NEAR(cut.hue(), 140, 1.5);
    EXPECT_LT(cut.chroma(), 200);
    // The lower bound of 40 requires the cut to keep a clearly colored result rather than dropping
    // most of the chroma.
    EXPECT_GT(cut.chroma(), 40);
}

TEST(SchemeColors, BaselineSchemeFromItsSeed) {
    // Both schemes come from the same seed, so the light and dark expectations differ only by
    // brightness.
    const SchemeColors light = colorSchemeFromSeed(QColor("#6750A4"), false);
    const SchemeColors dark = colorSchemeFromSeed(QColor("#6750A4"), true);
    using R = SchemeRole;
    const std::vector<std::tuple<const SchemeColors*, R, const char*>> cases = {
        {&light, R::Primary, "#6750A4"},          {&light, R::OnPrimary, "#FFFFFF"},
        {&light, R::PrimaryContainer, "#EADDFF"}, {&light, R::OnPrimaryContainer, "#21005D"},
        {&light, R::Secondary, "#625B71"},        {&light, R::Tertiary, "#7D5260"},
        {&dark, R::Primary, "#D0BCFF"},           {&dark, R::OnPrimary, "#381E72"},
    };
    // Each case names its scheme, so light and dark share one loop. The role key is printed to
    // identify a failing case.
    for (auto [scheme, role, hex] : cases)
        EXPECT_TRUE(near((*scheme)[role], QColor(hex))) << schemeRoleKey(role);
    EXPECT_FALSE(light.dark);
    EXPECT_TRUE(dark.dark);
}

// Every role of several seeds (a blue, a low-chroma grey, saturated colors at the edge of the
// gamut) against values computed by the reference color utilities, see data/.
TEST(SchemeColors, AllRolesMatchReferenceValues) {
    // TORVO_THEME_TEST_DATA must be a string literal defined at build time; it is joined to the
    // file name by literal concatenation.
    std::ifstream in(TORVO_THEME_TEST_DATA "/seed_schemes.json");
    ASSERT_TRUE(in.good());
    const auto data = nlohmann::json::parse(in);
    // Requiring at least three seeds keeps an empty or truncated data file from passing by
    // checking nothing.
    ASSERT_GE(data.size(), 3u);
    // The data maps each seed string to an object whose "light" and "dark" members map role keys
    // to hex colors.
    for (const auto& [seed, schemes] : data.items()) {
        for (auto [name, brightness] : {std::pair{"light", false}, std::pair{"dark", true}}) {
            const SchemeColors s =
                colorSchemeFromSeed(QColor(QString::fromStdString(seed)), brightness);
            int checked = 0;
            for (const auto& [key, hex] : schemes[name].items()) {
                auto role =
                    schemeRoleFromKey(key == "surface_container_highest" ? "surface_variant" : key);
                ASSERT_TRUE(role) << key;
                EXPECT_TRUE(near(s[*role], QColor(QString::fromStdString(hex.get<std::string>()))))
                    << seed << " " << name << " " << key;
                ++checked;
            }
            // The count must equal the number of roles, so a brightness whose data lists fewer
            // roles fails instead of passing on what it did check.
            EXPECT_EQ(checked, kSchemeRoleCount);
        }
    }
}

TEST(SchemeColors, RoleKeysAndNames) {
    // The key for SurfaceContainerHighest is surface_variant, and the role's own snake-case name
    // is not accepted as a key.
    EXPECT_EQ(schemeRoleFromKey("surface_variant"), SchemeRole::SurfaceContainerHighest);
    EXPECT_EQ(schemeRoleFromKey("surface_container_highest"), std::nullopt);
    EXPECT_EQ(schemeRoleFromName("onPrimaryContainer"), SchemeRole::OnPrimaryContainer);
    // Every role index must survive a round trip through both its key and its name, which ties
    // both lookup tables to the enum.
    for (int i = 0; i < kSchemeRoleCount; ++i) {
        EXPECT_EQ(schemeRoleFromKey(schemeRoleKey(SchemeRole(i))), SchemeRole(i));
        EXPECT_EQ(schemeRoleFromName(schemeRoleName(SchemeRole(i))), SchemeRole(i));
    }
}
