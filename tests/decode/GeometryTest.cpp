/*
 * Exercises the decoders for geometry and painting values: insets, radii, alignments, borders,
 * shapes, shadows, constraints, gradients, box decorations and paints, plus dashPath, dismiss
 * thresholds and the system overlay style. Each decoder takes JSON text or a bare number, reads
 * short keys such as "l", "tl", "w" and "c", and takes a ColorScheme pointer where colors may name
 * theme roles (null throughout here). Out-of-range numbers are clamped or dropped, an unknown enum
 * name gives an empty result or an error depending on the decoder, and malformed JSON is an error.
 */
#include "decode/Geometry.h"

#include "decode/Decoration.h"
#include "decode/Paint.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace torvo;

TEST(Geometry, InsetsRadiiAlignments) {
    // A bare number sets all four sides; in an object, an absent side is 0.
    EXPECT_EQ(parseEdgeInsets("10").value(), (EdgeInsets{10, 10, 10, 10}));
    EXPECT_EQ(parseEdgeInsets(R"({"l": 5})").value(), (EdgeInsets{5, 0, 0, 0}));
    EXPECT_EQ(parseEdgeInsets("{}").value(), EdgeInsets{});
    // Numeric strings are accepted, while nan is dropped and leaves its side at 0; as these two
    // lines show, "l" is the first field of EdgeInsets and "t" the second.
    EXPECT_EQ(parseEdgeInsets(R"({"t": "2.5", "b": "nan"})").value(), (EdgeInsets{0, 2.5, 0, 0}));
    EXPECT_EQ(parseEdgeInsets(std::nullopt, EdgeInsets{1, 1, 1, 1}).value(),
              (EdgeInsets{1, 1, 1, 1}));
    EXPECT_TRUE(parseEdgeInsetsDirectional(R"({"l": 1})").value()->directional);
    EXPECT_FALSE(parseEdgeInsets("{").ok());

    EXPECT_EQ(parseBorderRadius("8").value(), BorderRadius::all(8));
    // "tl" is the first field of BorderRadius and "br" the last.
    EXPECT_EQ(parseBorderRadius(R"({"tl": 4, "br": 4})").value(), (BorderRadius{4, 0, 0, 4}));

    EXPECT_EQ(parseAlignment(R"({"x": 1})").value(), (Alignment{1, 0}));
    // An alignment must be an object; an array is an error.
    EXPECT_FALSE(parseAlignment("[1, 2]").ok());
    EXPECT_EQ(parseRadius("3"), 3.0);
}

TEST(Geometry, BordersAndShapes) {
    // An empty side object gives the default side, drawn in opaque black.
    auto side = parseBorderSide("{}", nullptr);
    EXPECT_EQ(side.value(), BorderSide{});
    EXPECT_EQ(side.value()->color.argb, 0xFF000000u);

    auto border = parseBorder(R"({"b": {"c": "red", "w": 2}})", nullptr, Color(0xFF00FF00));
    ASSERT_TRUE(border.ok());
    // Sides missing from the border object get style none.
    EXPECT_EQ(border.value()->top.style, BorderStyle::none);
    EXPECT_EQ(border.value()->bottom.width, 2.0);
    EXPECT_EQ(border.value()->bottom.color.argb, 0xFFF44336u);
    auto defaultColor = parseBorder(R"({"l": {}})", nullptr, Color(0xFF00FF00));
    // A side without "c" takes the default color passed in, not black.
    EXPECT_EQ(defaultColor.value()->left.color.argb, 0xFF00FF00u);
    EXPECT_FALSE(parseBorder("3", nullptr).ok());

    EXPECT_EQ(parseOutlinedBorder(R"({"type": "stadium"})").value()->kind,
              OutlinedBorderKind::stadium);
    EXPECT_EQ(parseOutlinedBorder(R"({"type": "roundedRectangle", "radius": 6})").value()->radius,
              BorderRadius::all(6));
    // Shape type names match by case: "Stadium" gives an ok empty result, while a missing type is
    // an error.
    EXPECT_FALSE(parseOutlinedBorder(R"({"type": "Stadium"})").value().has_value());
    EXPECT_FALSE(parseOutlinedBorder(R"({"radius": 6})").ok());

    // A plain side object applies to every state.
    auto states = parseWidgetStateBorderSide(R"({"w": 2})", nullptr);
    EXPECT_EQ((*states)->resolve({WidgetState::hovered})->width, 2.0);
    auto keyed = parseWidgetStateBorderSide(R"({"selected": {"w": 3}, "": {"c": "red"}})", nullptr);
    EXPECT_EQ((*keyed)->resolve({WidgetState::selected})->width, 3.0);
    EXPECT_EQ((*keyed)->resolve({})->color.argb, 0xFFF44336u);
    // With no "" fallback key, a state without an entry resolves to a side with style none.
    auto none = parseWidgetStateBorderSide(R"({"selected": {"w": 3}})", nullptr);
    EXPECT_EQ((*none)->resolve({})->style, BorderStyle::none);
}

