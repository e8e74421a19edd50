// Decoders run while controls are built: these are their costs on typical attribute texts.
#include "decode/Color.h"
#include "decode/Decoration.h"
#include "decode/Icons.h"
#include "decode/TextStyle.h"

#include <benchmark/benchmark.h>

using namespace torvo;

namespace {

// Every role resolves, to 0xFF000000 ORed with the role's numeric value, so theme-role lookups
// always find a color.
class Scheme : public ColorScheme {
public:
    std::optional<Color> color(ColorRole role) const override {
        return Color(0xFF000000u | std::uint32_t(role));
    }
};

// Runs the decode once per timed iteration. DoNotOptimize keeps the result alive, so the call is
// not dropped as unused.
void colorText(benchmark::State& state, const char* text, const ColorScheme* scheme) {
    for (auto _ : state)
        benchmark::DoNotOptimize(colorFromString(text, scheme));
}

void BM_ColorHex(benchmark::State& s) {
    // A hex text, with no scheme needed.
    colorText(s, "#ff6200ee", nullptr);
}
void BM_ColorPlainWithOpacity(benchmark::State& s) {
    // A named color followed by a comma-separated opacity.
    colorText(s, "white38,0.5", nullptr);
}
void BM_ColorSwatchShade(benchmark::State& s) {
    // A swatch name followed by a shade number.
    colorText(s, "blue400", nullptr);
}
void BM_ColorCupertino(benchmark::State& s) {
    // A Cupertino-style system color name.
    colorText(s, "systemgrey2", nullptr);
}
void BM_ColorThemeRole(benchmark::State& s) {
    // A theme role only resolves through a scheme, so this case alone passes one.
    Scheme scheme;
    colorText(s, "primaryContainer", &scheme);
}

void BM_TextStyle(benchmark::State& state) {
    // The color here is a theme role, so a scheme is passed as well.
    const char* text = R"({"size": 16, "weight": "w600", "italic": true, "font_family": "Roboto",
        "color": "onSurface", "decoration": 1, "letter_spacing": 0.5, "height": 1.2})";
    Scheme scheme;
    for (auto _ : state)
        benchmark::DoNotOptimize(parseTextStyle(text, &scheme));
}

void BM_BoxDecoration(benchmark::State& state) {
    // One text covering color, corner radii, one border side, a shadow list and a gradient, so a
    // single iteration exercises each sub-decoder.
    const char* text = R"({"color": "surface", "border_radius": {"tl": 8, "tr": 8},
        "border": {"b": {"c": "outline", "w": 1}},
        "shadow": [{"color": "black26", "offset": [0, 2], "blur_radius": 4}],
        "gradient": {"type": "linear", "colors": ["red", "blue,0.5"], "stops": [0, 1]}})";
    Scheme scheme;
    for (auto _ : state)
        benchmark::DoNotOptimize(parseBoxDecoration(text, &scheme, nullptr));
}

void BM_StateColor(benchmark::State& state) {
    // One key names two states separated by a comma.
    const char* text = R"({"hovered, focused": "primary,0.08", "pressed": "primary,0.12",
        "": "transparent"})";
    Scheme scheme;
    for (auto _ : state)
        benchmark::DoNotOptimize(parseWidgetStateColor(text, &scheme));
}

void BM_IconLookup(benchmark::State& state) {
    // The first call is kept out of the loop, so the timed calls only look names up.
    parseIcon(std::string_view("add")); // builds the table
    for (auto _ : state)
        benchmark::DoNotOptimize(parseIcon(std::string_view("Zoom_Out_Outlined")));
}

} // namespace

// Benchmarks run in the order they are registered here.
BENCHMARK(BM_ColorHex);
BENCHMARK(BM_ColorPlainWithOpacity);
BENCHMARK(BM_ColorSwatchShade);
BENCHMARK(BM_ColorCupertino);
BENCHMARK(BM_ColorThemeRole);
BENCHMARK(BM_StateColor);
BENCHMARK(BM_TextStyle);
BENCHMARK(BM_BoxDecoration);
BENCHMARK(BM_IconLookup);
BENCHMARK_MAIN();
