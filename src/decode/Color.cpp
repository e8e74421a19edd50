/*
 * Turns colour texts into Color values and holds the palette tables and colour arithmetic. A text
 * goes from colorFromString, parseColor or the JSON helpers into colorFromText, which splits off
 * an optional opacity and sends "#" and "0x" pieces to colorFromHex and anything else to
 * namedColor. namedColor first tries theme role names through themeColor against the optional
 * ColorScheme, then the plain, Material swatch, iOS-style and accent tables. Each table is a
 * function-local static built on first use and only read afterwards. A bad hex digit inside
 * colorFromText leaves through fail, so the public entry points run it inside guarded to get a
 * Result.
 */
#include "decode/Color.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <unordered_map>

namespace torvo {

using namespace decode_detail;

// Masks `a` to its low byte, so 256 gives 0 and -1 gives 255; the RGB bits of the light value and
// of any dark variant are kept, so a dynamic colour stays dynamic with the same new alpha on both.
Color Color::withAlpha(int a) const {
    auto alphaOf = [a](std::uint32_t v) {
        return (std::uint32_t(a & 0xFF) << 24) | (v & 0xFFFFFF);
    };
    Color out(alphaOf(argb));
    if (dark)
        out.dark = alphaOf(*dark);
    return out;
}

namespace {

// A Material swatch: its shades and its own (primary) value.
struct Swatch {
    // Stays 0 when the swatch's primary shade is not among its listed shades, because
    // buildSwatches value-initialises the swatch.
    std::uint32_t primary;
    std::unordered_map<int, std::uint32_t> shades;
};

// Pairs each row's values with `shades` by position, so every row needs at least as many values as
// there are shades. Rows list bare RRGGBB and the 0xFF000000 OR makes every stored value opaque.
// With duplicate names, emplace keeps the first row.
std::unordered_map<std::string, Swatch>
buildSwatches(std::initializer_list<std::pair<const char*, std::vector<std::uint32_t>>> rows,
              std::initializer_list<int> shades, int primaryShade) {
    std::unordered_map<std::string, Swatch> table;
    for (const auto& [name, values] : rows) {
        Swatch swatch{};
        size_t i = 0;
        for (int shade : shades) {
            std::uint32_t argb = 0xFF000000 | values[i++];
            swatch.shades[shade] = argb;
            // The primary is picked in the same pass, so for the Material table a request with an
            // unknown shade falls back to the 500 value.
            if (shade == primaryShade)
                swatch.primary = argb;
        }
        table.emplace(name, std::move(swatch));
    }
    return table;
}

// Keys are lower-case; namedColor lowercases the whole name, digits included, before looking here,
// so trailing digits are part of the key rather than a shade.
const std::unordered_map<std::string, std::uint32_t>& plainColors() {
    static const std::unordered_map<std::string, std::uint32_t> table = {
        {"white", 0xFFFFFFFF},   {"white70", 0xB3FFFFFF},     {"white60", 0x99FFFFFF},
        {"white54", 0x8AFFFFFF}, {"white38", 0x62FFFFFF},     {"white30", 0x4DFFFFFF},
        {"white24", 0x3DFFFFFF}, {"white12", 0x1FFFFFFF},     {"white10", 0x1AFFFFFF},
        {"black", 0xFF000000},   {"black87", 0xDD000000},     {"black54", 0x8A000000},
        {"black45", 0x73000000}, {"black38", 0x61000000},     {"black26", 0x42000000},
        {"black12", 0x1F000000}, {"transparent", 0x00000000},
    };
    return table;
}

// Ten shades per colour with 500 as the primary, which is what missing or unknown shades fall back
// to.
const std::unordered_map<std::string, Swatch>& materialColors() {
    static const auto table = buildSwatches(
        {
            {"red",
             {0xFFEBEE, 0xFFCDD2, 0xEF9A9A, 0xE57373, 0xEF5350, 0xF44336, 0xE53935, 0xD32F2F,
              0xC62828, 0xB71C1C}},
            {"pink",
             {0xFCE4EC, 0xF8BBD0, 0xF48FB1, 0xF06292, 0xEC407A, 0xE91E63, 0xD81B60, 0xC2185B,
              0xAD1457, 0x880E4F}},
            {"purple",
             {0xF3E5F5, 0xE1BEE7, 0xCE93D8, 0xBA68C8, 0xAB47BC, 0x9C27B0, 0x8E24AA, 0x7B1FA2,
              0x6A1B9A, 0x4A148C}},
            {"deeppurple",
             {0xEDE7F6, 0xD1C4E9, 0xB39DDB, 0x9575CD, 0x7E57C2, 0x673AB7, 0x5E35B1, 0x512DA8,
              0x4527A0, 0x311B92}},
            {"indigo",
             {0xE8EAF6, 0xC5CAE9, 0x9FA8DA, 0x7986CB, 0x5C6BC0, 0x3F51B5, 0x3949AB, 0x303F9F,
              0x283593, 0x1A237E}},
            {"blue",
             {0xE3F2FD, 0xBBDEFB, 0x90CAF9, 0x64B5F6, 0x42A5F5, 0x2196F3, 0x1E88E5, 0x1976D2,
              0x1565C0, 0x0D47A1}},
            {"lightblue",
             {0xE1F5FE, 0xB3E5FC, 0x81D4FA, 0x4FC3F7, 0x29B6F6, 0x03A9F4, 0x039BE5, 0x0288D1,
              0x0277BD, 0x01579B}},
            {"cyan",
             {0xE0F7FA, 0xB2EBF2, 0x80DEEA, 0x4DD0E1, 0x26C6DA, 0x00BCD4, 0x00ACC1, 0x0097A7,
              0x00838F, 0x006064}},
            {"teal",
             {0xE0F2F1, 0xB2DFDB, 0x80CBC4, 0x4DB6AC, 0x26A69A, 0x009688, 0x00897B, 0x00796B,
              0x00695C, 0x004D40}},
            {"green",
             {0xE8F5E9, 0xC8E6C9, 0xA5D6A7, 0x81C784, 0x66BB6A, 0x4CAF50, 0x43A047, 0x388E3C,
              0x2E7D32, 0x1B5E20}},
            {"lightgreen",
             {0xF1F8E9, 0xDCEDC8, 0xC5E1A5, 0xAED581, 0x9CCC65, 0x8BC34A, 0x7CB342, 0x689F38,
              0x558B2F, 0x33691E}},
            {"lime",
             {0xF9FBE7, 0xF0F4C3, 0xE6EE9C, 0xDCE775, 0xD4E157, 0xCDDC39, 0xC0CA33, 0xAFB42B,
              0x9E9D24, 0x827717}},
            {"yellow",
             {0xFFFDE7, 0xFFF9C4, 0xFFF59D, 0xFFF176, 0xFFEE58, 0xFFEB3B, 0xFDD835, 0xFBC02D,
              0xF9A825, 0xF57F17}},
            {"amber",
             {0xFFF8E1, 0xFFECB3, 0xFFE082, 0xFFD54F, 0xFFCA28, 0xFFC107, 0xFFB300, 0xFFA000,
              0xFF8F00, 0xFF6F00}},
            {"orange",
             {0xFFF3E0, 0xFFE0B2, 0xFFCC80, 0xFFB74D, 0xFFA726, 0xFF9800, 0xFB8C00, 0xF57C00,
              0xEF6C00, 0xE65100}},
            {"deeporange",
             {0xFBE9E7, 0xFFCCBC, 0xFFAB91, 0xFF8A65, 0xFF7043, 0xFF5722, 0xF4511E, 0xE64A19,
              0xD84315, 0xBF360C}},
            {"brown",
             {0xEFEBE9, 0xD7CCC8, 0xBCAAA4, 0xA1887F, 0x8D6E63, 0x795548, 0x6D4C41, 0x5D4037,
              0x4E342E, 0x3E2723}},
            {"bluegrey",
             {0xECEFF1, 0xCFD8DC, 0xB0BEC5, 0x90A4AE, 0x78909C, 0x607D8B, 0x546E7A, 0x455A64,
              0x37474F, 0x263238}},
            {"grey",
             {0xFAFAFA, 0xF5F5F5, 0xEEEEEE, 0xE0E0E0, 0xBDBDBD, 0x9E9E9E, 0x757575, 0x616161,
              0x424242, 0x212121}},
        },
        {50, 100, 200, 300, 400, 500, 600, 700, 800, 900}, 500);
    return table;
}

// Four shades with 200 as the primary, so "redaccent" and "redaccent300" both give the 200 value.
const std::unordered_map<std::string, Swatch>& materialAccentColors() {
    static const auto table = buildSwatches(
        {
            {"redaccent", {0xFF8A80, 0xFF5252, 0xFF1744, 0xD50000}},
            {"pinkaccent", {0xFF80AB, 0xFF4081, 0xF50057, 0xC51162}},
            {"purpleaccent", {0xEA80FC, 0xE040FB, 0xD500F9, 0xAA00FF}},
            {"deeppurpleaccent", {0xB388FF, 0x7C4DFF, 0x651FFF, 0x6200EA}},
            {"indigoaccent", {0x8C9EFF, 0x536DFE, 0x3D5AFE, 0x304FFE}},
            {"blueaccent", {0x82B1FF, 0x448AFF, 0x2979FF, 0x2962FF}},
            {"lightblueaccent", {0x80D8FF, 0x40C4FF, 0x00B0FF, 0x0091EA}},
            {"cyanaccent", {0x84FFFF, 0x18FFFF, 0x00E5FF, 0x00B8D4}},
            {"tealaccent", {0xA7FFEB, 0x64FFDA, 0x1DE9B6, 0x00BFA5}},
            {"greenaccent", {0xB9F6CA, 0x69F0AE, 0x00E676, 0x00C853}},
            {"lightgreenaccent", {0xCCFF90, 0xB2FF59, 0x76FF03, 0x64DD17}},
            {"limeaccent", {0xF4FF81, 0xEEFF41, 0xC6FF00, 0xAEEA00}},
            {"yellowaccent", {0xFFFF8D, 0xFFFF00, 0xFFEA00, 0xFFD600}},
            {"amberaccent", {0xFFE57F, 0xFFD740, 0xFFC400, 0xFFAB00}},
            {"orangeaccent", {0xFFD180, 0xFFAB40, 0xFF9100, 0xFF6D00}},
            {"deeporangeaccent", {0xFF9E80, 0xFF6E40, 0xFF3D00, 0xDD2C00}},
        },
        {100, 200, 400, 700}, 200);
    return table;
}

// The iOS-style palette: light value and, for dynamic colours, the dark one.
const std::unordered_map<std::string, Color>& cupertinoColors() {
    // Keys are full lower-case names; a key ending in digits, such as systemgrey2, is reached only
    // because its letters part names no Material swatch first. One-argument entries carry no dark
    // variant and are not dynamic.
    static const std::unordered_map<std::string, Color> table = {
        {"activeblue", Color(0xFF007AFF, 0xFF0A84FF)},
        {"activegreen", Color(0xFF34C759, 0xFF30D158)},
        {"activeorange", Color(0xFFFF9500, 0xFFFF9F0A)},
        {"cupertinowhite", Color(0xFFFFFFFF)},
        {"cupertinoblack", Color(0xFF000000)},
        {"lightbackgroundgray", Color(0xFFE5E5EA)},
        {"extralightbackgroundgray", Color(0xFFEFEFF4)},
        {"darkbackgroundgray", Color(0xFF171717)},
        {"inactivegray", Color(0xFF999999, 0xFF757575)},
        {"destructivered", Color(0xFFFF3B30, 0xFFFF453A)},
        {"systemblue", Color(0xFF007AFF, 0xFF0A84FF)},
        {"systemgreen", Color(0xFF34C759, 0xFF30D158)},
        {"systemmint", Color(0xFF00C7BE, 0xFF63E6E2)},
        {"systemindigo", Color(0xFF5856D6, 0xFF5E5CE6)},
        {"systemorange", Color(0xFFFF9500, 0xFFFF9F0A)},
        {"systempink", Color(0xFFFF2D55, 0xFFFF375F)},
        {"systembrown", Color(0xFFA2845E, 0xFFAC8E68)},
        {"systempurple", Color(0xFFAF52DE, 0xFFBF5AF2)},
        {"systemred", Color(0xFFFF3B30, 0xFFFF453A)},
        {"systemteal", Color(0xFF5AC8FA, 0xFF64D2FF)},
        {"systemcyan", Color(0xFF32ADE6, 0xFF64D2FF)},
        {"systemyellow", Color(0xFFFFCC00, 0xFFFFD60A)},
        {"systemgrey", Color(0xFF8E8E93, 0xFF8E8E93)},
        {"systemgrey2", Color(0xFFAEAEB2, 0xFF636366)},
        {"systemgrey3", Color(0xFFC7C7CC, 0xFF48484A)},
        {"systemgrey4", Color(0xFFD1D1D6, 0xFF3A3A3C)},
        {"systemgrey5", Color(0xFFE5E5EA, 0xFF2C2C2E)},
        {"systemgrey6", Color(0xFFF2F2F7, 0xFF1C1C1E)},
        {"label", Color(0xFF000000, 0xFFFFFFFF)},
        {"secondarylabel", Color(0x993C3C43, 0x99EBEBF5)},
        {"tertiarylabel", Color(0x4C3C3C43, 0x4CEBEBF5)},
        {"quaternarylabel", Color(0x2D3C3C43, 0x28EBEBF5)},
        {"systemfill", Color(0x33787880, 0x5B787880)},
        {"secondarysystemfill", Color(0x28787880, 0x51787880)},
        {"tertiarysystemfill", Color(0x1E767680, 0x3D767680)},
        {"quaternarysystemfill", Color(0x14747480, 0x2D767680)},
        {"placeholdertext", Color(0x4C3C3C43, 0x4CEBEBF5)},
        {"systembackground", Color(0xFFFFFFFF, 0xFF000000)},
        {"secondarysystembackground", Color(0xFFF2F2F7, 0xFF1C1C1E)},
        {"tertiarysystembackground", Color(0xFFFFFFFF, 0xFF2C2C2E)},
        {"systemgroupedbackground", Color(0xFFF2F2F7, 0xFF000000)},
        {"secondarysystemgroupedbackground", Color(0xFFFFFFFF, 0xFF1C1C1E)},
        {"tertiarysystemgroupedbackground", Color(0xFFF2F2F7, 0xFF2C2C2E)},
        {"separator", Color(0x493C3C43, 0x99545458)},
        {"opaqueseparator", Color(0xFFC6C6C8, 0xFF38383A)},
        {"link", Color(0xFF007AFF, 0xFF0984FF)},
    };
    return table;
}

// A theme role name: the role, the roles tried in turn when it is unset, and the colour used
// when all of them are unset (0 for none).
struct ThemeName {
    // The role actually read from the scheme; some names share one, e.g. "background" and
    // "surface" both read ColorRole::surface.
    ColorRole role;
    // Tried in array order; empty slots are skipped, so a name with one fallback leaves the second
    // slot empty.
    std::array<std::optional<ColorRole>, 2> fallbacks;
    // 0 doubles as "no final colour", so a fully transparent black cannot serve as one.
    std::uint32_t last = 0;
};

const std::unordered_map<std::string, ThemeName>& themeNames() {
    using R = ColorRole;
    static const std::unordered_map<std::string, ThemeName> table = {
        {"primary", {R::primary, {}}},
        {"onprimary", {R::onPrimary, {}}},
        {"primarycontainer", {R::primaryContainer, {R::primary}}},
        {"onprimarycontainer", {R::onPrimaryContainer, {R::onPrimary}}},
        {"secondary", {R::secondary, {}}},
        {"onsecondary", {R::onSecondary, {}}},
        {"secondarycontainer", {R::secondaryContainer, {R::secondary}}},
        {"onsecondarycontainer", {R::onSecondaryContainer, {R::onSecondary}}},
        {"tertiary", {R::tertiary, {R::secondary}}},
        {"ontertiary", {R::onTertiary, {R::onSecondary}}},
        {"tertiarycontainer", {R::tertiaryContainer, {R::tertiary, R::secondary}}},
        {"ontertiarycontainer", {R::onTertiaryContainer, {R::onTertiary, R::onSecondary}}},
        {"error", {R::error, {}}},
        {"onerror", {R::onError, {}}},
        {"errorcontainer", {R::errorContainer, {R::error}}},
        {"onerrorcontainer", {R::onErrorContainer, {R::onError}}},
        {"outline", {R::outline, {R::onBackground, R::onSurface}}},
        {"outlinevariant", {R::outlineVariant, {R::onBackground, R::onSurface}}},
        {"background", {R::surface, {}}},
        {"surface", {R::surface, {}}},
        {"onbackground", {R::onSurface, {}}},
        {"onsurface", {R::onSurface, {}}},
        {"surfacevariant", {R::surfaceContainerHighest, {R::surface}}},
        {"surfacecontainerhighest", {R::surfaceContainerHighest, {R::surface}}},
        {"onsurfacevariant", {R::onSurfaceVariant, {R::onSurface}}},
        {"surfacetint", {R::surfaceTint, {R::primary}}},
        {"inversesurface", {R::inverseSurface, {R::onSurface}}},
        {"oninversesurface", {R::onInverseSurface, {R::surface}}},
        {"inverseprimary", {R::inversePrimary, {R::onPrimary}}},
        {"shadow", {R::shadow, {}, 0xFF000000}},
        {"scrim", {R::scrim, {}, 0xFF000000}},
    };
    return table;
}

// ASCII-only tests that do not depend on the C locale; any other character ends the letters part
// and makes namedColor give none.
bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Splits at the first comma: the piece before it is the colour and the piece after it, up to any
// second comma whose rest is ignored, is the opacity. Example: "#FF0000,0.5" gives 0xFFFF0000,
// then alpha lround(127.5) = 128, so 0x80FF0000. Empty text and a leading comma both give none.
std::optional<Color> colorFromText(std::string_view text, const ColorScheme* scheme) {
    if (text.empty())
        return {};
    auto comma = text.find(',');
    std::string_view colorPiece = text.substr(0, comma);
    std::optional<Color> color;
    // A bad digit goes to fail with colorFromHex's message, so malformed hex after a prefix is an
    // error rather than "no colour"; "#" alone also fails because colorFromHex rejects empty
    // digits.
    auto hex = [](std::string_view digits) {
        auto parsed = colorFromHex(digits);
        if (!parsed)
            fail(parsed.error().message);
        return *parsed;
    };
    // Only a lower-case "0x" is a prefix; "0XFF0000" falls to namedColor, whose leading digit
    // makes it no colour.
    if (colorPiece.starts_with('#'))
        color = hex(colorPiece.substr(1));
    else if (colorPiece.starts_with("0x"))
        color = hex(colorPiece.substr(2));
    else
        color = namedColor(colorPiece, scheme);
    // Opacity is applied only when a colour was found, so an unknown name with an opacity is still
    // none.
    if (color && comma != std::string_view::npos) {
        std::string_view opacityPiece = text.substr(comma + 1);
        opacityPiece = opacityPiece.substr(0, opacityPiece.find(','));
        // An unparsable opacity counts as 1.0, so "#80FF0000,abc" comes out opaque: any opacity
        // piece replaces the alpha.
        double opacity = doubleFromText(opacityPiece).value_or(1.0);
        // NaN counts as "does not parse"; infinities and values outside 0..1 are clamped.
        if (std::isnan(opacity))
            opacity = 1.0;
        opacity = std::clamp(opacity, 0.0, 1.0);
        color = color->withAlpha(int(std::lround(255.0 * opacity)));
    }
    return color;
}

} // namespace

// Accumulates base 16 from the left; unsigned wrap-around keeps only the last eight digits. Only
// exactly six digits get an opaque alpha: "FF0000" gives 0xFFFF0000, "F00" gives 0x00000F00
// (transparent, not expanded), and "1FF000000" gives 0xFF000000.
Result<Color> colorFromHex(std::string_view digits) {
    if (digits.empty())
        return DecodeError{"a hexadecimal colour needs digits"};
    std::uint32_t value = 0;
    for (char c : digits) {
        int d;
        if (c >= '0' && c <= '9')
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return DecodeError{"not a hexadecimal colour: " + std::string(digits.substr(0, 40))};
        value = value * 16u + std::uint32_t(d); // keeps the low 32 bits
    }
    if (digits.size() == 6)
        value |= 0xFF000000;
    return Color(value);
}

// Looks up the lower-cased name, then asks the scheme for the role, then each fallback in order,
// then the fixed last colour. Example: "tertiarycontainer" with tertiaryContainer and tertiary
// unset but secondary set yields secondary. Unknown names, and roles with nothing set, give none
// so that namedColor goes on to the palettes.
std::optional<Color> themeColor(std::string_view name, const ColorScheme& scheme) {
    auto& names = themeNames();
    auto it = names.find(toLower(name));
    if (it == names.end())
        return {};
    const ThemeName& entry = it->second;
    if (auto c = scheme.color(entry.role))
        return c;
    for (const auto& fallback : entry.fallbacks)
        if (fallback)
            if (auto c = scheme.color(*fallback))
                return c;
    if (entry.last)
        return Color(entry.last);
    return {};
}

// Lookup order settles clashes: theme roles use the letters only, so "primary700" is the theme
// primary when a scheme is given; plain and iOS-style names match the whole name; Material
// swatches and accents match the letters and take the digits as the shade.
std::optional<Color> namedColor(std::string_view name, const ColorScheme* scheme) {
    // letters, then optional digits (the shade)
    size_t letters = 0;
    while (letters < name.size() && isLetter(name[letters]))
        ++letters;
    if (letters == 0)
        return {};
    for (size_t i = letters; i < name.size(); ++i)
        if (!isDigit(name[i]))
            return {};
    std::string_view lettersPart = name.substr(0, letters);
    std::string_view digits = name.substr(letters);
    int shade = 0;
    // Capped at 1,000,000 so a long digit run cannot overflow int; such a shade matches nothing.
    // No digits give shade 0, also unmatched, so "red" yields red 500.
    for (char c : digits)
        shade = std::min(shade * 10 + (c - '0'), 1'000'000);

    if (scheme)
        if (auto c = themeColor(lettersPart, *scheme))
            return c;
    std::string lower = toLower(name);
    if (auto it = plainColors().find(lower); it != plainColors().end())
        return Color(it->second);
    std::string lowerLetters = toLower(lettersPart);
    // A shade the swatch lacks, such as red350, yields the primary rather than none.
    auto fromSwatch = [shade](const Swatch& swatch) {
        auto found = swatch.shades.find(shade);
        return Color(found != swatch.shades.end() ? found->second : swatch.primary);
    };
    if (auto it = materialColors().find(lowerLetters); it != materialColors().end())
        return fromSwatch(it->second);
    // Checked after the Material swatches, so a name whose letters part names a swatch never
    // reaches this table.
    if (auto it = cupertinoColors().find(lower); it != cupertinoColors().end())
        return it->second;
    if (auto it = materialAccentColors().find(lowerLetters); it != materialAccentColors().end())
        return fromSwatch(it->second);
    return {};
}

// Absent text is success with no colour; otherwise colorFromText runs inside guarded, which turns
// a failure raised through fail into an error result.
Result<std::optional<Color>> colorFromString(AttrText text, const ColorScheme* scheme) {
    if (!text)
        return std::optional<Color>();
    return guarded([&] { return colorFromText(*text, scheme); });
}

// Substitutes `fallback` only for a successful "no colour"; an error result is returned unchanged,
// so bad hex never quietly becomes the fallback.
Result<std::optional<Color>> parseColor(AttrText text, const ColorScheme* scheme,
                                        std::optional<Color> fallback) {
    auto color = colorFromString(text, scheme);
    if (color && !color.value())
        return fallback;
    return color;
}

namespace decode_detail {
// Not wrapped in guarded here: a non-string value and bad hex both propagate to the caller, so
// callers run it inside guarded, as the decoration decoders do.
std::optional<Color> colorOf(const Json& value, const ColorScheme* scheme) {
    if (value.is_null())
        return {};
    return colorFromText(expectString(value, "a colour"), scheme);
}
} // namespace decode_detail

// getWidgetStateProperty handles the object-or-single-text shape; each value goes through
// colorFromText with the same scheme.
Result<std::optional<WidgetStateMap<Color>>> widgetStateColorFromJson(const Json& json,
                                                                      const ColorScheme* scheme) {
    return getWidgetStateProperty<Color>(json, [scheme](const Json& v) {
        return colorFromText(expectString(v, "a state colour"), scheme);
    });
}

Result<std::optional<WidgetStateMap<Color>>> parseWidgetStateColor(AttrText text,
                                                                   const ColorScheme* scheme) {
    return parseWidgetStateProperty<Color>(text, [scheme](const Json& v) {
        return colorFromText(expectString(v, "a state colour"), scheme);
    });
}

// Example: a channel of 0xFF becomes round(153.0) = 0x99, so 0xFFFFFFFF becomes 0xFF999999. A dark
// variant is dimmed the same way, so a dynamic colour stays dynamic.
Color darken(Color color) {
    auto channel = [](std::uint32_t v, int shift) {
        return std::uint32_t(std::lround(double((v >> shift) & 0xFF) * 0.6)) << shift;
    };
    auto dim = [&](std::uint32_t v) {
        return (v & 0xFF000000) | channel(v, 16) | channel(v, 8) | channel(v, 0);
    };
    Color out(dim(color.argb));
    if (color.dark)
        out.dark = dim(*color.dark);
    return out;
}

Color lerpColor(Color a, Color b, double t) {
    auto mix = [t](std::uint32_t x, std::uint32_t y) {
        std::uint32_t out = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            double cx = (x >> shift) & 0xFF, cy = (y >> shift) & 0xFF;
            double v = std::clamp(std::round(cx + (cy - cx) * t), 0.0, 255.0);
            out |= std::uint32_t(v) << shift;
        }
        return out;
    };
    return Color(mix(a.argb, b.argb));
}

} // namespace torvo