TEST(Geometry, ShadowsAndConstraints) {
    // A single shadow object becomes a list of one, colored opaque black by default.
    auto one = parseBoxShadow(R"({"offset": [4, 6], "blur_radius": 2})", nullptr);
    ASSERT_EQ(one.value()->size(), 1u);
    EXPECT_EQ(one.value()->front().offset, QPointF(4, 6));
    EXPECT_EQ(one.value()->front().color.argb, 0xFF000000u);
    // An offset may be an [x, y] array or an object whose absent coordinate is 0.
    auto list = parseBoxShadow(R"([{"offset": {"x": 1}}, {"blur_style": "outer"}])", nullptr);
    ASSERT_EQ(list.value()->size(), 2u);
    EXPECT_EQ(list.value()->at(0).offset, QPointF(1, 0));
    EXPECT_EQ(list.value()->at(1).blurStyle, BlurStyle::outer);
    // Unlike shape types, a wrongly cased blur style is an error.
    EXPECT_FALSE(parseBoxShadow(R"({"blur_style": "Outer"})", nullptr).ok());

    EXPECT_EQ(parseBoxConstraints("{}").value(), BoxConstraints{});
    // A maximum below the minimum is raised to it, so 10 becomes 50.
    auto crossed = parseBoxConstraints(R"({"min_width": 50, "max_width": 10})").value();
    EXPECT_EQ(crossed->maxWidth, 50.0);
    // An infinite minimum is replaced by 0.
    auto infMin = parseBoxConstraints(R"({"min_height": "inf"})").value();
    EXPECT_EQ(infMin->minHeight, 0.0);
}

TEST(Geometry, Gradients) {
    // Without begin and end, a linear gradient runs from the left centre (-1, 0) to the right
    // centre (1, 0) and clamps.
    auto linear = parseGradient(R"({"type": "linear", "colors": ["red", "blue"]})", nullptr);
    ASSERT_TRUE(linear.ok());
    EXPECT_EQ(linear.value()->begin, (Alignment{-1, 0}));
    EXPECT_EQ(linear.value()->end, (Alignment{1, 0}));
    EXPECT_EQ(linear.value()->tileMode, TileMode::clamp);

    auto radial = parseGradient(R"({"type": "radial", "colors": ["red", "blue"],
        "stops": [-1, "x", 0.5, 2], "tile_mode": "MIRROR", "rotation": 1})",
                                nullptr);
    // Stops are clamped into 0..1 and non-numbers dropped: -1 becomes 0, "x" goes, 2 becomes 1.
    // Tile mode names match without case, and the radius defaults to 0.5.
    EXPECT_EQ(radial.value()->stops, (std::vector<double>{0.0, 0.5, 1.0}));
    EXPECT_EQ(radial.value()->tileMode, TileMode::mirror);
    EXPECT_EQ(radial.value()->radius, 0.5);
    EXPECT_EQ(radial.value()->rotation, 1.0);

    // An unknown type or an empty color list gives an ok empty gradient; a missing type or colors
    // key, or a color that does not parse, is an error.
    EXPECT_FALSE(parseGradient(R"({"type": "conic", "colors": []})", nullptr).value().has_value());
    EXPECT_FALSE(parseGradient(R"({"type": "linear", "colors": []})", nullptr).value());
    EXPECT_FALSE(parseGradient(R"({"type": "linear"})", nullptr).ok());
    EXPECT_FALSE(parseGradient(R"({"colors": ["red"]})", nullptr).ok());
    EXPECT_FALSE(parseGradient(R"({"type": "linear", "colors": ["nocolor"]})", nullptr).ok());

    Color red(0xFFFF0000), blue(0xFF0000FF);
    // Without stops, 0.25 yields the first color unblended and 1.0 the last.
    EXPECT_EQ(lerpGradient({red, blue}, {}, 0.25), red);
    EXPECT_EQ(lerpGradient({red, blue}, {}, 1.0), blue);
    // With stops at 0 and 1, the midpoint blends each channel to 0x80.
    EXPECT_EQ(lerpGradient({red, blue}, {0.0, 1.0}, 0.5).argb, 0xFF800080u);
    Gradient g;
    g.colors = {red};
    // One color has no valid stops; three colors get evenly spread ones.
    EXPECT_FALSE(getSafeColorStops(g).ok());
    g.colors = {red, blue, red};
    EXPECT_EQ(*getSafeColorStops(g), (std::vector<double>{0.0, 0.5, 1.0}));
}

