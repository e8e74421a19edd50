/*
 * Builds code themes, which map highlight class names to text styles, either from a built-in sheet
 * chosen by name or from a JSON object of style objects. builtInCodeTheme converts the colour
 * strings and flags of each entry in a matching sheet into a TextStyle. parseCodeTheme reads the
 * attribute as JSON. It lowers a string and hands it to builtInCodeTheme, and it decodes each
 * member of an object through textStyleFromJson.
 */
#include "elements/markdown/CodeThemes.h"

#include "protocol/Control.h"

#include <QColor>
#include <algorithm>

namespace torvo {

using namespace decode_detail;

namespace {
// An absent or empty colour text means no colour. Any other text goes through QColor's parser, and
// text it cannot read also gives no colour rather than an error.
std::optional<Color> colorOf(const char* text) {
    if (!text || !*text) {
        return std::nullopt;
    }
    const QColor c(QString::fromLatin1(text));
    return c.isValid() ? std::optional(Color(c.rgba())) : std::nullopt;
}
} // namespace

CodeTheme builtInCodeTheme(std::string_view name) {
    CodeTheme theme;
    for (const BuiltInCodeTheme& t : builtInCodeThemes()) {
        if (name != t.name) {
            continue;
        }
        for (const BuiltInCodeThemeEntry& e : t.entries) {
            TextStyle s;
            s.color = colorOf(e.color);
            s.bgcolor = colorOf(e.background);
            if (e.bold) {
                s.weight = 700;
            }
            if (e.italic) {
                s.italic = true;
            }
            if (e.underline) {
                s.decoration = underline;
            }
            // Entries that set nothing are left out, so the class has no entry in the theme at
            // all.
            if (!(s == TextStyle{})) {
                theme[e.className] = s;
            }
        }
    }
    return theme;
}

Result<CodeTheme> parseCodeTheme(AttrText text, const ColorScheme* scheme) {
    if (!text) {
        return CodeTheme{};
    }
    return guarded([&] {
        const Json json = parseJsonText(*text);
        CodeTheme theme;
        if (json.is_string()) {
            return builtInCodeTheme(toLower(json.get<std::string>()));
        }
        if (!json.is_object()) {
            return theme;
        }
        for (const auto& [key, value] : json.items()) {
            auto style = textStyleFromJson(value, scheme);
            if (!style) {
                fail(style.error().message);
            }
            // A member that decodes to no style, or to the default style, is skipped just like an
            // empty built-in entry.
            if (!*style || **style == TextStyle{}) {
                continue;
            }
            // Key mapping, for example: "class_name" gives "class", "built_in" is kept, and
            // "template_variable" gives "template-variable".
            std::string name = key;
            if (name == "class_name") {
                name = "class";
            } else if (name != "built_in") {
                std::replace(name.begin(), name.end(), '_', '-');
            }
            theme[name] = **style;
        }
        return theme;
    });
}

} // namespace torvo
