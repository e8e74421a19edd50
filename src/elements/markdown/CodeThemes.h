#pragma once
// Code themes: highlight class names ("keyword", "string", "root" ...) to text styles. The
// built-in ones are generated at build time from the highlight.js style sheets.

#include "decode/TextStyle.h"

#include <map>
#include <string>
#include <vector>

namespace torvo {

using CodeTheme = std::map<std::string, TextStyle, std::less<>>;

// One style sheet as generated: class, colour and (for "root") background as "#aarrggbb" or an
// SVG colour name ("" for none), bold, italic, underline.
struct BuiltInCodeThemeEntry {
    const char* className;
    const char* color;
    const char* background;
    bool bold, italic, underline;
};
struct BuiltInCodeTheme {
    const char* name;
    std::vector<BuiltInCodeThemeEntry> entries;
};
const std::vector<BuiltInCodeTheme>& builtInCodeThemes();

// The built-in theme `name` (lower case); empty for an unknown name.
CodeTheme builtInCodeTheme(std::string_view name);
// "codeTheme": a JSON text names a built-in theme (any case); an object maps class names to
// text style objects (empty styles dropped; "class_name" becomes "class", "built_in" stays,
// other "_" become "-"). Anything else, and an absent attribute, is an empty theme; malformed
// JSON and undecodable styles are errors.
Result<CodeTheme> parseCodeTheme(AttrText text, const ColorScheme* scheme);

} // namespace torvo