TEST(Geometry, Decorations) {
    // The page URL and assets directory against which an image src is resolved.
    PageLocation page{"http://host:8550/app", "/srv/assets"};
    auto d = parseBoxDecoration(R"({"shape": "CIRCLE", "border_radius": 8, "blend_mode": "multiply",
        "shadow": {"color": "red"}, "image": {"src": "a.png", "fit": "cover", "opacity": 3}})",
                                nullptr, &page);
    ASSERT_TRUE(d.ok()) << d.error().message;
    // Shape names match without case, and a circle drops the border radius.
    EXPECT_EQ(d.value()->shape, BoxShape::circle);
    EXPECT_FALSE(d.value()->borderRadius);
    // The blend mode is dropped here, where no color is set, but kept in the next decoration,
    // which has one.
    EXPECT_FALSE(d.value()->blendMode);
    EXPECT_EQ(d.value()->shadows->size(), 1u);
    ASSERT_TRUE(d.value()->image);
    // A relative src is joined to the assets directory, and opacity 3 is clamped to 1.
    EXPECT_EQ(d.value()->image->source.location, "/srv/assets/a.png");
    EXPECT_EQ(d.value()->image->fit, BoxFit::cover);
    EXPECT_EQ(d.value()->image->opacity, 1.0);

    auto colored =
        parseBoxDecoration(R"({"color": "red", "blend_mode": "multiply"})", nullptr, nullptr);
    EXPECT_EQ(colored.value()->blendMode, BlendMode::multiply);
    // An undecodable image leaves the decoration valid but without an image.
    auto badImage = parseBoxDecoration(R"({"image": {"src_base64": "@@@"}})", nullptr, &page);
    ASSERT_TRUE(badImage.ok());
    EXPECT_FALSE(badImage.value()->image);

    // With every detail empty there is no decoration; a blend mode without a color is again
    // dropped.
    EXPECT_FALSE(boxDecorationFromDetails({}, {}, {}, {}, {}, {}, {}, {}));
    auto details =
        boxDecorationFromDetails(BlendMode::plus, {}, BorderRadius::all(2), {}, {}, {}, {}, {});
    EXPECT_FALSE(details->blendMode);
    EXPECT_EQ(details->borderRadius, BorderRadius::all(2));
}

TEST(Paints, PaintObjectsAndGradients) {
    // A missing paint gives the default Paint.
    EXPECT_EQ(parsePaint(std::nullopt, nullptr).value(), Paint{});
    auto stroke = parsePaint(R"({"style": "stroke", "stroke_width": 2})", nullptr);
    EXPECT_EQ(stroke.value().style, PaintingStyle::stroke);
    EXPECT_EQ(stroke.value().strokeWidth, 2.0);
    EXPECT_EQ(stroke.value().color.argb, 0xFF000000u);
    auto full = parsePaint(R"({"color": "nocolor", "blur_image": [2, 8], "anti_alias": false,
        "stroke_dash_pattern": [10, "x", 5],
        "gradient": {"type": "sweep", "center": [5, 5], "colors": ["red", "blue"]}})",
                           nullptr);
    ASSERT_TRUE(full.ok()) << full.error().message;
    // An unknown color name leaves the default black, and the "x" in the dash pattern is skipped.
    EXPECT_EQ(full.value().color.argb, 0xFF000000u);
    EXPECT_EQ(full.value().blur, (Blur{2, 8, TileMode::clamp}));
    EXPECT_FALSE(full.value().antiAlias);
    EXPECT_EQ(full.value().dashPattern, (std::vector<double>{10, 5}));
    EXPECT_EQ(full.value().gradient->center, QPointF(5, 5));
    // A one-color gradient makes the whole paint fail, as its stops cannot be built; a JSON array
    // is not a paint.
    EXPECT_FALSE(
        parsePaint(R"({"gradient": {"type": "linear", "colors": ["red"]}})", nullptr).ok());
    EXPECT_FALSE(parsePaint("[]", nullptr).ok());
    EXPECT_EQ(parsePaintStrokeDashPattern(R"({"stroke_dash_pattern": [1, 2]})").value(),
              (std::vector<double>{1, 2}));
    // Without a "stroke_dash_pattern" key the result is ok and empty.
    EXPECT_FALSE(parsePaintStrokeDashPattern("{}").value());
}

