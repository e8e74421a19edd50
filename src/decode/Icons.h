#pragma once
// Icons by name: the Material Icons set (plain, "_sharp", "_rounded" and "_outlined" styles)
// and the iOS-style set ("cupertino_" names). Both fonts are compiled into the binary; the name
// tables are generated at build time from the font packages' own metadata.

#include "decode/Result.h"
#include "decode/Scalars.h"
#include "decode/WidgetState.h"

#include <QString>
#include <optional>
#include <string_view>

namespace torvo {

enum class IconFont { material, materialSharp, materialRounded, materialOutlined, cupertino };

// A glyph of an icon font: a code point (Material) or the ligature of the icon's name
// (iOS-style); `text()` is what to draw with the font's family.
struct Icon {
    IconFont font = IconFont::material;
    char32_t codePoint = 0;
    const char* ligature = nullptr;

    QString text() const;
    // The font family to draw with; registers the font on first use (needs a GUI application).
    QString family() const;
    bool operator==(const Icon& o) const {
        return font == o.font && codePoint == o.codePoint &&
               std::string_view(ligature ? ligature : "") ==
                   std::string_view(o.ligature ? o.ligature : "");
    }
};

// The icon named `name` (any case): a Material name, optionally with a style suffix, or
// "cupertino_" and an iOS-style name; none for unknown names.
std::optional<Icon> parseIcon(AttrText name);
// The family name of an icon font, registering it with the font database on first use; empty
// when the font cannot be registered.
QString iconFontFamily(IconFont font);
// Sizes of the two tables.
size_t materialIconCount();
size_t cupertinoIconCount();

// A state map of icon names; an unknown name gives an entry without a glyph.
using WidgetStateIcon = WidgetStateMap<std::optional<Icon>>;
Result<std::optional<WidgetStateIcon>> parseWidgetStateIcon(AttrText text);

} // namespace torvo
