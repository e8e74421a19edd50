/*
 * Tests icon lookup by name across the material styles and the cupertino set, checks that the icon
 * fonts are built in and contain the glyphs, and covers state-keyed icon maps. The image part
 * covers how a src is resolved against a page URL or an assets directory, how an image's source
 * kind and SVG flag are chosen, and the small parsers for base64 checks, color filters, blurs and
 * image enums.
 */
#include "decode/Icons.h"
#include "decode/Image.h"

#include <QDir>
#include <QFontMetricsF>
#include <QRawFont>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace torvo;

TEST(Icons, NamesStylesAndPrefixes) {
    auto settings = parseIcon("settings");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->font, IconFont::material);
    // Icon names match without regard to case.
    EXPECT_EQ(parseIcon("Settings"), settings);
    EXPECT_EQ(parseIcon("SETTINGS"), settings);
    // A style suffix picks the font but keeps the code point; an unknown suffix gives no icon.
    auto outlined = parseIcon("settings_outlined");
    ASSERT_TRUE(outlined);
    EXPECT_EQ(outlined->font, IconFont::materialOutlined);
    EXPECT_EQ(outlined->codePoint, settings->codePoint);
    EXPECT_EQ(parseIcon("zoom_out_rounded")->font, IconFont::materialRounded);
    EXPECT_EQ(parseIcon("ZOOM_OUT_SHARP")->font, IconFont::materialSharp);
    EXPECT_FALSE(parseIcon("settings_bold"));
    EXPECT_FALSE(parseIcon("no_such_icon"));
    EXPECT_FALSE(parseIcon(AttrText()));
    // Names with numbers resolve both spelled out and with the digits as written.
    for (const char* spelled : {"ten_k", "eleven_mp", "onetwothree", "10k"})
        EXPECT_TRUE(parseIcon(spelled)) << spelled;

    auto gear = parseIcon("CUPERTINO_GEAR");
    ASSERT_TRUE(gear);
    EXPECT_EQ(gear->font, IconFont::cupertino);
    // A cupertino icon's text is its own name, which its font draws as one ligature glyph.
    EXPECT_EQ(gear->text(), "gear");
    EXPECT_FALSE(parseIcon("gear_alt_fill_x"));
    EXPECT_GT(materialIconCount(), 8000u);
    EXPECT_GT(cupertinoIconCount(), 1000u);
}

TEST(Icons, FontsAreCompiledInAndHaveTheGlyphs) {
    for (auto font : {IconFont::material, IconFont::materialSharp, IconFont::materialRounded,
                      IconFont::materialOutlined, IconFont::cupertino})
        EXPECT_FALSE(iconFontFamily(font).isEmpty()) << int(font);
    auto add = parseIcon("add");
    // The material glyph is a single character, which the font must contain.
    QRawFont raw = QRawFont::fromFont(QFont(add->family()));
    EXPECT_TRUE(raw.supportsCharacter(add->text().at(0)));
    // The iOS-style font draws a whole name as one glyph (a ligature).
    QFont cupertino(parseIcon("cupertino_gear")->family());
    cupertino.setPixelSize(40);
    QFontMetricsF metrics(cupertino);
    qreal gear = metrics.horizontalAdvance("gear");
    EXPECT_GT(gear, 20); // one icon glyph of about the font size, not four letters
    EXPECT_LT(gear, 60);
}

TEST(Icons, StateMaps) {
    // An entry whose name matches no icon is kept as an entry with no glyph, while a non-string
    // value fails the parse.
    auto map = parseWidgetStateIcon(R"({"selected": "check", "": "bogus_name"})");
    ASSERT_TRUE(map.ok());
    EXPECT_EQ(*(*map)->resolve({WidgetState::selected}), parseIcon("check"));
    auto fallback = (*map)->resolve({});
    ASSERT_TRUE(fallback.has_value());   // an entry ...
    EXPECT_FALSE(fallback->has_value()); // ... without a glyph
    EXPECT_FALSE(parseWidgetStateIcon(R"({"": 3})").ok());
}

TEST(Images, SourceResolution) {
    QTemporaryDir dir;
    // A real file, so the existing-path case below finds it on disk.
    QString existing = dir.filePath("here.png");
    QFile(existing).open(QIODevice::WriteOnly);
    struct Case {
        std::string src, assets;
        AssetSrc expected;
    } cases[] = {
        {"https://x.org/a.png", "/assets", {"https://x.org/a.png", false}},
        {existing.toStdString(), "/assets", {existing.toStdString(), true}},
        {"logo.png", "/srv/assets", {"/srv/assets/logo.png", true}},
        {"/img\\a.png", "/srv/assets/", {"/srv/assets/img/a.png", true}},
        {"/img/a.png", "", {"http://host:8550/app/img/a.png", false}},
        {"img/a.png", "", {"http://host:8550/app/img/a.png", false}},
        {"ftp://other/b.png", "", {"ftp://other/b.png", false}},
    };
    // A src with a scheme is kept as it is and an existing file path stays a local file. Other
    // paths are joined to the assets directory with backslashes turned into slashes, or, when
    // there is no assets directory, to the page URL.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.src);
        EXPECT_EQ(getAssetSrc(c.src, "http://host:8550/app", c.assets), c.expected);
    }
    // A page URL with no path still gets a single slash before the file name.
    EXPECT_EQ(getAssetSrc("a.png", "http://host:8550", "").path, "http://host:8550/a.png");
}