TEST(Paints, DashPath) {
    auto twoLines = [](double first) {
        QPainterPath path;
        path.moveTo(0, 0);
        path.lineTo(first, 0);
        path.moveTo(0, 10);
        path.lineTo(12, 10);
        return path;
    };
    // Returns the start and end point of each subpath, so each dash shows as one pair.
    auto spans = [](const QPainterPath& path) {
        std::vector<std::pair<QPointF, QPointF>> out;
        for (const QPolygonF& part : path.toSubpathPolygons())
            out.emplace_back(part.front(), part.back());
        return out;
    };
    using Spans = std::vector<std::pair<QPointF, QPointF>>;
    // 27 units: dashes 0-10 and 15-25; the next contour starts with the pattern's next element.
    EXPECT_EQ(spans(dashPath(twoLines(27), {10, 5})),
              (Spans{{{0, 0}, {10, 0}}, {{15, 0}, {25, 0}}, {{0, 10}, {10, 10}}}));
    // 22 units: the second dash is cut at 22 and used the 10, so the next contour draws a 5
    // first (the cursor carries on, the drawing state restarts).
    EXPECT_EQ(spans(dashPath(twoLines(22), {10, 5})),
              (Spans{{{0, 0}, {10, 0}}, {{15, 0}, {22, 0}}, {{0, 10}, {5, 10}}}));

    QPainterPath line = twoLines(27);
    // An empty, all-zero, negative or NaN pattern returns the path unchanged.
    for (const auto& bad : {std::vector<double>{}, {0, 0}, {5, -1}, {NAN}})
        EXPECT_EQ(dashPath(line, bad), line);
}

TEST(Paints, ThresholdsAndOverlayStyle) {
    // A comma-separated key sets each named direction, numeric strings are accepted, and the
    // unknown "sideways" is dropped.
    auto t = parseDismissThresholds(R"({"startToEnd": 0.3, "up, down": "0.5", "sideways": 1})");
    ASSERT_TRUE(t.ok());
    EXPECT_EQ(*t.value(), (DismissThresholds{{DismissDirection::startToEnd, 0.3},
                                             {DismissDirection::up, 0.5},
                                             {DismissDirection::down, 0.5}}));
    // A bare number gives an empty map; malformed JSON gives an error.
    EXPECT_TRUE(parseDismissThresholds("0.4").value()->empty());
    EXPECT_FALSE(parseDismissThresholds("{").ok());

    // Brightness names match without case; the last argument is the brightness the status bar
    // brightness is taken from.
    auto style = overlayStyleFromJson(Json::parse(R"({"status_bar_color": "red",
        "status_bar_icon_brightness": "LIGHT"})"),
                                      nullptr, Brightness::light);
    EXPECT_EQ(style.value()->statusBarColor->argb, 0xFFF44336u);
    EXPECT_EQ(style.value()->statusBarIconBrightness, Brightness::light);
    // The navigation bar icon brightness defaults to dark.
    EXPECT_EQ(style.value()->systemNavigationBarIconBrightness, Brightness::dark);
    EXPECT_EQ(style.value()->statusBarBrightness, Brightness::light);
    auto plain = overlayStyleFromJson(Json::object(), nullptr, std::nullopt);
    // With no brightness passed in, the status bar brightness stays unset.
    EXPECT_FALSE(plain.value()->statusBarBrightness);
}
