/*
 * Maps lower-case icon names to glyphs of five bundled icon fonts and hands out each font's
 * registered family name. A table built once on first lookup holds every Material name in four
 * styles, each selecting its own font but sharing one code point, plus every iOS-style name under
 * a "cupertino_" prefix, stored as its own text. `parseIcon` lowercases the requested name and
 * copies the matching entry. `Icon::text` and `Icon::family` then give the string to draw and the
 * family to draw it with, the family registered lazily.
 */
#include "decode/Icons.h"

#include <QFontDatabase>
#include <QMutex>
#include <QStringList>
#include <array>
#include <string>
#include <unordered_map>

namespace torvo {

using namespace decode_detail;

namespace {

struct MaterialName {
    const char* name;
    char32_t codePoint;
};

constexpr MaterialName materialNames[] = {
#include "MaterialIconNames.inc"
};

constexpr const char* cupertinoNames[] = {
#include "CupertinoIconNames.inc"
};

// The lambda runs once, on first call, under C++ static-initialisation rules, so concurrent first
// lookups build the table only once.
const std::unordered_map<std::string, Icon>& iconTable() {
    static const std::unordered_map<std::string, Icon> table = [] {
        std::unordered_map<std::string, Icon> t;
        t.reserve(std::size(materialNames) * 4 + std::size(cupertinoNames));
        static constexpr std::pair<const char*, IconFont> styles[] = {
            {"", IconFont::material},
            {"_sharp", IconFont::materialSharp},
            {"_rounded", IconFont::materialRounded},
            {"_outlined", IconFont::materialOutlined},
        };
        // A Material name n gives the keys n, n_sharp, n_rounded and n_outlined; `emplace` keeps
        // the first entry for a key, so a later duplicate is ignored.
        for (const auto& [name, code] : materialNames)
            for (const auto& [suffix, font] : styles)
                t.emplace(std::string(name) + suffix, Icon{font, code, nullptr});
        // Material names come first: an iOS-style icon is reached only through its prefix.
        for (const char* name : cupertinoNames)
            t.emplace("cupertino_" + std::string(name), Icon{IconFont::cupertino, 0, name});
        return t;
    }();
    return table;
}

} // namespace

QString Icon::text() const {
    if (ligature)
        return QString::fromLatin1(ligature);
    // Material glyphs are a single UCS-4 code point, so the string has length one.
    return QString::fromUcs4(&codePoint, 1);
}

QString Icon::family() const {
    return iconFontFamily(font);
}

QString iconFontFamily(IconFont font) {
    // Indexed by `size_t(font)`, so the file order must match the `IconFont` enumerators.
    static const std::array<const char*, 5> files = {
        ":/torvo/icons/material-icons.woff2",       ":/torvo/icons/material-icons-sharp.woff2",
        ":/torvo/icons/material-icons-round.woff2", ":/torvo/icons/material-icons-outlined.woff2",
        ":/torvo/icons/framework7-icons.woff2",
    };
    // An empty optional means the font was not yet tried; after one attempt it holds the family or
    // an empty string, so a failed registration is not retried.
    static std::array<std::optional<QString>, 5> families;
    static QMutex mutex;
    QMutexLocker lock(&mutex);
    auto& family = families[size_t(font)];
    if (!family) {
        int id = QFontDatabase::addApplicationFont(files[size_t(font)]);
        QStringList names = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
        family = names.isEmpty() ? QString() : names.front();
    }
    return *family;
}

std::optional<Icon> parseIcon(AttrText name) {
    if (!name)
        return {};
    const auto& table = iconTable();
    // Only keys stored in lower case can match, since the lookup key is always lowercased.
    auto it = table.find(toLower(*name));
    if (it == table.end())
        return {};
    return it->second;
}

size_t materialIconCount() {
    return std::size(materialNames) * 4;
}
size_t cupertinoIconCount() {
    return std::size(cupertinoNames);
}

Result<std::optional<WidgetStateIcon>> parseWidgetStateIcon(AttrText text) {
    // Each state's value must be a JSON string; an unknown name gives an empty optional for that
    // state, not an error.
    return parseWidgetStateProperty<std::optional<Icon>>(text, [](const Json& v) {
        return parseIcon(std::string_view(expectString(v, "an icon name")));
    });
}

} // namespace torvo