TEST(Images, ContentChoice) {
    PageLocation page{"http://host:1/", ""};
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";
    std::string svgBase64 = QByteArray::fromStdString(svg).toBase64().toStdString();
    std::string pngBase64 = "iVBORw0KGgo=";

    // With an empty src the base64 content is decoded and checked for SVG markup, and the source
    // is held in memory.
    auto fromBase64 = resolveImage("", svgBase64, page);
    ASSERT_TRUE(fromBase64.source);
    EXPECT_TRUE(fromBase64.source->svg);
    EXPECT_EQ(fromBase64.source->kind, ImageSource::Kind::memory);
    EXPECT_FALSE(resolveImage("", pngBase64, page).source->svg);
    // Bad base64, or neither src nor base64, gives these error messages instead of a source.
    EXPECT_TRUE(resolveImage("", "@@@@", page).error.startsWith("Error decoding base64: "));
    EXPECT_EQ(resolveImage("", "", page).error, "A valid src or src_base64 must be specified.");
    EXPECT_TRUE(resolveImage(svg, "", page).source->svg);
    // The .svg check is case-sensitive, so an upper-case extension is not taken as SVG.
    auto upper = resolveImage("http://x/a.SVG", "", page);
    EXPECT_FALSE(upper.source->svg);
    EXPECT_EQ(upper.source->kind, ImageSource::Kind::network);
    EXPECT_TRUE(resolveImage("http://x/a.svg", "", page).source->svg);
    // A relative path with an assets directory becomes a file source.
    auto file = resolveImage("pics/a.svg", "", PageLocation{"http://h/", "/assets"});
    EXPECT_EQ(file.source->kind, ImageSource::Kind::file);
    EXPECT_TRUE(file.source->svg);

    // No src, or no page to resolve against, gives an ok empty provider; undecodable base64 is an
    // error.
    EXPECT_FALSE(getImageProvider("", "", &page).value());
    EXPECT_FALSE(getImageProvider("a.png", "", nullptr).value());
    EXPECT_FALSE(getImageProvider("", "!!", &page).ok());
    EXPECT_EQ(getImageProvider("a.png", "", &page).value()->location, "http://host:1/a.png");
}

TEST(Images, ChecksFiltersBlurs) {
    // A three-character string and one with padding in the middle fail, while text with a data:
    // prefix is accepted.
    EXPECT_FALSE(isBase64ImageString("abc"));
    EXPECT_TRUE(isBase64ImageString("YWJj"));
    EXPECT_FALSE(isBase64ImageString("YW=j"));
    EXPECT_TRUE(isBase64ImageString("data:image/png;base64,xyz"));
    // A space passes in the www form but not in a plain file name.
    EXPECT_TRUE(isUrlOrPath("www.x.org/a b"));
    EXPECT_TRUE(isUrlOrPath("dir\\a_b-c.png"));
    EXPECT_FALSE(isUrlOrPath("a b.png"));

    // A filter needs both a valid color and a known blend mode; anything else, a non-object
    // included, gives an ok empty filter, and only malformed JSON is an error.
    EXPECT_EQ(parseColorFilter(R"({"color": "red", "blend_mode": "MODULATE"})", nullptr).value(),
              (ColorFilter{Color(0xFFF44336), BlendMode::modulate}));
    for (const char* noFilter : {R"({"color": "red"})", R"({"color": "#zz", "blend_mode": "src"})",
                                 R"({"color": "red", "blend_mode": "nope"})", "3"})
        EXPECT_FALSE(parseColorFilter(noFilter, nullptr).value()) << noFilter;
    EXPECT_FALSE(parseColorFilter("{", nullptr).ok());

    // A single number sets both sigmas; a bad or infinite sigma becomes 0, and null gives no blur.
    EXPECT_EQ(parseBlur("5").value(), (Blur{5, 5, TileMode::clamp}));
    EXPECT_EQ(parseBlur("[2, 8]").value(), (Blur{2, 8, TileMode::clamp}));
    EXPECT_EQ(parseBlur(R"({"sigma_x": "x", "sigma_y": 3, "tile_mode": "decal"})").value(),
              (Blur{0, 3, TileMode::decal}));
    EXPECT_EQ(parseBlur("\"inf\"").value(), (Blur{0, 0, TileMode::clamp}));
    EXPECT_FALSE(parseBlur("null").value());
    // Enum names match without case; an unknown or missing name gives the default, medium for
    // filter quality.
    EXPECT_EQ(parseBlendMode("Hue", BlendMode::srcOver), BlendMode::hue);
    EXPECT_EQ(parseBoxFit("fitwidth"), BoxFit::fitWidth);
    EXPECT_EQ(parseImageRepeat("bogus"), ImageRepeat::noRepeat);
    EXPECT_EQ(parseFilterQuality(std::nullopt), FilterQuality::medium);
}
